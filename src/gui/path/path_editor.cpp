#include "gui/path/path_editor.h"

#include "gui/app_context.h"
#include "gui/dialog_service.h"
#include "gui/grid/grid_view.h"
#include "core/text/lines.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <functional>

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

} // namespace

PathEditor::PathEditor(QWidget *parent)
    : EditorWindow(pathFrameTexts(), parent)
{
    setObjectName(QStringLiteral("PathEditor"));
    if (auto *help = menuBar()->findChild<QMenu *>(QStringLiteral("aide")))
        help->setObjectName(QStringLiteral("Aide"));

    QWidget *central = makeClientArea(10710, 7740);

    QGroupBox *gridFrame = frame(central, QStringLiteral("gridFrame"), QStringLiteral("Grille\u00a0:"), 9.75);
    m_gridFrame = gridFrame;
    // The squares, one letter each, under their columns' numbers and beside
    // their rows' letters.
    m_letters = new ui::GridModel(this);
    m_letters->setLabels([](int row) { return QString(QChar(u'A' + row)); },
                         [](int column) { return QString::number(column + 1); });
    m_letters->setMaxLength(1);
    m_letters->setAlignment(Qt::AlignCenter);
    m_letters->setEditHandler([this](const QList<ui::CellEdit> &edits, const QString &stepName) { pushLetters(edits, stepName); });
    m_grid = new ui::GridView(gridFrame);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAccessibleName(QStringLiteral("Grille"));
    m_grid->setOneLetterPerCell(true);
    m_grid->setGridModel(m_letters);
    m_grid->horizontalHeader()->setFont(times(12, true));
    m_grid->verticalHeader()->setFont(times(12, true));
    m_grid->installEventFilter(this);
    auto *gridLayout = new QVBoxLayout(gridFrame);
    gridLayout->addWidget(m_grid);
    // The squares, 24 pixels apart as in the grid's first design, or as large as their letters need.
    const int side = std::max(ui::twips(375), QFontMetrics(times(12, true)).height() + 4);
    m_baseSide = side;
    setSquareSide(side);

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

    showGrid(m_base);
    clearExercise();
}

void PathEditor::layOutGrid()
{
    for (auto [box, value] : {std::pair{m_rowsBox, m_base.rows}, std::pair{m_columnsBox, m_base.columns}}) {
        const bool blocked = box->blockSignals(true);
        box->setValue(value);
        box->blockSignals(blocked);
    }
    // The squares' side for the room the window gives this grid.
    if (m_view && m_view->isVisible()) {
        m_side = 0;
        fitSquares();
    }
}

void PathEditor::setSquareSide(int side)
{
    m_side = side;
    m_grid->setCellSide(side);
    m_grid->setFont(times(9.75 * side / m_baseSide, true));
    // The form measured anew with squares of that side, every layout of it.
    m_gridFrame->updateGeometry();
    const std::function<void(QLayout *)> invalidate = [&invalidate](QLayout *layout) {
        layout->invalidate();
        for (int k = 0; k < layout->count(); ++k) {
            if (QLayout *inner = layout->itemAt(k)->layout())
                invalidate(inner);
        }
    };
    if (m_formLayout)
        invalidate(m_formLayout);
}

void PathEditor::pushLetters(const QList<ui::CellEdit> &edits, const QString &stepName)
{
    QList<ui::CellEdit> before;
    for (const ui::CellEdit &e : edits)
        before.append(ui::CellEdit{e.row, e.column, m_letters->text(e.row, e.column)});
    QString name = stepName;
    if (name.isEmpty()) {
        name = edits.size() == 1 ? QStringLiteral("Modifier la case %1%2").arg(QChar(u'A' + edits.constFirst().row)).arg(edits.constFirst().column + 1)
                                 : QStringLiteral("Modifier %1 cases").arg(edits.size());
    }
    auto apply = [this](const QList<ui::CellEdit> &cells) {
        for (const ui::CellEdit &e : cells)
            m_letters->setText(e.row, e.column, e.text);
    };
    history()->pushChange(name, [apply, edits] { apply(edits); }, [apply, before] { apply(before); });
}

void PathEditor::showGrid(const PathExercise &exercise)
{
    m_base.rows = exercise.rows;
    m_base.columns = exercise.columns;
    m_base.cells = exercise.cells;
    m_letters->setGrid(exercise.rows, exercise.columns, exercise.cells);
    layOutGrid();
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
        setSquareSide(newSide);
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

bool PathEditor::typesDown() const
{
    return m_grid->typingDirection() == Qt::Vertical;
}

void PathEditor::setTypesDown(bool down)
{
    m_grid->setTypingDirection(down ? Qt::Vertical : Qt::Horizontal);
    statusBar()->showMessage(down ? QStringLiteral("Saisie vers le bas (Maj+Entrée\u00a0: vers la droite)")
                                  : QStringLiteral("Saisie vers la droite (Maj+Entrée\u00a0: vers le bas)"),
                             5000);
}

bool PathEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        fitSquares();
    // Shift+Enter: typing goes down instead of across, or back.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
            setTypesDown(!typesDown());
            return true;
        }
    }
    return EditorWindow::eventFilter(watched, event);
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
    e.cells = m_letters->cells();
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
