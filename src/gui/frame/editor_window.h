#pragma once

#include "core/types/exercise_types.h"
#include "gui/frame/edit_history.h"
#include "gui/frame/file_to_open.h"
#include "gui/frame/frame_texts.h"
#include "gui/frame/grid_row_editor.h"
#include "gui/frame/long_texts.h"
#include "gui/frame/page_actions.h"
#include "gui/recovery.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QUndoStack;

namespace qv {

// The frame that the four exercise editors share: the menus, the two picture
// buttons, the exercise file's name, and the flows of the exercise file (new,
// open, save, save as, close, recent files, the unsaved-changes question,
// the recovery copy). Its parts do the rest: the edit history
// (ui::EditHistory), the pages and the check (ui::PageActions), the values
// too long to show (ui::LongTexts), the grids' rows (ui::GridRowEditor, made
// by the editors that have a grid).
class EditorWindow : public QMainWindow, public ui::ExerciseSource
{
    Q_OBJECT
public:
    explicit EditorWindow(const EditorFrameTexts &texts, QWidget *parent = nullptr);
    ~EditorWindow() override;

    QString exerciseFileName() const override { return m_exerciseFileName; }
    // The page dialogs' file names, the last preview and the last package.
    QString pageFileName() const { return m_pages->pageFileName(); }
    QString modernPageFileName() const { return m_pages->modernPageFileName(); }
    QString previewFileName() const { return m_pages->previewFileName(); }
    QString packageFileName() const { return m_pages->packageFileName(); }
    bool isModified() const { return m_history->isModified(); }
    QAction *saveAction() const { return m_save; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QMenu *recentFilesMenu() const { return m_recentMenu; }
    QMenu *exerciseMenu() const { return m_exerciseMenu; }
    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }
    // "Titre" and "Consigne", above the editor's grid: the exercise's own
    // title and instructions for the students.
    QLineEdit *titleField() const { return m_title; }
    QPlainTextEdit *instructionsField() const { return m_instructions; }

    // The changes of the exercise, one step each (the history's). Opening, a
    // new exercise and a restored copy start it empty.
    QUndoStack *undoStack() const { return m_history->stack(); }

    // Applies what the teacher typed but did not apply yet (the edit panels),
    // as "Ajouter/Modifier" does; false when a check refused it (the teacher
    // stays on it). Every action that reads or replaces the exercise asks this first.
    bool commitPendingEdits() override;
    // The exercise as the window shows it.
    AnyExercise shownExercise() const override { return record(); }
    // The panels call this when the teacher types there: the recovery copy
    // holds what is typed, applied or not.
    void notePendingTyping();

    // Opens the file (after the unsaved-changes question); false when it was
    // not opened. A file of another editor's type is never loaded here: the
    // teacher is offered to open it in its own editor. A file shown although
    // it is not this editor's (not text, or another extension) is not taken
    // as the exercise's file: saving asks for a name.
    bool openFile(FileToOpen file);
    bool openExerciseFile(const QString &path) { return openFile(FileToOpen::at(path)); }
    // Asks about unsaved changes; true when the editor may drop its exercise.
    bool maybeSave();
    // Shows the exercise of a recovery copy (`bytes`, its file) as unsaved
    // changes of `fileName` ("" for an exercise never saved).
    void restoreRecoveredWork(const QString &fileName, const QByteArray &bytes);
    // This editor's recovery copy, there while it holds unsaved changes (at
    // most one interval after the first change).
    QString recoveryCopyPath() const { return m_recovery.path(); }

    // False: the exercise as shown is the one saved; true: it has unsaved
    // changes, even back through undo.
    void setModified(bool modified) { m_history->setModified(modified); }

public slots:
    // A new, empty exercise (after the unsaved-changes question).
    void newExercise();
    void open();
    bool save();
    bool saveAs();
    void saveOrSaveAs();
    void closeEditor();
    void showAbout();
    // "Conversion HTML" and the page button: the modern page.
    void convertToHtml() { m_pages->convert(PageStyle::Modern); }
    // "Page classique (format d'origine)…": the same flow for the classic page.
    void convertToClassicHtml() { m_pages->convert(PageStyle::Classic); }
    // Writes the page to a temporary file and opens it in the default browser.
    void preview() { m_pages->preview(PageStyle::Modern); }
    void previewClassic() { m_pages->preview(PageStyle::Classic); }
    // Writes the exercise's page as a SCORM package for a learning platform.
    void exportScormPackage() { m_pages->exportScormPackage(); }
    // Lists what in the exercise would trip a student, changing nothing.
    void showCheckReport() { m_pages->showCheckReport(); }
    // Turns Beta Code into Greek in the text field that has the focus: the
    // selection, or else the whole field when all of it reads as Beta Code.
    // One step of the undo.
    void convertBetaCode();
    // "Options de la page…": the page options of the exercise in their
    // dialog; a change is one step of the undo.
    void editPageOptions();
    // Empties the window's controls (each editor: its grid, panel and fields).
    virtual void clearExercise() {}

signals:
    // The window has been closed (its exercise dropped); it is deleted later.
    void closed();
    // The teacher chose an exercise file that the main window opens in the
    // editor of its type (this one for a file of its type).
    void openRequested(const qv::FileToOpen &file);

protected:
    // The parts that the editors use for their own controls.
    ui::EditHistory *history() const { return m_history; }
    ui::LongTexts *longTexts() { return &m_longTexts; }
    const ui::LongTexts *longTexts() const { return &m_longTexts; }

    // Shows the exercise (of this editor's type), keeping what the window
    // does not show for record() to give back.
    virtual void showRecord(const AnyExercise &exercise) = 0;
    // The exercise as the window shows it: the frame writes its file and its
    // page, and checks it, from this record.
    virtual AnyExercise record() const = 0;
    // Called after a successful open (the grid editors make column 1 current).
    virtual void afterOpen() {}

    // The window's client area, pale yellow with blue frame captions, set as
    // the central widget; the editor gives it its layout. The window opens
    // at the given size in twips (or larger where the layout needs it).
    QWidget *makeClientArea(int widthTwips, int heightTwips);
    // The "Titre" and "Consigne" fields, made with the client area; each
    // editor puts them at the top of its layout.
    QWidget *exerciseHeader() const { return m_header; }
    // Gives `common` the title and instructions as the header shows them
    // (what the file held, unchanged, where the teacher left them alone),
    // and the page options as last set.
    void applyHeader(ExerciseCommon *common) const;
    // Shows the common part's title and instructions in the header, and
    // keeps its page options for "Options de la page…".
    void showHeader(const ExerciseCommon &common);
    // The grid-and-panel editing of `rows` (the editors with a grid), in this
    // window's history; what is typed in its panel is applied before every
    // action that reads or replaces the exercise.
    ui::GridRowEditor *addRowEditor(ui::ExerciseRowModel *rows, ui::QuestionGrid *grid, const ui::GridRowEditor::Panel &panel);

    QToolButton *m_saveButton = nullptr; // "Enregistrer" picture button
    QToolButton *m_convertButton = nullptr; // "Conversion HTML" picture button

    void closeEvent(QCloseEvent *event) override;
    // The first time: as large as the form, within the screen's free area.
    void showEvent(QShowEvent *event) override;

private:
    // The classic page's items, enabled when it can show the exercise whole.
    void offerClassicPage();
    // This editor's key among the windows' places kept.
    QString placeKey() const;
    void makeFileMenu();
    void makeEditAndGreekMenus();
    void makePictureButtons();
    bool loadFile(FileToOpen file);
    // True when the file belongs to another editor (after offering to open it there).
    bool sentToItsEditor(const FileToOpen &file);
    // Shows the exercise of `bytes` as the one of `fileName` ("" for none),
    // the history started afresh.
    void showExerciseOf(const QByteArray &bytes, const QString &fileName);
    // The exercise of a file's bytes: a Quorvane file of this editor's type,
    // else this type's classic file (whose reader takes any content).
    AnyExercise exerciseOfBytes(const QByteArray &bytes) const;
    bool writeExerciseTo(const QString &path);
    // Writes the exercise to its classic file `path`, or, when that file
    // cannot hold all of it, offers its Quorvane file beside it (the classic
    // file left untouched). False when nothing was written.
    bool writeClassicOrOffer(const QString &path);
    void showModified(bool modified);
    void writeRecoveryCopy();

    EditorFrameTexts m_texts;
    ui::LongTexts m_longTexts;
    ui::EditHistory *m_history;
    ui::PageActions *m_pages;
    QList<ui::GridRowEditor *> m_rowEditors;
    QString m_exerciseFileName; // the exercise dialog's file name
    bool m_closing = false;
    bool m_fitted = false;
    QWidget *m_client = nullptr;
    QWidget *m_header = nullptr;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_instructions = nullptr;
    ExerciseCommon m_shownCommon; // as the exercise shown held them
    PageOptions m_options;        // as the exercise holds them now
    QSize m_clientSize; // the form's size when the window opens
    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_exerciseMenu = nullptr;
    QAction *m_save = nullptr;
    QAction *m_classicPage = nullptr;
    QAction *m_classicPreview = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    RecoveryCopy m_recovery;
    QTimer m_recoveryTimer; // from the first change to its copy
};

} // namespace qv
