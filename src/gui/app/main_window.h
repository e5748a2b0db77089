#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <map>

namespace qv {

class EditorWindow;
class LessonWindow;
struct FileToOpen;
enum class ExerciseKind : std::size_t;

// menu01: the main window, from which the editors and the About window are
// opened and the program is ended. It hides while an editor is open and comes
// back when the last editor closes.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // The open editor of this kind, if any.
    EditorWindow *editor(ExerciseKind kind) const;
    // Opens (or raises) the editor of this kind; none for a kind without an
    // editor yet (it says so).
    EditorWindow *openEditor(ExerciseKind kind);
    // Opens each exercise file in the editor of its type (a file of the type of
    // an open editor goes into that editor, after its unsaved-changes
    // question); returns how many opened. The main window stays hidden while
    // an editor is open, and shows when none is.
    int openFiles(const QStringList &paths);
    // Opens the file in the editor of its type; false when it was not opened.
    bool openFile(const FileToOpen &file);
    // The lesson window, if open.
    LessonWindow *lessonWindow() const;
    // Opens (or raises) the lesson window.
    LessonWindow *openLessonWindow();
    // Opens the lesson file in the lesson window; false when it was not opened.
    bool openLesson(const QString &path);
    // Offers to restore, one by one, the unsaved changes that editors ended
    // without saving (a crash, a power cut) left as recovery copies:
    // "Restaurer" (the default) opens each in its editor as unsaved changes of
    // its file (a lesson's in the lesson's window), "Plus tard" (Escape) keeps
    // the copy for the next start,
    // "Supprimer la copie" deletes it. Returns how many were restored.
    int offerRecoveredWork();

public slots:
    // "Ouvrir…": one dialog for every type, each file in the editor of its
    // type, a lesson in the lesson window.
    void openFromDialog();
    // "Ouvrir une séance…".
    void openLessonFromDialog();
    void showAbout();
    void quit();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Each time the window shows (at the start, back after the last editor),
    // it lies wholly inside the free area of its screen.
    void showEvent(QShowEvent *event) override;

private:
    void editorClosed(EditorWindow *window);
    // Shows the main window when neither an editor nor the lesson is open.
    void showWhenAlone();
    // Says that `path` is not an exercise file.
    void refuseUnknownFile(const QString &path);
    std::map<int, QPointer<EditorWindow>> m_editors;
    QPointer<LessonWindow> m_lesson;
};

} // namespace qv
