/*
 * Puts values into line edits and plain-text boxes, keeping any value too long to show whole in
 * m_kept while the field shows only its first ShownOfLongText characters, read-only, with a
 * tooltip giving its length. A later short value releases the field again. keptText and
 * oneLineValue give back the kept value before any shown text, and shownText reads a field with
 * every line end as LF.
 */
#include "gui/frame/long_texts.h"

#include "core/text/lines.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace qv::ui {

void LongTexts::setText(QLineEdit *field, const QString &value)
{
    if (value.size() <= LongLineEditText) {
        release(field);
        field->setText(value);
        return;
    }
    keep(field, value);
    field->setText(value.left(ShownOfLongText));
    field->setCursorPosition(0);
}

void LongTexts::setText(QPlainTextEdit *box, const QString &value)
{
    // Qt lays a text out line by line, and a line without spaces in a time
    // that grows with the square of its length.
    qsizetype longestLine = 0;
    qsizetype lineStart = 0;
    // The loop stops as soon as one line exceeds LongTextLine. The last line counts through i ==
    // size; "ab\r\ncd" gives lengths 2, 0 and 2.
    for (qsizetype i = 0; i <= value.size() && longestLine <= LongTextLine; ++i) {
        if (i == value.size() || value.at(i) == u'\n' || value.at(i) == u'\r') {
            longestLine = std::max(longestLine, i - lineStart);
            lineStart = i + 1;
        }
    }
    // Blocked so that setPlainText emits no textChanged; the box's earlier blocked state is
    // restored afterwards.
    const bool blocked = box->blockSignals(true);
    if (value.size() <= LongText && longestLine <= LongTextLine) {
        release(box);
        box->setPlainText(value);
    } else {
        keep(box, value);
        box->setPlainText(value.left(ShownOfLongText));
    }
    box->blockSignals(blocked);
}

void LongTexts::setText(QWidget *control, const QString &value)
{
    // Any widget that is not a QLineEdit is taken as a QPlainTextEdit.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        setText(line, value);
    else
        setText(static_cast<QPlainTextEdit *>(control), value);
}

const QString *LongTexts::keptText(const QObject *control) const
{
    const auto found = m_kept.constFind(control);
    return found == m_kept.constEnd() ? nullptr : &found.value();
}

QString LongTexts::oneLineValue(const QObject *control, const QString &shown) const
{
    const QString *kept = keptText(control);
    return kept ? *kept : text::lineBreaksToSpaces(shown);
}

void LongTexts::keep(QWidget *control, const QString &value)
{
    m_kept.insert(control, value);
    control->setProperty("readOnly", true);
    control->setToolTip(QStringLiteral("Texte de %L1 caractères, trop long pour être affiché ici\u00a0: seul son début est "
                                       "montré, et il est conservé tel quel dans l'exercice.")
                            .arg(value.size()));
}

void LongTexts::release(QWidget *control)
{
    // A field never kept is left as it is, its read-only state and tooltip untouched.
    if (m_kept.remove(control) == 0)
        return;
    control->setProperty("readOnly", false);
    control->setToolTip(QString());
}

QString shownText(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    // toRawText separates blocks with QChar::ParagraphSeparator, not LF.
    QString text = static_cast<const QPlainTextEdit *>(control)->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

} // namespace qv::ui
