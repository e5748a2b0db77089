#include "gui/path/path_editor.h"

#include "gui/app_context.h"
#include "core/text/lines.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace qv {

using ui::twipsRect;

namespace {

using ui::frame;
using ui::times;

EditorFrameTexts pathFrameTexts()
{
    EditorFrameTexts t;
    t.caption = QStringLiteral("Quorvane - Emporium, Mots sur sentier");
    t.filter = QStringLiteral("Fichiers exercices (*.QVC)|*.QVC");
    t.openName = QStringLiteral("ouvrir");
    t.openCaption = QStringLiteral("E&diter un exercice");
    t.saveName = QStringLiteral("enregistrement");
    t.saveCaption = QStringLiteral("&Enregistrer");
    t.saveAsName = QStringLiteral("Enregistrer");
    t.saveAsCaption = QStringLiteral("E&nregistrer sous...");
    t.convertName = QStringLiteral("creationhtml");
    t.convertCaption = QStringLiteral("&Conversion HTML");
    t.closeName = QStringLiteral("fermer");
    t.closeCaption = QStringLiteral("&Fermer");
    t.separatorTop = QStringLiteral("blancs02");
    t.separatorBottom = QStringLiteral("blancs01");
    return t;
}

QPlainTextEdit *clueBox(QGroupBox *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(twipsRect(120, 240, 5175, 3255));
    box->setFont(times(12, false));
    // Tab goes on to the next control, as in the other fields of the window.
    box->setTabChangesFocus(true);
    return box;
}

QLabel *gridLabel(QWidget *parent, int index, const QString &text, const QRect &rect)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("ruler(%1)").arg(index));
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(times(12, true));
    return label;
}

// The clue as stored: lines separated by CR LF. The raw text is used because
// the plain-text view turns no-break spaces into spaces.
QString clueText(const QPlainTextEdit *box)
{
    const QString raw = box->document()->toRawText();
    QString clue;
    clue.reserve(raw.size() + raw.size() / 8);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            clue += text::crlf;
        else
            clue += c;
    }
    return clue;
}

// A square takes one typed character; a longer text read from a file is shown
// whole, and editing may only shorten it.
void fitLimitToText(QLineEdit *square)
{
    square->setMaxLength(std::max<int>(1, square->text().size()));
}

} // namespace

PathEditor::PathEditor(QWidget *parent)
    : EditorWindow(pathFrameTexts(), parent)
{
    setObjectName(QStringLiteral("PathEditor"));
    if (auto *help = menuBar()->findChild<QMenu *>(QStringLiteral("aide")))
        help->setObjectName(QStringLiteral("Aide"));

    QWidget *central = makeClientArea(10710, 7740);

    QGroupBox *frame3 = frame(central, QStringLiteral("Frame3"), QStringLiteral("Grille:"),
                              twipsRect(360, 120, 4455, 4575), 9.75);
    for (int n = 10; n < 20; ++n)
        m_rulerLabels[n] = gridLabel(frame3, n, QString::number(n - 9), twipsRect(600 + 360 * (n - 10), 360, 375, 375));
    for (int n = 0; n < 10; ++n)
        m_rulerLabels[n] = gridLabel(frame3, n, QString(QChar(u'A' + n)), twipsRect(240, 720 + 360 * n, 375, 375));
    for (int k = 0; k < 100; ++k) {
        auto *square = new QLineEdit(frame3);
        square->setObjectName(QStringLiteral("square(%1)").arg(k));
        square->setGeometry(twipsRect(600 + 360 * (k % 10), 720 + 360 * (k / 10), 375, 375));
        square->setMaxLength(1);
        square->setAlignment(Qt::AlignCenter);
        square->setFont(times(9.75, true));
        square->setTextMargins(0, 0, 0, 0);
        connect(square, &QLineEdit::textEdited, this, [this, square] {
            fitLimitToText(square);
            markModified();
        });
        m_squares[k] = square;
    }

    QGroupBox *frame1 = frame(central, QStringLiteral("Frame1"), QStringLiteral("Horizontalement : "),
                              twipsRect(5040, 120, 5415, 3615), 9.75);
    m_horizontal = clueBox(frame1, QStringLiteral("horizontal"));
    QGroupBox *frame2 = frame(central, QStringLiteral("Frame2"), QStringLiteral("Verticalement :"),
                              twipsRect(5040, 3840, 5415, 3615), 9.75);
    m_vertical = clueBox(frame2, QStringLiteral("vertical"));
    connect(m_horizontal, &QPlainTextEdit::textChanged, this, [this] { markModified(); });
    connect(m_vertical, &QPlainTextEdit::textChanged, this, [this] { markModified(); });

    m_saveButton->setParent(central);
    m_saveButton->setGeometry(twipsRect(120, 6960, 615, 615));
    m_convertButton->setParent(central);
    m_convertButton->setGeometry(twipsRect(840, 6960, 615, 615));

    // Keyboard order: the two buttons, the clues, then the squares A1 ... J10.
    QWidget *previous = m_saveButton;
    for (QWidget *next : std::initializer_list<QWidget *>{m_convertButton, m_horizontal, m_vertical}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit *square : m_squares) {
        setTabOrder(previous, square);
        previous = square;
    }

    clearExercise();
}

void PathEditor::clearExercise()
{
    saveAction()->setEnabled(false);
    setModified(false);
}

PathExercise PathEditor::exercise() const
{
    // A value too long to be shown whole is taken as it was kept.
    auto value = [this](const QObject *control, QString shown) {
        const QString *kept = keptText(control);
        return kept ? *kept : shown;
    };
    PathExercise e;
    for (int k = 0; k < 100; ++k)
        e.cells[k] = value(m_squares[k], m_squares[k]->text());
    e.horizontal = value(m_horizontal, clueText(m_horizontal));
    e.vertical = value(m_vertical, clueText(m_vertical));
    return e;
}

void PathEditor::showExercise(const PathExercise &e)
{
    for (int k = 0; k < 100; ++k) {
        m_squares[k]->setMaxLength(int(std::clamp<qsizetype>(e.cells[k].size(), 1, LongLineEditText)));
        setControlText(m_squares[k], e.cells[k]);
        m_squares[k]->setCursorPosition(0);
    }
    // The boxes take CR LF as one line end.
    setControlText(m_horizontal, e.horizontal);
    setControlText(m_vertical, e.vertical);
}

void PathEditor::showFileBytes(const QByteArray &bytes)
{
    showExercise(parsePathFile(bytes));
}

} // namespace qv
