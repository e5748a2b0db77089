#include "gui/path/path_editor.h"

#include "gui/app_context.h"
#include "gui/dialog_service.h"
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
#include <QSpinBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace qv {

namespace {

using ui::frame;
using ui::times;

// The path editor's menu items have access keys.
EditorFrameTexts pathFrameTexts()
{
    EditorFrameTexts texts = editorFrameTexts(kindOf<PathExercise>());
    texts.openCaption = QStringLiteral("Mo&difier un exercice");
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

    QGroupBox *gridFrame = frame(central, QStringLiteral("gridFrame"), QStringLiteral("Grille\u00a0:"), 9.75);
    m_gridLayout = new QGridLayout(gridFrame);
    m_gridLayout->setSpacing(0);
    // The squares, 24 pixels apart as in the grid's first design, or as large as their letters need.
    const int side = std::max(ui::twips(375), QFontMetrics(times(12, true)).height() + 4);
    m_baseSide = m_side = side;
    makeSquares(ClassicPathSize, ClassicPathSize);

    // The grid's size: rows × columns.
    auto sizeBox = [central](const QString &name, const QString &accessibleName) {
        auto *box = new QSpinBox(central);
        box->setObjectName(name);
        box->setAccessibleName(accessibleName);
        box->setRange(MinPathSize, MaxPathSize);
        box->setValue(ClassicPathSize);
        // A value typed is taken on Enter or when the focus leaves, not digit by digit.
        box->setKeyboardTracking(false);
        return box;
    };
    m_rowsBox = sizeBox(QStringLiteral("gridRows"), QStringLiteral("Lignes de la grille"));
    m_columnsBox = sizeBox(QStringLiteral("gridColumns"), QStringLiteral("Colonnes de la grille"));
    auto *sizeLabel = new QLabel(QStringLiteral("&Taille\u00a0:"), central);
    sizeLabel->setObjectName(QStringLiteral("gridSizeLabel"));
    sizeLabel->setBuddy(m_rowsBox);
    auto *byLabel = new QLabel(QStringLiteral("×"), central);
    connect(m_rowsBox, &QSpinBox::valueChanged, this, [this](int rows) { resizeGrid(rows, m_base.columns); });
    connect(m_columnsBox, &QSpinBox::valueChanged, this, [this](int columns) { resizeGrid(m_base.rows, columns); });

    QGroupBox *horizontalFrame = frame(central, QStringLiteral("horizontalFrame"), QStringLiteral("Horizontalement\u00a0: "), 9.75);
    m_horizontal = clueBox(horizontalFrame, QStringLiteral("horizontal"));
    QGroupBox *verticalFrame = frame(central, QStringLiteral("verticalFrame"), QStringLiteral("Verticalement\u00a0:"), 9.75);
    m_vertical = clueBox(verticalFrame, QStringLiteral("vertical"));
    history()->trackText(m_horizontal, QStringLiteral("Modifier les définitions horizontales"), true);
    history()->trackText(m_vertical, QStringLiteral("Modifier les définitions verticales"), true);

    // The grid's size above it, the grid, the picture buttons under it; the
    // two clues beside them. The size boxes sit at the top left whatever the
    // grid's width and height: a size changed never moves the other box from
    // under the mouse, even when more rows take the window's last room.
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(sizeLabel);
    sizes->addWidget(m_rowsBox);
    sizes->addWidget(byLabel);
    sizes->addWidget(m_columnsBox);
    sizes->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_convertButton);
    buttons->addStretch(1);
    auto *gridColumn = new QVBoxLayout;
    gridColumn->addLayout(sizes);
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
    m_formLayout = layout;
    ui::setTabOrderFromLayout(layout);
    m_view = central->parentWidget();
    m_view->installEventFilter(this);

    layOutGrid();
    clearExercise();
}

void PathEditor::makeSquares(int rows, int columns)
{
    QWidget *gridFrame = m_gridLayout->parentWidget();
    const qreal scale = qreal(m_side) / m_baseSide;
    bool made = false;
    for (int c = 0; c < columns; ++c) {
        if (!m_columnLabels[c]) {
            m_columnLabels[c] = gridLabel(gridFrame, MaxPathSize + c, QString::number(c + 1), m_baseSide);
            m_gridLayout->addWidget(m_columnLabels[c], 0, c + 1);
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (!m_rowLabels[r]) {
            m_rowLabels[r] = gridLabel(gridFrame, r, QString(QChar(u'A' + r)), m_baseSide);
            m_gridLayout->addWidget(m_rowLabels[r], r + 1, 0);
        }
        for (int c = 0; c < columns; ++c) {
            QLineEdit *&square = m_squares[r * MaxPathSize + c];
            if (square)
                continue;
            square = new QLineEdit(gridFrame);
            square->setFixedSize(m_side, m_side);
            square->setMaxLength(1);
            square->setAlignment(Qt::AlignCenter);
            square->setFont(times(9.75 * scale, true));
            square->setTextMargins(0, 0, 0, 0);
            connect(square, &QLineEdit::textEdited, this, [square] { fitLimitToText(square); });
            history()->trackText(square, QStringLiteral("Modifier la case %1%2").arg(QChar(u'A' + r)).arg(c + 1), false);
            square->installEventFilter(this);
            m_gridLayout->addWidget(square, r + 1, c + 1);
            made = true;
        }
    }
    // Tab goes through the new squares in their place.
    if (made && m_formLayout)
        ui::setTabOrderFromLayout(m_formLayout);
}

void PathEditor::layOutGrid()
{
    const int rows = m_base.rows;
    const int columns = m_base.columns;
    makeSquares(rows, columns);
    m_shown.clear();
    for (int r = 0; r < MaxPathSize; ++r) {
        for (int c = 0; c < MaxPathSize; ++c) {
            QLineEdit *square = m_squares[r * MaxPathSize + c];
            if (!square)
                continue;
            const bool inGrid = r < rows && c < columns;
            square->setHidden(!inGrid);
            // Named after their place in the grid as it is: "square(0)" is
            // A1, the square after the last of row A is B1.
            square->setObjectName(inGrid ? QStringLiteral("square(%1)").arg(r * columns + c) : QString());
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            m_shown.append(m_squares[r * MaxPathSize + c]);
    }
    for (int n = 0; n < MaxPathSize; ++n) {
        if (m_rowLabels[n])
            m_rowLabels[n]->setHidden(n >= rows);
        if (m_columnLabels[n])
            m_columnLabels[n]->setHidden(n >= columns);
    }
    for (auto [box, value] : {std::pair{m_rowsBox, rows}, std::pair{m_columnsBox, columns}}) {
        const bool blocked = box->blockSignals(true);
        box->setValue(value);
        box->blockSignals(blocked);
    }
    m_gridLayout->invalidate();
    // The squares' side for the room the window gives this grid.
    if (m_view && m_view->isVisible()) {
        m_side = 0;
        fitSquares();
    }
}

void PathEditor::showGrid(const PathExercise &exercise)
{
    m_base.rows = exercise.rows;
    m_base.columns = exercise.columns;
    m_base.cells = exercise.cells;
    layOutGrid();
    for (qsizetype k = 0; k < m_shown.size(); ++k) {
        const QString cell = exercise.cells.value(k);
        m_shown[k]->setMaxLength(int(std::clamp<qsizetype>(cell.size(), 1, ui::LongTexts::LongLineEditText)));
        longTexts()->setText(m_shown[k], cell);
        m_shown[k]->setCursorPosition(0);
    }
}

bool PathEditor::resizeGrid(int rows, int columns)
{
    rows = std::clamp(rows, MinPathSize, MaxPathSize);
    columns = std::clamp(columns, MinPathSize, MaxPathSize);
    if (rows == m_base.rows && columns == m_base.columns)
        return false;
    const PathExercise before = exercise();
    PathExercise after = before;
    after.rows = rows;
    after.columns = columns;
    after.cells = QList<QString>(rows * columns);
    int dropped = 0;
    for (int r = 0; r < before.rows; ++r) {
        for (int c = 0; c < before.columns; ++c) {
            const QString &cell = before.cells.at(r * before.columns + c);
            if (r < rows && c < columns)
                after.cells[r * columns + c] = cell;
            else if (!cell.trimmed().isEmpty())
                ++dropped;
        }
    }
    if (dropped > 0
        && ui::dialogs().question(this, QStringLiteral("Taille de la grille"),
                                  QStringLiteral("La grille de %1 × %2 cases perd %3 lettre(s) hors de ses bords.\n"
                                                 "Voulez-vous réduire la grille\u00a0?")
                                      .arg(rows).arg(columns).arg(dropped))
               != ui::DialogService::Answer::Yes)
    {
        layOutGrid(); // the size boxes back to the grid's size
        return false;
    }
    history()->pushChange(
        QStringLiteral("Changer la taille de la grille (%1 × %2)").arg(rows).arg(columns),
        [this, after] {
            showGrid(after);
            history()->resync();
        },
        [this, before] {
            showGrid(before);
            history()->resync();
        });
    return true;
}

void PathEditor::fitSquares()
{
    QWidget *form = m_view ? m_view->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly) : nullptr;
    auto apply = [this](int newSide) {
        if (newSide == m_side)
            return;
        m_side = newSide;
        const qreal scale = qreal(newSide) / m_baseSide;
        for (QLineEdit *square : m_squares) {
            if (!square)
                continue;
            square->setFixedSize(newSide, newSide);
            square->setFont(times(9.75 * scale, true));
        }
    };
    // A side of 0: the squares are sized afresh (the grid's size changed).
    if (m_side == 0) {
        m_side = m_baseSide + 1;
        apply(m_baseSide);
    }
    if (!form)
        return;
    // What the form needs besides the squares, then the squares' share of what is left.
    const int across = m_base.columns + 1; // squares and the ruler
    const int down = m_base.rows + 1;
    const QSize needed = form->minimumSizeHint();
    const int otherHeight = needed.height() - down * m_side;
    const int otherWidth = needed.width() - across * m_side;
    const QSize room = m_view->size();
    const int byHeight = (room.height() - otherHeight) / down;
    const int byWidth = std::min((room.width() - otherWidth) / across, room.width() * 11 / 20 / across);
    const int side = std::max(m_baseSide, std::min(byHeight, byWidth));
    if (side == m_side)
        return;
    // Never larger than the room: the form needs no scroll bar that it would
    // not need with squares of the first size (whatever size they had before,
    // so that a window made larger and then smaller again finds its squares
    // as they were).
    const QSize limit(std::max(room.width(), otherWidth + across * m_baseSide),
                      std::max(room.height(), otherHeight + down * m_baseSide));
    apply(side);
    while (m_side > m_baseSide) {
        const QSize now = form->minimumSizeHint();
        if (now.width() <= limit.width() && now.height() <= limit.height())
            break;
        apply(m_side - 1);
    }
}

void PathEditor::setTypesDown(bool down)
{
    m_typesDown = down;
    statusBar()->showMessage(down ? QStringLiteral("Saisie vers le bas (Maj+Entrée\u00a0: vers la droite)")
                                  : QStringLiteral("Saisie vers la droite (Maj+Entrée\u00a0: vers le bas)"),
                             5000);
}

void PathEditor::focusSquare(int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    m_shown[index]->setFocus(Qt::OtherFocusReason);
    m_shown[index]->selectAll();
}

bool PathEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        fitSquares();
    if (event->type() != QEvent::KeyPress)
        return EditorWindow::eventFilter(watched, event);
    const qsizetype found = m_shown.indexOf(watched);
    if (found < 0)
        return EditorWindow::eventFilter(watched, event);
    QLineEdit *square = m_shown.at(found);
    const int index = int(found);
    const int columns = m_base.columns;
    const int row = index / columns, column = index % columns;
    const int step = m_typesDown ? columns : 1;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Left:
        if (column > 0)
            focusSquare(index - 1);
        return true;
    case Qt::Key_Right:
        if (column < columns - 1)
            focusSquare(index + 1);
        return true;
    case Qt::Key_Up:
        if (row > 0)
            focusSquare(index - columns);
        return true;
    case Qt::Key_Down:
        if (row < m_base.rows - 1)
            focusSquare(index + columns);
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
        if ((m_typesDown && row < m_base.rows - 1) || (!m_typesDown && column < columns - 1))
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
    PathExercise e = m_base;
    e.cells.resize(qsizetype(e.rows) * e.columns);
    for (qsizetype k = 0; k < m_shown.size(); ++k)
        e.cells[k] = value(m_shown[k], m_shown[k]->text());
    e.horizontal = value(m_horizontal, clueText(m_horizontal));
    e.vertical = value(m_vertical, clueText(m_vertical));
    applyHeader(&e.common);
    return e;
}

void PathEditor::showExercise(const PathExercise &e)
{
    showHeader(e.common);
    m_base = e;
    showGrid(e);
    // The boxes take CR LF as one line end.
    longTexts()->setText(m_horizontal, e.horizontal);
    longTexts()->setText(m_vertical, e.vertical);
}

} // namespace qv
