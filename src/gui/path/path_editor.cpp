#include "gui/path/path_editor.h"

#include "gui/app_context.h"
#include "core/text/lines.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace qv {

namespace {

using ui::frame;
using ui::times;

// The path editor's caption names it with the market ("Emporium, Mots sur
// sentier"), and its menu items have access keys.
EditorFrameTexts pathFrameTexts()
{
    EditorFrameTexts texts = editorFrameTexts(kindOf<PathExercise>());
    texts.caption = QStringLiteral("Quorvane - Emporium, Mots sur sentier");
    texts.openCaption = QStringLiteral("E&diter un exercice");
    texts.saveCaption = QStringLiteral("&Enregistrer");
    texts.saveAsCaption = QStringLiteral("E&nregistrer sous...");
    texts.convertCaption = QStringLiteral("&Conversion HTML");
    texts.closeCaption = QStringLiteral("&Fermer");
    return texts;
}

QPlainTextEdit *clueBox(QGroupBox *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFont(times(12, false));
    // Tab goes on to the next control, as in the other fields of the window.
    box->setTabChangesFocus(true);
    auto *layout = new QVBoxLayout(parent);
    layout->addWidget(box);
    return box;
}

QLabel *gridLabel(QWidget *parent, int index, const QString &text, int side)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("ruler(%1)").arg(index));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(times(12, true));
    label->setMinimumSize(side, side);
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
    // Setting the limit sets the text again, which would drop the square's undo.
    const int limit = std::max<int>(1, square->text().size());
    if (square->maxLength() != limit)
        square->setMaxLength(limit);
}

} // namespace

PathEditor::PathEditor(QWidget *parent)
    : EditorWindow(pathFrameTexts(), parent)
{
    setObjectName(QStringLiteral("PathEditor"));
    if (auto *help = menuBar()->findChild<QMenu *>(QStringLiteral("aide")))
        help->setObjectName(QStringLiteral("Aide"));

    QWidget *central = makeClientArea(10710, 7740);

    QGroupBox *gridFrame = frame(central, QStringLiteral("gridFrame"), QStringLiteral("Grille:"), 9.75);
    auto *gridLayout = new QGridLayout(gridFrame);
    gridLayout->setSpacing(0);
    // The squares, 24 pixels apart as in the grid's first design, or as large as their letters need.
    const int side = std::max(ui::twips(375), QFontMetrics(times(12, true)).height() + 4);
    m_baseSide = m_side = side;
    for (int n = 10; n < 20; ++n) {
        m_rulerLabels[n] = gridLabel(gridFrame, n, QString::number(n - 9), side);
        gridLayout->addWidget(m_rulerLabels[n], 0, n - 9);
    }
    for (int n = 0; n < 10; ++n) {
        m_rulerLabels[n] = gridLabel(gridFrame, n, QString(QChar(u'A' + n)), side);
        gridLayout->addWidget(m_rulerLabels[n], n + 1, 0);
    }
    for (int k = 0; k < 100; ++k) {
        auto *square = new QLineEdit(gridFrame);
        square->setObjectName(QStringLiteral("square(%1)").arg(k));
        square->setFixedSize(side, side);
        square->setMaxLength(1);
        square->setAlignment(Qt::AlignCenter);
        square->setFont(times(9.75, true));
        square->setTextMargins(0, 0, 0, 0);
        connect(square, &QLineEdit::textEdited, this, [square] { fitLimitToText(square); });
        history()->trackText(square, QStringLiteral("Modifier la case %1%2").arg(QChar(u'A' + k / 10)).arg(k % 10 + 1), false);
        square->installEventFilter(this);
        m_squares[k] = square;
        gridLayout->addWidget(square, k / 10 + 1, k % 10 + 1);
    }

    QGroupBox *horizontalFrame = frame(central, QStringLiteral("horizontalFrame"), QStringLiteral("Horizontalement : "), 9.75);
    m_horizontal = clueBox(horizontalFrame, QStringLiteral("horizontal"));
    QGroupBox *verticalFrame = frame(central, QStringLiteral("verticalFrame"), QStringLiteral("Verticalement :"), 9.75);
    m_vertical = clueBox(verticalFrame, QStringLiteral("vertical"));
    history()->trackText(m_horizontal, QStringLiteral("Modifier les définitions horizontales"), true);
    history()->trackText(m_vertical, QStringLiteral("Modifier les définitions verticales"), true);

    // The grid and the picture buttons under it; the two clues beside them.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_convertButton);
    buttons->addStretch(1);
    auto *gridColumn = new QVBoxLayout;
    gridColumn->addWidget(gridFrame, 0, Qt::AlignHCenter);
    gridColumn->addStretch(1);
    gridColumn->addLayout(buttons);
    auto *clueColumn = new QVBoxLayout;
    clueColumn->addWidget(horizontalFrame, 1);
    clueColumn->addWidget(verticalFrame, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(gridColumn, 0);
    columns->addLayout(clueColumn, 1);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(exerciseHeader());
    layout->addLayout(columns, 1);
    ui::setTabOrderFromLayout(layout);
    m_view = central->parentWidget();
    m_view->installEventFilter(this);

    clearExercise();
}

void PathEditor::fitSquares()
{
    QWidget *form = m_view ? m_view->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!form)
        return;
    // What the form needs besides the squares, then the squares' share of what is left.
    const QSize needed = form->minimumSizeHint();
    const int otherHeight = needed.height() - 11 * m_side;
    const int otherWidth = needed.width() - 11 * m_side;
    const QSize room = m_view->size();
    const int byHeight = (room.height() - otherHeight) / 11;
    const int byWidth = std::min((room.width() - otherWidth) / 11, room.width() * 11 / 20 / 11);
    const int side = std::max(m_baseSide, std::min(byHeight, byWidth));
    if (side == m_side)
        return;
    auto apply = [this](int newSide) {
        m_side = newSide;
        const qreal scale = qreal(newSide) / m_baseSide;
        for (QLineEdit *square : m_squares) {
            square->setFixedSize(newSide, newSide);
            square->setFont(times(9.75 * scale, true));
        }
    };
    apply(side);
    // Never larger than the room: the form needs no scroll bar it did not need.
    while (m_side > m_baseSide) {
        const QSize now = form->minimumSizeHint();
        if (now.width() <= std::max(room.width(), needed.width()) && now.height() <= std::max(room.height(), needed.height()))
            break;
        apply(m_side - 1);
    }
}

void PathEditor::setTypesDown(bool down)
{
    m_typesDown = down;
    statusBar()->showMessage(down ? QStringLiteral("Saisie vers le bas (Maj+Entrée : vers la droite)")
                                  : QStringLiteral("Saisie vers la droite (Maj+Entrée : vers le bas)"),
                             5000);
}

void PathEditor::focusSquare(int index)
{
    if (index < 0 || index >= 100)
        return;
    m_squares[index]->setFocus(Qt::OtherFocusReason);
    m_squares[index]->selectAll();
}

bool PathEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        fitSquares();
    if (event->type() != QEvent::KeyPress)
        return EditorWindow::eventFilter(watched, event);
    const auto found = std::find(m_squares.begin(), m_squares.end(), watched);
    if (found == m_squares.end())
        return EditorWindow::eventFilter(watched, event);
    QLineEdit *square = *found;
    const int index = int(found - m_squares.begin());
    const int row = index / 10, column = index % 10;
    const int step = m_typesDown ? 10 : 1;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Left:
        if (column > 0)
            focusSquare(index - 1);
        return true;
    case Qt::Key_Right:
        if (column < 9)
            focusSquare(index + 1);
        return true;
    case Qt::Key_Up:
        if (row > 0)
            focusSquare(index - 10);
        return true;
    case Qt::Key_Down:
        if (row < 9)
            focusSquare(index + 10);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::ShiftModifier)
            setTypesDown(!m_typesDown);
        return true;
    case Qt::Key_Backspace:
        if (square->text().isEmpty() && modifiers == Qt::NoModifier) {
            if (index - step >= 0)
                focusSquare(index - step);
            return true;
        }
        return false;
    default:
        break;
    }
    // A letter (or any character) typed in an empty square, or over the whole
    // of its text: it goes in, and the next square across or down gets the
    // focus. Otherwise the square keeps what it holds.
    const QString typed = key->text();
    if (typed.size() == 1 && typed.at(0).isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && !square->isReadOnly() && (square->text().isEmpty() || square->selectedText() == square->text())) {
        square->insert(typed);
        emit square->textEdited(square->text());
        const int next = index + step;
        if ((m_typesDown && row < 9) || (!m_typesDown && column < 9))
            focusSquare(next);
        return true;
    }
    return false;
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
        const QString *kept = longTexts()->keptText(control);
        return kept ? *kept : shown;
    };
    // The squares show the grid's first ten rows and columns; the rest of a
    // larger grid is kept as it was.
    PathExercise e = m_base;
    for (int k = 0; k < 100; ++k) {
        const int row = k / 10;
        const int column = k % 10;
        if (row < e.rows && column < e.columns)
            e.cells[row * e.columns + column] = value(m_squares[k], m_squares[k]->text());
    }
    e.horizontal = value(m_horizontal, clueText(m_horizontal));
    e.vertical = value(m_vertical, clueText(m_vertical));
    applyHeader(&e.common);
    return e;
}

void PathEditor::showExercise(const PathExercise &e)
{
    showHeader(e.common);
    m_base = e;
    for (int k = 0; k < 100; ++k) {
        const int row = k / 10;
        const int column = k % 10;
        // A square outside a smaller grid holds nothing and takes nothing.
        const bool inGrid = row < e.rows && column < e.columns;
        const QString cell = inGrid ? e.cells.value(row * e.columns + column) : QString();
        m_squares[k]->setEnabled(inGrid);
        m_squares[k]->setMaxLength(int(std::clamp<qsizetype>(cell.size(), 1, ui::LongTexts::LongLineEditText)));
        longTexts()->setText(m_squares[k], cell);
        m_squares[k]->setCursorPosition(0);
    }
    // The boxes take CR LF as one line end.
    longTexts()->setText(m_horizontal, e.horizontal);
    longTexts()->setText(m_vertical, e.vertical);
}

} // namespace qv
