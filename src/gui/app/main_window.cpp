/*
 * Provides the program's home window: a menu bar and a grid with one picture and name per editor
 * type from editorList. It keeps at most one EditorWindow per exercise kind in m_editors and at
 * most one LessonWindow in m_lesson, and hides itself while any of them is open. showWhenAlone
 * brings it back when the last one closes. All ways of opening a file, including menus, recent
 * files, drag and drop, the command line and requests from editors or the lesson window, go
 * through openFiles or openFile. These pick the lesson window or the editor of the file's kind,
 * and report any file that neither can take.
 */
#include "gui/app/main_window.h"

#include "core/lesson/lesson_file.h"
#include "core/text/file_io.h"
#include "core/types/exercise_types.h"
#include "gui/about_window.h"
#include "gui/app_context.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"
#include "core/types/quorvane_file.h"
#include "gui/frame/file_to_open.h"
#include "gui/frame/frame_texts.h"
#include "gui/lesson/lesson_window.h"
#include "gui/recovery.h"
#include "gui/widgets/clickable_label.h"
#include "gui/dialog_service.h"
#include "gui/recent_files.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/hourglass.h"
#include "gui/widgets/screen_fit.h"
#include "gui/preferences_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

using ui::times;

using ui::Hourglass;

// True for a lesson file, by its name or, whatever its name, by its content.
bool isLessonFile(const QString &path)
{
    // The name check comes first so no reading is needed. A file with any other name is read whole
    // and judged by its content. A file that cannot be read is not a lesson.
    if (isLessonFileName(path))
        return true;
    QByteArray bytes;
    return text::readFileBytes(path, &bytes, nullptr) && looksLikeLessonFile(bytes);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Quorvane - Exercices"));
    setAcceptDrops(true);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("fichier"));
    QAction *open = file->addAction(QStringLiteral("&Ouvrir…"));
    open->setObjectName(QStringLiteral("ouvrir"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::openFromDialog);
    QMenu *recent = file->addMenu(QStringLiteral("Fichiers &récents"));
    recent->setObjectName(QStringLiteral("recents"));
    ui::attachRecentFilesMenu(recent, this, [this](const QString &path) { openFiles({path}); });
    file->addSeparator();
    QAction *preferences = file->addAction(QStringLiteral("&Préférences…"));
    preferences->setObjectName(QStringLiteral("preferences"));
    connect(preferences, &QAction::triggered, this, [this] { ui::editPreferences(this); });
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("&Quitter"));
    quit->setObjectName(QStringLiteral("Quitter"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &MainWindow::quit);

    QMenu *exercises = menuBar()->addMenu(QStringLiteral("&Exercices"));
    exercises->setObjectName(QStringLiteral("Exercices"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    central->setStyleSheet(QStringLiteral("#central, #editorsFrame { background:#FFFFC0; }"));
    auto *layout = new QVBoxLayout(central);

    // The banner: the title over its shadow, two pixels down and right.
    auto *banner = new QWidget(central);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setMinimumHeight(56);
    banner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    banner->setStyleSheet(QStringLiteral("background:#8080FF;"));
    auto *bannerLayout = new QGridLayout(banner);
    bannerLayout->setContentsMargins(4, 4, 4, 4);
    // The shadow is created first and the title second in the same grid cell, so the title is
    // drawn above its shadow.
    for (const bool shadow : {true, false}) {
        auto *l = new QLabel(QStringLiteral("Quorvane - Exercices"), banner);
        l->setObjectName(shadow ? QStringLiteral("bannerShadow") : QStringLiteral("bannerTitle"));
        l->setFont(times(24, true));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(shadow ? QStringLiteral("color:#404080;") : QStringLiteral("color:#000040;"));
        // Both the same size, the shadow's text moved by its margins.
        l->setContentsMargins(shadow ? 2 : 0, shadow ? 2 : 0, shadow ? 0 : 2, shadow ? 0 : 2);
        bannerLayout->addWidget(l, 0, 0);
    }
    layout->addWidget(banner);

    auto *frame = new QFrame(central);
    frame->setObjectName(QStringLiteral("editorsFrame"));
    // Each picture over its name, in the middle of the window: up to four in
    // a row, more in two rows (a narrow screen takes three across).
    auto *grid = new QGridLayout(frame);
    const int editors = int(editorList().size());
    // Example: 7 editors give perRow (7+1)/2 = 4 and rows (7+3)/4 = 2. Four or fewer stay on one
    // row. The std::max keeps the division away from zero.
    const int perRow = editors <= 4 ? editors : (editors + 1) / 2;
    const int rows = (editors + perRow - 1) / std::max(1, perRow);
    grid->setRowStretch(0, 1);
    // Every editor takes two grid rows, its picture at 1+2k and its name at 2+2k. The stretch rows
    // 0 and 1+2*rows, above and below that block, centre it vertically.
    grid->setRowStretch(1 + 2 * rows, 1);
    grid->setVerticalSpacing(12);
    int place = 0;
    for (const EditorEntry &entry : editorList()) {
        // Example: place 5 with perRow 4 lands at row 3, column 1.
        const int row = 1 + 2 * (place / perRow);
        const int column = place % perRow;
        const QString label = typeInfo(entry.kind).displayName.toString();
        QAction *item = exercises->addAction(QString::fromUtf8(entry.itemCaption));
        item->setObjectName(QString::fromLatin1(entry.itemName));
        const ExerciseKind kind = entry.kind;
        connect(item, &QAction::triggered, this, [this, kind] { openEditor(kind); });

        auto *image = new ui::ClickableLabel(frame);
        image->setObjectName(QString::fromLatin1(entry.imageName));
        image->setPixmap(picture(QString::fromLatin1(entry.pictureName)).pixmap(96, 96));
        image->setToolTip(label);
        image->setAlignment(Qt::AlignCenter);
        image->setCursor(Qt::PointingHandCursor);
        auto *text = new ui::ClickableLabel(label, frame);
        text->setObjectName(QString::fromLatin1(entry.labelName));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color:#0000C0;"));
        text->setFont(times(12, true));
        text->setCursor(Qt::PointingHandCursor);
        // Picture, name and menu item all trigger the same action, so every route reaches
        // openEditor(kind).
        connect(image, &ui::ClickableLabel::clicked, item, &QAction::trigger);
        connect(text, &ui::ClickableLabel::clicked, item, &QAction::trigger);
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Each name is at least as wide as that sample text plus 8 pixels, so the grid's columns
        // do not squeeze it narrower.
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("marché des mots")) + 8);
        grid->addWidget(image, row, column, Qt::AlignHCenter | Qt::AlignBottom);
        // The name fills its column, so that the grid gives it the height its lines need at the column's width.
        grid->addWidget(text, row + 1, column);
        grid->setColumnStretch(column, 1);
        ++place;
    }
    layout->addWidget(frame, 1);
    setCentralWidget(central);

    QMenu *lesson = menuBar()->addMenu(QStringLiteral("&Séance"));
    lesson->setObjectName(QStringLiteral("seance"));
    QAction *newLesson = lesson->addAction(QStringLiteral("&Nouvelle séance"));
    newLesson->setObjectName(QStringLiteral("nouvelleSeance"));
    connect(newLesson, &QAction::triggered, this, [this] { openLessonWindow()->newLesson(); });
    QAction *openLesson = lesson->addAction(QStringLiteral("&Ouvrir une séance…"));
    openLesson->setObjectName(QStringLiteral("ouvrirSeance"));
    connect(openLesson, &QAction::triggered, this, &MainWindow::openLessonFromDialog);
    QMenu *recentLessons = lesson->addMenu(QStringLiteral("Fichiers &récents"));
    recentLessons->setObjectName(QStringLiteral("recentsSeance"));
    ui::attachRecentFilesMenu(recentLessons, this, [this](const QString &path) { openFiles({path}); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("aide"));
    QAction *about = help->addAction(QStringLiteral("À &propos de..."));
    about->setObjectName(QStringLiteral("about"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);

    resize(640, 360);
}

EditorWindow *MainWindow::editor(ExerciseKind kind) const
{
    const auto it = m_editors.find(int(kind));
    // Null both when no entry exists and when the entry's window pointer is already null.
    return it == m_editors.end() ? nullptr : it->second.data();
}

EditorWindow *MainWindow::openEditor(ExerciseKind kind)
{
    if (EditorWindow *open = editor(kind)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    // A kind with no editor gets a message naming its type and returns null. The callers, openFile
    // and offerRecoveredWork, treat null as "not opened".
    if (!hasEditor(kind)) {
        ui::dialogs().information(this, QStringLiteral("«\u00a0%1\u00a0» n'a pas encore d'éditeur\u00a0: sa page se fait avec "
                                                       "«\u00a0quorvane-convert html\u00a0».")
                                            .arg(typeInfo(kind).displayName));
        return nullptr;
    }
    Hourglass hourglass;
    EditorWindow *window = editorEntry(kind).make();
    m_editors[int(kind)] = window;
    // Direct: the closing editor leaves the list at once, so that a file opened
    // right after goes into a new editor and not into the one being deleted.
    connect(window, &EditorWindow::closed, this, [this, window] { editorClosed(window); });
    connect(window, &EditorWindow::openRequested, this, &MainWindow::openFile);
    window->show();
    // The main window stays hidden while an editor is open; showWhenAlone shows it again.
    hide();
    return window;
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Only shows that the program asks for are moved onto the screen; shows that come from the
    // window system are left as they are.
    if (!event->spontaneous())
        ui::keepOnScreen(this);
    QMainWindow::showEvent(event);
}

void MainWindow::editorClosed(EditorWindow *window)
{
    // Also drops any entry whose window pointer has already become null.
    std::erase_if(m_editors, [window](const auto &entry) { return !entry.second || entry.second == window; });
    showWhenAlone();
}

void MainWindow::showWhenAlone()
{
    if (m_editors.empty() && !m_lesson)
        show();
}

LessonWindow *MainWindow::lessonWindow() const
{
    return m_lesson;
}

// One lesson window at most: a second request only brings the existing one to the front.
LessonWindow *MainWindow::openLessonWindow()
{
    if (!m_lesson) {
        m_lesson = new LessonWindow;
        LessonWindow *window = m_lesson;
        connect(window, &LessonWindow::closed, this, [this, window] {
            // The check leaves m_lesson alone if it already names a newer window by the time an
            // older window's closed signal arrives.
            if (m_lesson == window)
                m_lesson = nullptr;
            showWhenAlone();
        });
        connect(window, &LessonWindow::openRequested, this, &MainWindow::openFile);
    }
    m_lesson->show();
    m_lesson->raise();
    m_lesson->activateWindow();
    hide();
    return m_lesson;
}

bool MainWindow::openLesson(const QString &path)
{
    const bool wasOpen = m_lesson != nullptr;
    LessonWindow *window = openLessonWindow();
    if (window->openLessonFile(path))
        return true;
    // A window that was already open is kept. A window created for this file is closed unless the
    // teacher already changed something in it.
    if (!wasOpen && !window->isModified())
        window->close(); // opened for this file alone, which could not be read
    return false;
}

void MainWindow::openLessonFromDialog()
{
    const QString path = ui::dialogs().openFileName(this, lessonFileFilter(), QString());
    if (!path.isEmpty())
        openLesson(path);
}

int MainWindow::openFiles(const QStringList &paths)
{
    int opened = 0;
    for (const QString &path : paths) {
        // A name given on the command line is relative to the folder the program started in.
        const FileToOpen file = FileToOpen::at(path);
        // Routing order: a recognised exercise kind goes to its editor. Otherwise a lesson file,
        // found by name or content, goes to the lesson window. Next, FileToOpen's own refusal is
        // shown, and last, the generic "not an exercise file" message.
        if (!file.kind && isLessonFile(path)) {
            if (openLesson(path))
                ++opened;
        } else if (!file.kind && !file.refusal.isEmpty())
            ui::dialogs().information(this, QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: %2").arg(path, file.refusal));
        else if (!file.kind)
            refuseUnknownFile(path); // named as the teacher gave it
        else if (openFile(file))
            ++opened;
    }
    // Only successful opens are counted. Example: an openable lesson and an unknown file return 1
    // after one message. If nothing opened, the main window reappears.
    showWhenAlone();
    return opened;
}

void MainWindow::refuseUnknownFile(const QString &path)
{
    ui::dialogs().information(this, QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: %2")
                                        .arg(path, QStringLiteral("ce n'est pas un fichier d'exercice (%1)").arg(extensionList())));
}

bool MainWindow::openFile(const FileToOpen &file)
{
    if (!file.kind) {
        if (file.refusal.isEmpty())
            refuseUnknownFile(file.path);
        else
            ui::dialogs().information(this, QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: %2").arg(file.path, file.refusal));
        return false;
    }
    const bool wasOpen = editor(*file.kind) != nullptr;
    EditorWindow *window = openEditor(*file.kind);
    if (!window)
        return false;
    // An editor already open for this kind keeps its window even when this file fails.
    if (window->openFile(file))
        return true;
    if (!wasOpen && !window->isModified())
        window->close(); // opened for this file alone, which could not be read
    return false;
}

void MainWindow::openFromDialog()
{
    // The exercise filters and the lesson filter are joined into one list for the dialog.
    const QStringList paths = ui::dialogs().openFileNames(this, exerciseOpenFilter() + u'|' + lessonFileFilter(), QString());
    if (!paths.isEmpty())
        openFiles(paths);
}

int MainWindow::offerRecoveredWork()
{
    int restored = 0;
    for (const RecoveredWork &work : orphanedRecoveryCopies()) {
        // Later is the default answer, so dismissing the question keeps the copy.
        const auto answer = RecoveryAnswer(ui::dialogs().choose(this, QString(), recoveryQuestion(work), recoveryButtons(),
                                                                int(RecoveryAnswer::Later)));
        if (answer == RecoveryAnswer::Delete)
            QFile::remove(work.copyPath);
        if (answer != RecoveryAnswer::Restore)
            continue; // kept for the next start unless deleted
        if (work.lesson) {
            // The lesson's window already holding changes asks about them first.
            LessonWindow *window = openLessonWindow();
            // The copy is removed only when the lesson window's own changes are settled and the
            // restore succeeds.
            if (!window->maybeSave() || !window->restoreRecoveredWork(work.fileName, work.bytes))
                continue;
            QFile::remove(work.copyPath);
            ++restored;
            continue;
        }
        EditorWindow *window = openEditor(work.kind);
        // An editor of that type already holding changes asks about them first;
        // Cancel keeps the copy for the next start.
        if (!window || !window->maybeSave())
            continue;
        // Once maybeSave has agreed, the copy is deleted right after its bytes are handed to the
        // editor.
        window->restoreRecoveredWork(work.fileName, work.bytes);
        QFile::remove(work.copyPath);
        ++restored;
    }
    return restored;
}

void MainWindow::showAbout()
{
    Hourglass hourglass;
    AboutWindow::showAbout();
}

void MainWindow::quit()
{
    QApplication::quit();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Accepted as soon as any one local file has an exercise, Quorvane or lesson name. Content
        // is not read here.
        if (url.isLocalFile() && (kindFromFileName(url.toLocalFile()) || isQuorvaneFileName(url.toLocalFile())
                                  || isLessonFileName(url.toLocalFile()))) {
            event->acceptProposedAction();
            return;
        }
    }
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    // Every local file is kept, recognised or not, so openFiles can report the ones it cannot
    // open.
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    // Opened once the drop is over: the file manager that started the drag
    // does not wait on the questions and messages that opening may show.
    QMetaObject::invokeMethod(this, [this, paths] { openFiles(paths); }, Qt::QueuedConnection);
}

} // namespace qv
