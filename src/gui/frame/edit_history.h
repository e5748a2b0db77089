#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUndoCommand>

#include <functional>

class QAction;
class QUndoStack;
class QWidget;

namespace qv::ui {

// A step that changes only what an edit panel shows, not the exercise (the
// typing that Escape threw away). Made again over the panel as the step's
// undo left it, it takes that typing itself: nothing is applied first.
class PanelStep : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;
    // True while the panel shows what undo() put there.
    virtual bool panelAsLeft() const = 0;
};

// The edit history of an editor window: every change of its exercise is one
// step that "Annuler" takes back and "Rétablir" makes again. Typing in a
// tracked text control (the source text, the clues, a square) is one step
// until the focus leaves it, and the control's own undo gives way to the
// history's; in a control that is not tracked (an edit panel's field) Ctrl+Z
// first takes back the typing not applied yet. The exercise is modified while
// the history is away from the state last saved.
class EditHistory : public QObject
{
    Q_OBJECT
public:
    // `window`: the editor window, whose keys and focus the history follows.
    explicit EditHistory(QWidget *window);
    ~EditHistory() override;

    QUndoStack *stack() const { return m_stack; }
    // "Annuler" and "Rétablir" (made with `parent`), named after the step they
    // take back or make again, with their keys.
    QAction *makeUndoAction(QObject *parent);
    QAction *makeRedoAction(QObject *parent);

    // Asked before a step is taken back or made again; false stops it (text
    // typed in an edit panel that its check refuses).
    void setBeforeStep(std::function<bool()> check) { m_beforeStep = std::move(check); }

    // A change of the exercise, made by the command's redo() when pushed.
    void push(QUndoCommand *command);
    // A change named `text` ("Ajouter le mot « aqua »"): `redo` makes it (at
    // once, unless `done` says it is made already), `undo` takes it back.
    void pushChange(const QString &text, std::function<void()> redo, std::function<void()> undo, bool done = false);
    // A step of an edit panel, made already: the exercise saved stays saved.
    void pushPanelStep(PanelStep *step);
    // Records the teacher's changes of a text control of the exercise (a
    // QLineEdit or a QPlainTextEdit) as steps named `text`; with
    // `mergeTyping`, typing in it is one step until the focus leaves it.
    void trackText(QWidget *control, const QString &text, bool mergeTyping);
    bool isTracked(const QObject *control) const { return m_tracked.contains(control); }
    // Runs `change`; the tracked change it makes is one step of its own,
    // named `text` (a Beta Code conversion).
    void asOwnStep(const QString &text, const std::function<void()> &change);
    // Typing after this starts a new step.
    void endTypingStep();
    // No step to take back or make again (the exercise shown anew), the
    // tracked controls as they are.
    void restart();
    // The tracked controls as they are now, given their values by a step
    // (one that shows a part of the exercise anew): typing there starts from them.
    void resync();

    bool isModified() const { return m_modified; }
    // False: the exercise as shown is the one saved; true: it has unsaved
    // changes, even back through undo.
    void setModified(bool modified);

public slots:
    void undo();
    void redo();

signals:
    // The exercise became modified, or back to what was saved.
    void modifiedChanged(bool modified);
    // A step was made, taken back or made again, the exercise left modified.
    void changedWhileModified();

private:
    class TextChange; // a change of a tracked control
    class UndoKeys;   // Ctrl+Z and the keys of "Rétablir" in the window
    struct TrackedText {
        QString text;       // the step's name
        bool mergeTyping = false;
        QString recorded;   // the control's text as last recorded
    };
    void recordTextChange(QWidget *control);
    // Gives a tracked control `value` (an undo or redo), the cursor after the change.
    void applyText(QWidget *control, const QString &value);

    QWidget *m_window;
    QUndoStack *m_stack;
    std::function<bool()> m_beforeStep;
    QHash<const QObject *, TrackedText> m_tracked;
    const QWidget *m_typing = nullptr; // the control typing goes on in as one step; none once ended
    QString m_nextStepText; // the name of the next tracked step, which stands alone
    bool m_modified = false;
};

} // namespace qv::ui
