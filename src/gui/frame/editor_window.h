#pragma once

#include "core/types/exercise_types.h"
#include "gui/recovery.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QUndoStack;

namespace qv {

// What differs between the editors' frames: the type of their exercises, the
// window caption, and the captions of the file menu's items (whose access keys
// differ from one editor to another).
struct EditorFrameTexts {
    ExerciseKind kind{};
    QString caption; // the window caption: "Quorvane - Le Puzzle"
    QString openCaption = QStringLiteral("Editer un exercice");
    QString saveCaption = QStringLiteral("Enregistrer");
    QString saveAsCaption = QStringLiteral("Enregistrer sous...");
    QString convertCaption = QStringLiteral("Conversion HTML");
    QString closeCaption = QStringLiteral("Fermer");
};
// The frame texts of a type's editor, its caption naming the type.
EditorFrameTexts editorFrameTexts(ExerciseKind kind);

// The exercise dialogs' filter of a kind: "Fichiers exercices (*.QVD)|*.QVD".
QString exerciseFileFilter(ExerciseKind kind);
inline const QString HtmlFilter = QStringLiteral("Fichiers HTML (*.HTML)|*.HTML");
inline const QString ScormPackageFilter = QStringLiteral("Paquets SCORM (*.zip)|*.zip");

// The frame that the four exercise editors share: the menus, the two picture
// buttons, the exercise and page file names, and the open, save, save-as,
// conversion, About and close flows with their messages.
class EditorWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit EditorWindow(const EditorFrameTexts &texts, QWidget *parent = nullptr);
    ~EditorWindow() override;

    QString exerciseFileName() const { return m_exerciseFileName; }
    QString pageFileName() const { return m_pageFileName; }
    // The modern page dialog's file name, remembered apart from the classic one.
    QString modernPageFileName() const { return m_modernPageFileName; }
    // The last page written by the preview.
    QString previewFileName() const { return m_previewFileName; }
    // The last package written by the export for a learning platform.
    QString packageFileName() const { return m_packageFileName; }
    bool isModified() const { return m_modified; }
    QAction *saveAction() const { return m_save; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }

    // The changes of the exercise, one step each. Opening, a new exercise and
    // a restored copy start it empty; the exercise is modified while the stack
    // is away from the state last saved ("*" in the title).
    QUndoStack *undoStack() const { return m_undoStack; }
    // Records a change of the exercise named `text` ("Modifier la ligne 3"):
    // `redo` makes it (at once, unless `done` says it is made already), `undo`
    // takes it back.
    void pushChange(const QString &text, std::function<void()> redo, std::function<void()> undo, bool done = false);
    // Puts the teacher's changes of a text control of the exercise (a QLineEdit
    // or QPlainTextEdit) on the undo stack, named `text`. With `mergeTyping`,
    // typing in it makes one step until the focus leaves it. The control's own
    // undo gives way to the window's.
    void trackTextChanges(QWidget *control, const QString &text, bool mergeTyping);
    // Applies what the teacher typed but did not apply yet (the edit panels),
    // as "Ajouter/Modifier" does; false when a check refused it (the teacher
    // stays on it). Every action that reads or replaces the exercise asks this first.
    virtual bool commitPendingEdits();
    // The edit panels call this when the teacher types there: the recovery
    // copy holds what is typed, applied or not.
    void notePendingTyping();

    // Opens `path` in this editor (after the unsaved-changes question); false
    // when it was not opened. A file of another editor's type is never loaded
    // here: the teacher is offered to open it in its own editor. A file shown
    // although it is not this editor's (not text, or another extension) is not
    // taken as the exercise's file: saving asks for a name.
    bool openExerciseFile(const QString &path);
    // Asks about unsaved changes; true when the editor may drop its exercise.
    bool maybeSave();
    QMenu *recentFilesMenu() const { return m_recentMenu; }
    // Shows the exercise of a recovery copy (`bytes`, its file) as unsaved
    // changes of `fileName` ("" for an exercise never saved).
    void restoreRecoveredWork(const QString &fileName, const QByteArray &bytes);
    // This editor's recovery copy, there while it holds unsaved changes (at
    // most one interval after the first change).
    QString recoveryCopyPath() const { return m_recovery.path(); }

    // False: the exercise as shown is the one saved (the undo stack's clean
    // state); true: it has unsaved changes, even back through undo.
    void setModified(bool modified);

    // A value of the exercise far longer than any exercise holds (a file of
    // megabytes read into one field) would keep Qt's text controls busy for
    // minutes. Such a value is shown cut, read-only, and kept whole: keptText
    // gives it back until the control is given another value. The box's text
    // is set with its signals blocked.
    static constexpr qsizetype LongLineEditText = 32767; // a line edit's own maximum
    static constexpr qsizetype LongText = 1000000;
    static constexpr qsizetype LongTextLine = 10000;
    static constexpr qsizetype ShownOfLongText = 10000;
    void setControlText(QLineEdit *field, const QString &value);
    void setControlText(QPlainTextEdit *box, const QString &value);
    const QString *keptText(const QObject *control) const;
    // The value to store from a field: the kept value of a field shown cut,
    // else `shown` with each line break as one space (a line break would
    // split the value in the exercise file).
    QString oneLineValue(const QObject *control, const QString &shown) const;

public slots:
    // A new, empty exercise (after the unsaved-changes question).
    void newExercise();
    void open();
    bool save();
    bool saveAs();
    void convertToHtml();
    // The same flow for the "moderne" page.
    void convertToModernHtml();
    // Writes the exercise's page as a SCORM package for a learning platform.
    void exportScormPackage();
    void saveOrSaveAs();
    void closeEditor();
    void showAbout();
    // Writes the page to a temporary file and opens it in the default browser.
    void preview();
    void previewModern();
    // Lists what in the exercise would trip a student, changing nothing.
    void showCheckReport();
    // Turns Beta Code into Greek in the text field that has the focus: the
    // selection, or else the whole field when all of it reads as Beta Code.
    // One step of the undo.
    void convertBetaCode();
    // "Annuler" and "Rétablir", after applying the panel's edits.
    void undo();
    void redo();
    // Empties the window's controls (each editor: its grid, panel and fields).
    virtual void clearExercise() {}

signals:
    // The window has been closed (its exercise dropped); it is deleted later.
    void closed();
    // The teacher chose exercise files that the main window opens, each in
    // the editor of its type (this one for a file of its type).
    void openFilesRequested(const QStringList &paths);

protected:
    // Shows the exercise held by the bytes of an exercise file (the reader
    // takes any content).
    virtual void showFileBytes(const QByteArray &bytes) = 0;
    // The exercise as the window shows it: the frame writes its file and its
    // page, and checks it, from this record.
    virtual AnyExercise record() const = 0;
    // Called after a successful open (the grid editors make column 1 current).
    virtual void afterOpen() {}

    // The window's client area, pale yellow with blue frame captions, set as
    // the central widget; the editor gives it its layout. The window opens
    // at the given size in twips (or larger where the layout needs it).
    QWidget *makeClientArea(int widthTwips, int heightTwips);

    QToolButton *m_saveButton = nullptr; // "Enregistrer" picture button
    QToolButton *m_convertButton = nullptr; // "Conversion HTML" picture button

    void closeEvent(QCloseEvent *event) override;
    // The first time: as large as the form, within the screen's free area.
    void showEvent(QShowEvent *event) override;

private:
    friend class TextChangeCommand;
    friend class UndoKeyRouter;
    struct TrackedText {
        QString text;       // the step's name
        bool mergeTyping = false;
        QString recorded;   // the control's text as last recorded
    };
    bool loadFile(const QString &path);
    // After the exercise was shown anew: an empty undo stack.
    void startUndoHistory();
    void showModified(bool modified);
    QString trackedText(const QWidget *control) const;
    void recordTextChange(QWidget *control);
    // Gives a tracked control `value` (an undo or redo), the cursor after the change.
    void applyTrackedText(QWidget *control, const QString &value);
    // Typing after this starts a new step.
    void endTypingStep();
    // True when `path` belongs to another editor (after offering to open it there).
    bool sentToItsEditor(const QString &path);
    void keep(QWidget *control, const QString &value);
    void releaseKept(QWidget *control);
    bool writeExerciseTo(const QString &path);
    void convertPage(PageStyle style);
    void previewPage(PageStyle style);
    void writeRecoveryCopy();

    EditorFrameTexts m_texts;
    QString m_exerciseFileName; // the exercise dialog's file name
    QString m_pageFileName;     // the page dialog's file name
    QString m_modernPageFileName;
    QString m_previewFileName;
    QString m_packageFileName;  // the package dialog's file name
    QHash<const QObject *, QString> m_kept; // whole values of the controls showing them cut
    bool m_modified = false;
    bool m_closing = false;
    bool m_fitted = false;
    QWidget *m_client = nullptr;
    QSize m_clientSize; // the form's size when the window opens
    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QAction *m_save = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QUndoStack *m_undoStack = nullptr;
    QHash<const QObject *, TrackedText> m_tracked;
    QString m_nextStepText; // the name of the next tracked step, which stands alone
    RecoveryCopy m_recovery;
    QTimer m_recoveryTimer; // from the first change to its copy
};

// The overwrite question's text for `path`.
QString overwriteQuestion(const QString &path);
// The question before opening `path`, which does not hold text.
QString notTextQuestion(const QString &path);
// The question before opening, in its own editor, a file of the type `kind`.
QString anotherEditorQuestion(ExerciseKind kind);

} // namespace qv
