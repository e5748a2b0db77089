#include "gui/frame/edit_history.h"

#include "gui/frame/long_texts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace qv::ui {

namespace {

// A change of the exercise made by a function and taken back by another.
class FunctionCommand : public QUndoCommand
{
public:
    FunctionCommand(const QString &text, std::function<void()> redo, std::function<void()> undo, bool done)
        : QUndoCommand(text)
        , m_redo(std::move(redo))
        , m_undo(std::move(undo))
        , m_done(done)
    {
    }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return;
        m_redo();
    }
    void undo() override { m_undo(); }

private:
    std::function<void()> m_redo, m_undo;
    bool m_done;
};

// The part of `before` that a change to `after` replaced: what both share at
// the start and at the end stays.
struct ChangedPart {
    qsizetype start = 0;
    qsizetype endBefore = 0; // in `before`
    qsizetype endAfter = 0;  // in `after`
};

ChangedPart changedPart(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return {prefix, before.size() - suffix, after.size() - suffix};
}

// Whether the text control itself has a step to undo (or redo): typing not
// yet applied, in a panel field. The window's own steps come after.
bool hasOwnStep(const QWidget *control, bool undo)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return !line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable());
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(control))
        return !box->isReadOnly() && box->isUndoRedoEnabled()
               && (undo ? box->document()->isUndoAvailable() : box->document()->isRedoAvailable());
    return false;
}

} // namespace

// A change of a tracked text control; typing in the same control joins the
// last step while the history says typing goes on there.
class EditHistory::TextChange : public QUndoCommand
{
public:
    TextChange(EditHistory *history, QWidget *control, const QString &text, const QString &before, const QString &after,
               bool mergeTyping)
        : QUndoCommand(text)
        , m_history(history)
        , m_control(control)
        , m_before(before)
        , m_after(after)
        , m_mergeTyping(mergeTyping)
    {
    }
    int id() const override { return m_mergeTyping ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const TextChange *>(other);
        if (m_history->m_typing != m_control || next->m_control != m_control)
            return false;
        m_after = next->m_after;
        return true;
    }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return; // typed already
        m_history->applyText(m_control, m_after);
    }
    void undo() override { m_history->applyText(m_control, m_before); }

private:
    EditHistory *m_history;
    QWidget *m_control;
    QString m_before, m_after;
    bool m_mergeTyping;
    bool m_done = true;
};

// Ctrl+Z and the keys of "Rétablir" in a text control of the window: the
// control's own undo while it has a step (typing not yet applied), the
// history's otherwise, and always the history's in a tracked control.
class EditHistory::UndoKeys : public QObject
{
public:
    explicit UndoKeys(EditHistory *history)
        : QObject(history)
        , m_history(history)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_history->m_window)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeyCombination pressed = key->keyCombination();
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = !undo
                          && (key->matches(QKeySequence::Redo) || pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)
                              || pressed == QKeyCombination(Qt::CTRL, Qt::Key_Y));
        if (!undo && !redo)
            return false;
        if (!m_history->isTracked(widget) && hasOwnStep(widget, undo))
            return false; // the control undoes its own typing
        event->ignore(); // the window's action takes the key
        return true;
    }

private:
    EditHistory *m_history;
};

EditHistory::EditHistory(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_stack(new QUndoStack(this))
{
    connect(m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        m_modified = !clean;
        emit modifiedChanged(!clean);
    });
    // Every change, not only the first, is news (the recovery copy follows it).
    connect(m_stack, &QUndoStack::indexChanged, this, [this] {
        if (!m_stack->isClean())
            emit changedWhileModified();
    });
    // Typing in another control, or after a click elsewhere, is a new step.
    connect(qApp, &QApplication::focusChanged, this, &EditHistory::endTypingStep);
    new UndoKeys(this);
}

EditHistory::~EditHistory()
{
    // The stack empties itself when deleted: that is no change of the exercise.
    disconnect(m_stack, nullptr, this, nullptr);
}

QAction *EditHistory::makeUndoAction(QObject *parent)
{
    QAction *undo = m_stack->createUndoAction(parent, QStringLiteral("Annuler"));
    undo->setObjectName(QStringLiteral("annuler"));
    undo->setShortcuts(QKeySequence::Undo);
    // Through the history: the panel's edits are applied first.
    disconnect(undo, &QAction::triggered, m_stack, &QUndoStack::undo);
    connect(undo, &QAction::triggered, this, &EditHistory::undo);
    return undo;
}

QAction *EditHistory::makeRedoAction(QObject *parent)
{
    QAction *redo = m_stack->createRedoAction(parent, QStringLiteral("Rétablir"));
    redo->setObjectName(QStringLiteral("retablir"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    disconnect(redo, &QAction::triggered, m_stack, &QUndoStack::redo);
    connect(redo, &QAction::triggered, this, &EditHistory::redo);
    return redo;
}

void EditHistory::push(QUndoCommand *command)
{
    endTypingStep();
    m_stack->push(command);
}

void EditHistory::pushChange(const QString &text, std::function<void()> redo, std::function<void()> undo, bool done)
{
    push(new FunctionCommand(text, std::move(redo), std::move(undo), done));
}

void EditHistory::pushPanelStep(PanelStep *step)
{
    const bool saved = m_stack->isClean();
    push(step);
    if (saved)
        m_stack->setClean();
}

void EditHistory::trackText(QWidget *control, const QString &text, bool mergeTyping)
{
    m_tracked.insert(control, TrackedText{text, mergeTyping, shownText(control)});
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        box->setUndoRedoEnabled(false); // the history's undo instead
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] { recordTextChange(box); });
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        connect(line, &QLineEdit::textEdited, this, [this, line] { recordTextChange(line); });
    }
}

void EditHistory::asOwnStep(const QString &text, const std::function<void()> &change)
{
    m_nextStepText = text;
    change();
    m_nextStepText.clear();
}

void EditHistory::recordTextChange(QWidget *control)
{
    const auto found = m_tracked.find(control);
    if (found == m_tracked.end())
        return;
    QString now = shownText(control);
    if (now == found->recorded)
        return; // shown by the window, or an undo or redo
    const QString before = std::exchange(found->recorded, now);
    const bool alone = !m_nextStepText.isEmpty();
    const QString text = alone ? std::exchange(m_nextStepText, QString()) : found->text;
    const bool merge = found->mergeTyping && !alone;
    m_stack->push(new TextChange(this, control, text, before, now, merge));
    m_typing = merge ? control : nullptr;
}

void EditHistory::applyText(QWidget *control, const QString &value)
{
    endTypingStep();
    const auto found = m_tracked.find(control);
    if (found == m_tracked.end())
        return;
    const QString old = shownText(control);
    found->recorded = value; // the change signals record nothing
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        if (line->maxLength() < value.size())
            line->setMaxLength(int(value.size()));
        line->setText(value);
        line->setCursorPosition(int(changedPart(old, value).endAfter));
        return;
    }
    // Only the changed part is replaced: the rest of the box, and where it
    // is scrolled to, stay.
    auto *box = static_cast<QPlainTextEdit *>(control);
    const ChangedPart part = changedPart(old, value);
    QTextCursor cursor(box->document());
    cursor.setPosition(int(part.start));
    cursor.setPosition(int(part.endBefore), QTextCursor::KeepAnchor);
    cursor.insertText(value.mid(part.start, part.endAfter - part.start));
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
}

void EditHistory::endTypingStep()
{
    m_typing = nullptr;
}

void EditHistory::restart()
{
    m_stack->clear();
    m_typing = nullptr;
    m_nextStepText.clear();
    resync();
}

void EditHistory::resync()
{
    for (auto it = m_tracked.begin(); it != m_tracked.end(); ++it)
        it->recorded = shownText(static_cast<const QWidget *>(it.key()));
}

void EditHistory::undo()
{
    if (m_beforeStep && !m_beforeStep())
        return;
    endTypingStep();
    m_stack->undo();
}

void EditHistory::redo()
{
    // A panel's step made again over the typing its undo brought back takes
    // that typing with it; any other typing is applied first.
    const auto *next = dynamic_cast<const PanelStep *>(m_stack->command(m_stack->index()));
    const bool panelTyping = next && next->panelAsLeft();
    if (!panelTyping && m_beforeStep && !m_beforeStep())
        return;
    endTypingStep();
    m_stack->redo();
}

void EditHistory::setModified(bool modified)
{
    // Modified, the exercise has no clean state to come back to by undoing.
    if (modified)
        m_stack->resetClean();
    else
        m_stack->setClean();
    m_modified = modified;
    emit modifiedChanged(modified);
}

} // namespace qv::ui
