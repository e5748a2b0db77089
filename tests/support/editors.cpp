#include "support/editors.h"

#include "gui/choice/choice_editor.h"
#include "gui/editors/editor_list.h"
#include "gui/market/market_editor.h"
#include "gui/path/path_editor.h"
#include "gui/puzzle/puzzle_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace qv::test {

std::unique_ptr<EditorWindow> makeEditor(ExerciseKind kind)
{
    return std::unique_ptr<EditorWindow>(editorEntry(kind).make());
}

AnyExercise shownExercise(EditorWindow *editor)
{
    return editor->shownExercise();
}

QString fieldText(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    return qobject_cast<const QPlainTextEdit *>(field)->toPlainText();
}

int cursorOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->cursorPosition();
    return qobject_cast<const QPlainTextEdit *>(field)->textCursor().position();
}

void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void typeOver(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else
        qobject_cast<QPlainTextEdit *>(field)->selectAll();
    typeKeys(field, text);
}

} // namespace qv::test
