#pragma once

#include "core/lesson/lesson_file.h"
#include "core/types/exercise_types.h"
#include "gui/recovery.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

class QAction;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QUndoStack;

namespace qv {

struct FileToOpen;

namespace ui {
class LessonExerciseModel;
}

// "Séance": the window of a lesson file. The lesson's title, its
// introduction and its exercises (each the path of an exercise file relative
// to the lesson file, in the lesson's order): added through the open dialog,
// removed, moved by drag or Alt+Up/Alt+Down, opened in their editor. Every
// change is one step of the undo; the file is written whole by the one
// checked writer. "Publier la séance" writes the lesson's page,
// "Paquet SCORM de la séance…" its package.
class LessonWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit LessonWindow(QWidget *parent = nullptr);
    ~LessonWindow() override;

    QString lessonFileName() const { return m_fileName; }
    // The lesson as the window shows it.
    Lesson lesson() const;
    bool isModified() const;
    QUndoStack *undoStack() const { return m_undo; }
    ui::LessonExerciseModel *exercises() const { return m_model; }
    QListView *exerciseList() const { return m_list; }
    QLineEdit *titleField() const { return m_title; }
    QPlainTextEdit *introductionField() const { return m_introduction; }
    // The last page and package written.
    QString pageFileName() const { return m_pageFileName; }
    QString packageFileName() const { return m_packageFileName; }

    // Opens the lesson file (after the unsaved-changes question); false when
    // it was not opened.
    bool openLessonFile(const QString &path);
    // Asks about unsaved changes; true when the window may drop its lesson.
    bool maybeSave();
    // Shows the lesson of a recovery copy (`bytes`, its file) as unsaved
    // changes of `fileName` ("" for a lesson never saved); false (said) when
    // the copy holds no lesson.
    bool restoreRecoveredWork(const QString &fileName, const QByteArray &bytes);
    // The window's recovery copy, there while it holds unsaved changes (at
    // most one interval after the first change).
    QString recoveryCopyPath() const { return m_recovery.path(); }

public slots:
    void newLesson();
    void open();
    bool save();
    bool saveAs();
    // Asks for exercise files and adds them after the current one (at the
    // end when none is current).
    void addExercises();
    void removeExercise();
    void moveUp();
    void moveDown();
    void openExercise();
    // Writes the lesson's page (beside the lesson by default) and says where.
    void publish();
    // Writes the lesson as one SCORM package, each exercise a SCO.
    void exportScormPackage();

signals:
    void closed();
    // An exercise of the lesson, to open in the editor of its type.
    void openRequested(const qv::FileToOpen &file);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class LessonEditCommand;
    // Shows `lesson` (the undo's steps), the row `current` made current.
    void showState(const Lesson &lesson, int current);
    // One step of the undo from the lesson shown to `after`; `merge` joins
    // successive steps of the same kind (typing in one field).
    void change(const Lesson &after, int current, const QString &text, int merge = -1);
    void showLesson(const Lesson &lesson, const QString &fileName);
    // Writes `lesson` to `path`, which becomes the lesson's file.
    bool writeTo(const QString &path, const Lesson &lesson);
    // The exercises of the lesson shown, read; false (said) when one cannot be.
    bool readExercises(QList<AnyExercise> *exercises, QStringList *paths);
    // A file to write, asked with `filter` from `current`, with the question
    // about replacing it; "" when the teacher said no.
    QString fileToWrite(const QString &filter, const QString &current);
    void updateTitle();
    int currentRow() const;
    // After each change: the copy one interval later; none once saved or undone.
    void noteChange();
    void writeRecoveryCopy();

    ui::LessonExerciseModel *m_model;
    QUndoStack *m_undo;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_introduction = nullptr;
    QListView *m_list = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QString m_fileName;
    QString m_pageFileName;
    QString m_packageFileName;
    QString m_shownTitle;        // as the fields show them, applied to the undo
    QString m_shownIntroduction;
    QJsonObject m_unknownKeys; // what a later version wrote, kept
    bool m_showing = false;
    RecoveryCopy m_recovery;
    QTimer m_recoveryTimer; // from the first change to its copy
};

} // namespace qv
