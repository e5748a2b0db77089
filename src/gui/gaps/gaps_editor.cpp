/*
 * Edits a fill-in-the-gaps exercise. The text lives in a QTextEdit where a gap's words carry a
 * character format holding its id, and m_gaps maps each id to its TextGap with answers, hint and
 * explanation. exercise() rebuilds the pieces from the document's fragments, and showExercise does
 * the reverse, giving each gap a fresh id. Every change is recorded as a Step on the window's undo
 * stack, which holds whole exercises: m_shown is the last recorded state, m_showing silences the
 * contentsChange handler during changes made by the code, and m_typing is the open typing step
 * that single-character edits extend. The side panel shows and edits the gap under the cursor.
 */
#include "gui/gaps/gaps_editor.h"

#include "core/types/quorvane_file.h"

#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

namespace qv {

namespace {

// The id of the gap a character belongs to, in its format; none: 0.
constexpr int GapIdProperty = QTextFormat::UserProperty + 25;

// An empty format carries no GapIdProperty, so reading the id from it gives 0, which means plain
// text.
QTextCharFormat plainFormat()
{
    return QTextCharFormat();
}

// Only the id property decides what is a gap; the colours and underline are for the teacher's eye.
QTextCharFormat gapFormat(int id)
{
    QTextCharFormat format;
    format.setProperty(GapIdProperty, id);
    format.setBackground(QColor(0xff, 0xe0, 0x80));
    format.setFontUnderline(true);
    format.setForeground(QColor(0x80, 0x00, 0x00));
    return format;
}

// What the text shows of a gap: its first answer, or a mark when it has none.
QString shownWords(const TextGap &gap)
{
    // value(0) gives "" when there are no answers, so an unanswered gap still shows the mark. Line
    // breaks become spaces so that the gap's words stay within one block.
    const QString first = gap.answers.value(0).trimmed();
    return first.isEmpty() ? QStringLiteral("…") : QString(first).replace(u'\n', u' ');
}

} // namespace

// A step of the history: the exercise before it and after it. Typing in the
// text goes on in one step while each change is a key's.
class GapsEditor::Step : public QUndoCommand
{
public:
    // Holds two whole exercises, so undo and redo need no knowledge of what changed.
    Step(GapsEditor *editor, const QString &text, GapsExercise before, GapsExercise after)
        : QUndoCommand(text), m_editor(editor), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_editor->showExercise(m_before); }
    // QUndoStack::push calls redo at once, while the editor already shows `after`; the first call
    // is therefore skipped and later redos show it again.
    void redo() override
    {
        if (m_done)
            m_editor->showExercise(m_after);
        m_done = true;
    }
    // Lets a typing step grow in place as more characters are typed, without a new entry on the
    // stack.
    void setAfter(GapsExercise after) { m_after = std::move(after); }

private:
    GapsEditor *m_editor;
    GapsExercise m_before;
    GapsExercise m_after;
    bool m_done = false;
};

GapsEditor::GapsEditor(QWidget *parent)
    : EditorWindow(editorFrameTexts(kindOf<GapsExercise>()), parent)
{
    setObjectName(QStringLiteral("GapsEditor"));
    QWidget *central = makeClientArea(10710, 7740);

    QGroupBox *textFrame = ui::frame(central, QStringLiteral("textFrame"), QStringLiteral("Texte\u00a0:"), 9.75);
    m_text = new QTextEdit(textFrame);
    m_text->setObjectName(QStringLiteral("gapText"));
    m_text->setAcceptRichText(false);
    m_text->setUndoRedoEnabled(false); // the window's history holds every step
    m_text->setTabChangesFocus(true);
    m_text->setFont(ui::times(12, false));
    // Filtered for the context menu and for focus loss; see eventFilter.
    m_text->installEventFilter(this);
    // How to make a gap, said where the text goes until there is one.
    m_text->setPlaceholderText(QStringLiteral("Tapez le texte, sélectionnez des mots et cliquez sur «\u00a0Faire un trou\u00a0»"));
    auto *textLayout = new QVBoxLayout(textFrame);
    textLayout->addWidget(m_text);

    QGroupBox *gapFrame = ui::frame(central, QStringLiteral("gapFrame"), QStringLiteral("Trou\u00a0:"), 9.75);
    auto *panel = new QGridLayout(gapFrame);
    m_answers = new QPlainTextEdit(gapFrame);
    m_answers->setObjectName(QStringLiteral("answers"));
    m_answers->setTabChangesFocus(true);
    m_answers->setFont(ui::times(12, false));
    m_hint = new QLineEdit(gapFrame);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_explanation = new QPlainTextEdit(gapFrame);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_explanation->setTabChangesFocus(true);
    m_apply = new QPushButton(QStringLiteral("Appliquer au trou"), gapFrame);
    m_apply->setObjectName(QStringLiteral("applyGap"));
    m_remove = new QPushButton(QStringLiteral("Supprimer le trou"), gapFrame);
    m_remove->setObjectName(QStringLiteral("removeGap"));
    auto label = [&](const QString &name, const QString &text, QWidget *buddy) {
        QLabel *l = ui::panelLabel(gapFrame, name, text, 9.75);
        l->setBuddy(buddy);
        return l;
    };
    panel->addWidget(label(QStringLiteral("answersLabel"), QStringLiteral("Réponses &acceptées (une par ligne)\u00a0:"), m_answers), 0, 0);
    panel->addWidget(m_answers, 1, 0);
    panel->addWidget(label(QStringLiteral("hintLabel"), QStringLiteral("&Indice\u00a0:"), m_hint), 2, 0);
    panel->addWidget(m_hint, 3, 0);
    panel->addWidget(label(QStringLiteral("explanationLabel"), QStringLiteral("E&xplication\u00a0:"), m_explanation), 4, 0);
    panel->addWidget(m_explanation, 5, 0);
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addWidget(m_apply);
    panelButtons->addWidget(m_remove);
    panel->addLayout(panelButtons, 6, 0);

    m_makeGap = new QAction(QStringLiteral("Faire un &trou"), this);
    m_makeGap->setObjectName(QStringLiteral("makeGap"));
    m_makeGap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_makeGap->setShortcutContext(Qt::WindowShortcut);
    addAction(m_makeGap);
    m_removeGap = new QAction(QStringLiteral("Supprimer le trou"), this);
    m_removeGap->setObjectName(QStringLiteral("removeGapAction"));
    editMenu()->addSeparator();
    editMenu()->addAction(m_makeGap);
    editMenu()->addAction(m_removeGap);
    // Above the text, where the teacher sees them: the two ways of the gaps.
    auto *tools = new QToolBar(textFrame);
    tools->setObjectName(QStringLiteral("gapTools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(m_makeGap);
    tools->addAction(m_removeGap);
    textLayout->insertWidget(0, tools);
    connect(m_makeGap, &QAction::triggered, this, &GapsEditor::makeGap);
    connect(m_removeGap, &QAction::triggered, this, &GapsEditor::removeGap);
    connect(m_remove, &QPushButton::clicked, this, &GapsEditor::removeGap);
    connect(m_apply, &QPushButton::clicked, this, &GapsEditor::applyPanel);
    // Every cursor move refreshes the panel, so it always shows the gap under the cursor.
    connect(m_text, &QTextEdit::cursorPositionChanged, this, &GapsEditor::showPanel);
    connect(m_text, &QTextEdit::selectionChanged, this, [this] { m_makeGap->setEnabled(m_text->textCursor().hasSelection()); });
    // removed + added <= 1 marks a single keystroke. Typing "a" (0 removed, 1 added) extends the
    // typing step, while pasting "abc" (3 added) or deleting a two-character selection makes a
    // step of its own.
    connect(m_text->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_showing)
            pushStep(QStringLiteral("Modifier le texte"), removed + added <= 1);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_convertButton);
    buttons->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addWidget(textFrame, 1);
    left->addLayout(buttons);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(gapFrame, 2);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(exerciseHeader());
    layout->addLayout(columns, 1);
    ui::setTabOrderFromLayout(layout);

    // Shows an empty exercise, which also sets m_shown, the base against which the first step is
    // compared.
    clearExercise();
}

// Walks fragments block by block. For "Le [chat] dort" it gives the pieces "Le ", the gap, and "
// dort". Consecutive fragments with one id make one gap, and each block after the first adds "\n"
// to the text.
GapsExercise GapsEditor::exercise() const
{
    GapsExercise e;
    e.common = m_common;
    QString run;
    int lastGap = 0;
    const QTextDocument *document = m_text->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin()) {
            run += u'\n';
            lastGap = 0;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int id = fragment.charFormat().property(GapIdProperty).toInt();
            // A gap format whose id is no longer in m_gaps counts as plain text.
            if (id == 0 || !m_gaps.contains(id)) {
                run += fragment.text();
                lastGap = 0;
                continue;
            }
            if (id == lastGap)
                continue; // the same gap, in fragments of another look
            if (!run.isEmpty())
                e.pieces.append(run);
            run.clear();
            // The stored TextGap is appended, not the fragment's text: editing a gap's shown words
            // changes no answer.
            e.pieces.append(m_gaps.value(id));
            lastGap = id;
        }
    }
    if (!run.isEmpty())
        e.pieces.append(run);
    return e;
}

void GapsEditor::showExercise(const GapsExercise &exercise)
{
    // While set, clearing and inserting emit contentsChange without pushing a step.
    m_showing = true;
    m_common = exercise.common;
    // Ids are not reset, because m_nextId only grows, so an id is never reused in the same editor.
    m_gaps.clear();
    m_text->clear();
    QTextCursor cursor(m_text->document());
    // One edit of the document: laid out once, not after every piece.
    cursor.beginEditBlock();
    for (const GapPiece &piece : exercise.pieces) {
        if (const QString *run = std::get_if<QString>(&piece)) {
            cursor.insertText(*run, plainFormat());
            continue;
        }
        const TextGap &gap = std::get<TextGap>(piece);
        const int id = m_nextId++;
        m_gaps.insert(id, gap);
        cursor.insertText(shownWords(gap), gapFormat(id));
    }
    cursor.endEditBlock();
    m_showing = false;
    // m_shown is read back from the document, so it equals what the next exercise() call gives for
    // an unchanged text. Clearing m_typing makes the next keystroke open a new step.
    m_shown = this->exercise();
    m_typing = nullptr;
    showPanel();
}

void GapsEditor::clearExercise()
{
    showExercise(GapsExercise());
}

// The title and instructions are the header's (their typing is the frame's
// step): the steps of this window keep and give back the text and its gaps.
void GapsEditor::showRecord(const AnyExercise &exercise)
{
    // An exercise of another kind is shown as an empty gaps exercise.
    const GapsExercise *gaps = std::get_if<GapsExercise>(&exercise);
    const GapsExercise shown = gaps ? *gaps : GapsExercise();
    showHeader(shown.common);
    showExercise(shown);
}

AnyExercise GapsEditor::record() const
{
    GapsExercise e = exercise();
    applyHeader(&e.common);
    return e;
}

// The gap of the character before `position` in its block (0: none, or the
// block's start). A cursor made afresh: the text's own cursor carries the
// format of what is typed next, not of the text.
static int gapBefore(const QTextDocument *document, int position)
{
    // QTextCursor needs a non-const document; this cursor only reads.
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.setPosition(position);
    if (cursor.atBlockStart())
        return 0;
    // A cursor's charFormat is the format of the character just before its position.
    return cursor.charFormat().property(GapIdProperty).toInt();
}

int GapsEditor::gapIdAtCursor() const
{
    const QTextCursor cursor = m_text->textCursor();
    // The start of the selection, whichever end the anchor is at.
    const int position = std::min(cursor.position(), cursor.anchor());
    if (const int before = gapBefore(m_text->document(), position))
        return before;
    // Just before a gap's first character.
    QTextCursor next(m_text->document());
    next.setPosition(position);
    if (next.atBlockEnd())
        return 0;
    // Position + 1 reads the character at `position`. With a gap starting at 4 and the cursor at
    // 4, gapBefore(4) sees plain character 3 and gives 0, and gapBefore(5) sees character 4 and
    // gives its id.
    return gapBefore(m_text->document(), position + 1);
}

// Gives the gap's place counted from 1 in the text, which the step titles show, or 0 when the
// cursor is on no gap.
int GapsEditor::currentGap() const
{
    const int id = gapIdAtCursor();
    if (!id)
        return 0;
    // The gap's place: the gaps before it in the text, by their ids' order there.
    int place = 0;
    int lastGap = 0;
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        lastGap = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const int fragmentId = it.fragment().charFormat().property(GapIdProperty).toInt();
            if (fragmentId && fragmentId != lastGap && m_gaps.contains(fragmentId)) {
                ++place;
                if (fragmentId == id)
                    return place;
            }
            lastGap = fragmentId;
        }
    }
    return 0;
}

void GapsEditor::pushStep(const QString &text, bool typing)
{
    GapsExercise after = exercise();
    // No step when the exercise is unchanged, for example after a click that changed nothing
    // stored.
    if (after == m_shown)
        return;
    QUndoStack *stack = history()->stack();
    // The typing step is extended only while it is still on top of the stack. After an undo the
    // index falls below it, so further typing opens a new step instead of rewriting an undone one.
    const bool goesOn = typing && m_typing && stack->index() > 0 && stack->command(stack->index() - 1) == m_typing;
    if (goesOn) {
        m_typing->setAfter(after);
    } else {
        auto *step = new Step(this, text, m_shown, after);
        // push calls redo, which does nothing the first time; see Step::redo.
        history()->push(step);
        m_typing = typing ? step : nullptr;
    }
    m_shown = std::move(after);
}

void GapsEditor::makeGap()
{
    QTextCursor cursor = m_text->textCursor();
    const QString selected = cursor.selectedText().trimmed();
    // A selection across blocks holds U+2029 in selectedText, so a gap never spans two paragraphs.
    if (selected.isEmpty() || selected.contains(QChar::ParagraphSeparator))
        return;
    // The words alone, without the spaces around them.
    const int start = std::min(cursor.position(), cursor.anchor());
    const int end = std::max(cursor.position(), cursor.anchor());
    const QString whole = cursor.selectedText();
    int from = start;
    int to = end;
    // Moves the ends inward past spaces, with indexes relative to the selection's start. A
    // selection " chat " from 10 to 16 becomes 11 to 15.
    while (from < to && whole.at(from - start).isSpace())
        ++from;
    while (to > from && whole.at(to - 1 - start).isSpace())
        --to;
    const int id = m_nextId++;
    // The trimmed selection becomes the gap's only answer, with an empty hint and explanation.
    m_gaps.insert(id, TextGap{{selected}, {}, {}});
    // A format change also emits contentsChange. m_showing keeps it from making its own step, so
    // the single step pushed below covers the new gap.
    m_showing = true;
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.setCharFormat(gapFormat(id));
    m_showing = false;
    cursor.clearSelection();
    m_text->setTextCursor(cursor);
    // Closes any typing step, so that undoing the gap does not also undo earlier typing.
    m_typing = nullptr;
    pushStep(QStringLiteral("Faire un trou de «\u00a0%1\u00a0»").arg(selected));
    showPanel();
}

void GapsEditor::applyPanel()
{
    const int id = gapIdAtCursor();
    if (!id || !m_gaps.contains(id))
        return;
    TextGap gap;
    // Blank lines are dropped; the other lines are kept as typed, spaces included.
    for (const QString &line : m_answers->toPlainText().split(u'\n')) {
        if (!line.trimmed().isEmpty())
            gap.answers.append(line);
    }
    gap.hint = m_hint->text();
    gap.explanation = m_explanation->toPlainText();
    // An unchanged gap pushes no step.
    if (gap == m_gaps.value(id))
        return;
    m_gaps.insert(id, gap);
    m_typing = nullptr;
    pushStep(QStringLiteral("Modifier le trou %1").arg(currentGap()));
}

void GapsEditor::removeGap()
{
    const int id = gapIdAtCursor();
    if (!id)
        return;
    // Read before the format is removed: afterwards the cursor is on no gap and the place would be
    // 0.
    const int place = currentGap();
    m_showing = true;
    // The gap's pieces first, then their format: a format changed while the
    // fragments are walked through merges them under the walk.
    QList<std::pair<int, int>> pieces;
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().property(GapIdProperty).toInt() == id)
                pieces.append({fragment.position(), fragment.position() + fragment.length()});
        }
    }
    QTextCursor cursor(m_text->document());
    for (const auto &[from, to] : pieces) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(plainFormat());
    }
    m_showing = false;
    // Removed only after its format is gone, so that no fragment still carries a known id while
    // the step is built.
    m_gaps.remove(id);
    m_typing = nullptr;
    pushStep(QStringLiteral("Supprimer le trou %1").arg(place));
    showPanel();
}

void GapsEditor::showPanel()
{
    const int id = gapIdAtCursor();
    // For an id of 0 or one not in m_gaps, value gives an empty TextGap, which only blanks the
    // panel.
    const TextGap gap = m_gaps.value(id);
    const bool on = id && m_gaps.contains(id);
    m_answers->setPlainText(on ? gap.answers.join(u'\n') : QString());
    m_hint->setText(on ? gap.hint : QString());
    m_explanation->setPlainText(on ? gap.explanation : QString());
    for (QWidget *w : {static_cast<QWidget *>(m_answers), static_cast<QWidget *>(m_hint), static_cast<QWidget *>(m_explanation),
                       static_cast<QWidget *>(m_apply), static_cast<QWidget *>(m_remove)})
        w->setEnabled(on);
    m_removeGap->setEnabled(on);
    m_makeGap->setEnabled(m_text->textCursor().hasSelection());
    // Typed after a gap, text is text: the gap ends where its words do.
    const QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection()) {
        const int before = gapBefore(m_text->document(), cursor.position());
        // Inside means the characters on both sides of the cursor belong to one gap; typing there
        // keeps the gap's format and extends its words. At the gap's end, the next character is
        // not in the gap, so the format is reset and typed text is plain.
        const bool inside = before && !cursor.atBlockEnd() && gapBefore(m_text->document(), cursor.position() + 1) == before;
        if (!inside)
            m_text->setCurrentCharFormat(plainFormat());
    }
}

bool GapsEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Shows Qt's standard menu with the gap actions added. Returning true keeps QTextEdit from
    // showing its own menu as well.
    if (watched == m_text && event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        QMenu *menu = m_text->createStandardContextMenu(menuEvent->pos());
        menu->addSeparator();
        menu->addAction(m_makeGap);
        menu->addAction(m_removeGap);
        menu->exec(menuEvent->globalPos());
        delete menu;
        return true;
    }
    // Losing focus closes the typing step, so typing after returning to the text starts a new
    // step. The event is still passed on.
    if (watched == m_text && event->type() == QEvent::FocusOut)
        m_typing = nullptr;
    return EditorWindow::eventFilter(watched, event);
}

} // namespace qv
