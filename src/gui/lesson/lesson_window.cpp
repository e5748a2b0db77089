/*
 * Edits a lesson: its title, its introduction and the ordered list of exercise paths, each named
 * from the lesson file's folder. Every change, whether typed, clicked or dragged, is built as a
 * whole new Lesson from what is shown. It is pushed as a LessonEditCommand, whose redo and undo
 * each put one whole lesson back on screen through showState; the undo stack's clean state is what
 * "modified" means. While the lesson is modified, a single-shot timer writes a recovery copy,
 * which goes once the lesson is clean again or the window closes. Publishing and the SCORM export
 * first read every exercise file and refuse to write over the lesson or any of those files.
 */
#include "gui/lesson/lesson_window.h"

#include "core/lesson/lesson_page.h"
#include "core/scorm/scorm_package.h"
#include "core/scorm/scorm_pages.h"
#include "core/text/file_io.h"
#include "core/types/exercise_files.h"
#include "gui/app_context.h"
#include "gui/dialog_service.h"
#include "gui/frame/file_to_open.h"
#include "gui/frame/frame_texts.h"
#include "gui/recent_files.h"
#include "gui/widgets/hourglass.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/lesson/lesson_exercise_model.h"

namespace qv {

namespace {

// Undo ids for commands that merge, so that consecutive keystrokes in the title, or in the
// introduction, become one undo step.
enum Merge { TitleTyping = 1, IntroductionTyping };

// Only the last suffix is replaced: "/a/b/cours.x" with ".html" gives "/a/b/cours.html".
QString sameFolderName(const QString &lessonPath, const QString &suffix)
{
    const QFileInfo lesson(lessonPath);
    return lesson.dir().filePath(lesson.completeBaseName() + suffix);
}

} // namespace

// One change of the lesson: the lesson before and after it, whole.
class LessonEditCommand : public QUndoCommand
{
public:
    LessonEditCommand(LessonWindow *window, Lesson before, int beforeRow, Lesson after, int afterRow,
                      const QString &text, int merge)
        : QUndoCommand(text)
        , m_window(window)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_beforeRow(beforeRow)
        , m_afterRow(afterRow)
        , m_merge(merge)
    {
    }
    // Both directions go through showState, which sets the fields and the list with m_showing
    // raised, so neither pushes a command of its own.
    void undo() override { m_window->showState(m_before, m_beforeRow); }
    void redo() override { m_window->showState(m_after, m_afterRow); }
    // QUndoStack asks mergeWith only of a command whose id equals this one's, so the cast below
    // meets another LessonEditCommand.
    int id() const override { return m_merge; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // The merged step keeps its own "before" and takes the later "after", so one undo takes
        // back the whole run of typing.
        const auto *next = static_cast<const LessonEditCommand *>(other);
        m_after = next->m_after;
        m_afterRow = next->m_afterRow;
        return true;
    }

private:
    LessonWindow *m_window;
    Lesson m_before;
    Lesson m_after;
    int m_beforeRow;
    int m_afterRow;
    int m_merge;
};

// The history is a child, cleared as the window's base goes: by then the
// window is no longer one to tell of it.
LessonWindow::~LessonWindow()
{
    disconnect(m_undo, nullptr, this, nullptr);
}

LessonWindow::LessonWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_model(new ui::LessonExerciseModel(this))
    , m_undo(new QUndoStack(this))
{
    setObjectName(QStringLiteral("lessonWindow"));
    // Once a close is accepted, the window is deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(picture(QStringLiteral("lesson")));

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("fichier"));
    // The `auto slot` parameter lets one helper connect both LessonWindow's slots and
    // QWidget::close.
    const auto addItem = [this](QMenu *menu, const QString &name, const QString &caption, auto slot,
                                  const QKeySequence &keys = {}) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addItem(file, QStringLiteral("nouvelleSeance"), QStringLiteral("&Nouvelle séance"), &LessonWindow::newLesson,
              QKeySequence::New);
    addItem(file, QStringLiteral("ouvrir"), QStringLiteral("&Ouvrir…"), &LessonWindow::open, QKeySequence::Open);
    QMenu *recent = file->addMenu(QStringLiteral("Fichiers &récents"));
    recent->setObjectName(QStringLiteral("recents"));
    // A recent file may be a lesson or an exercise. A lesson opens here, asking first about
    // unsaved changes; anything else is handed on through openRequested.
    ui::attachRecentFilesMenu(recent, this, [this](const QString &path) {
        if (isLessonFileName(path))
            openLessonFile(path);
        else
            emit openRequested(FileToOpen::at(path));
    });
    addItem(file, QStringLiteral("enregistrer"), QStringLiteral("&Enregistrer"), &LessonWindow::save,
              QKeySequence::Save);
    addItem(file, QStringLiteral("enregistrerSous"), QStringLiteral("Enregistrer &sous…"), &LessonWindow::saveAs,
              QKeySequence::SaveAs);
    file->addSeparator();
    addItem(file, QStringLiteral("publier"), QStringLiteral("&Publier la séance"), &LessonWindow::publish,
            QKeySequence(Qt::Key_F5));
    addItem(file, QStringLiteral("paquetScorm"), QStringLiteral("Paquet SCORM de la séance…"),
              &LessonWindow::exportScormPackage);
    file->addSeparator();
    addItem(file, QStringLiteral("fermer"), QStringLiteral("&Fermer"), &QWidget::close, QKeySequence::Close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("É&dition"));
    edit->setObjectName(QStringLiteral("edition"));
    // These actions follow the stack: they are enabled only when there is a step to take back or
    // redo.
    m_undoAction = m_undo->createUndoAction(this, QStringLiteral("&Annuler"));
    m_undoAction->setObjectName(QStringLiteral("annuler"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = m_undo->createRedoAction(this, QStringLiteral("&Rétablir"));
    m_redoAction->setObjectName(QStringLiteral("retablir"));
    m_redoAction->setShortcut(QKeySequence::Redo);
    edit->addAction(m_undoAction);
    edit->addAction(m_redoAction);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *form = new QFormLayout;
    m_title = new QLineEdit(central);
    m_title->setObjectName(QStringLiteral("titre"));
    m_title->setAccessibleName(QStringLiteral("Titre"));
    form->addRow(QStringLiteral("&Titre\u00a0:"), m_title);
    m_introduction = new QPlainTextEdit(central);
    m_introduction->setObjectName(QStringLiteral("introduction"));
    m_introduction->setAccessibleName(QStringLiteral("Introduction"));
    m_introduction->setTabChangesFocus(true);
    // At most six lines high, so the exercise list (stretch 1 below) gets the window's spare
    // height.
    m_introduction->setMaximumHeight(m_introduction->fontMetrics().lineSpacing() * 6);
    form->addRow(QStringLiteral("&Introduction\u00a0:"), m_introduction);
    layout->addLayout(form);

    auto *listLabel = new QLabel(QStringLiteral("E&xercices, dans l'ordre de la séance\u00a0:"), central);
    layout->addWidget(listLabel);
    m_list = new QListView(central);
    m_list->setObjectName(QStringLiteral("exercices"));
    m_list->setAccessibleName(QStringLiteral("Exercices"));
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Drops reach the model's dropMimeData, which only asks for the move, so the view never moves
    // a row by itself.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDropIndicatorShown(true);
    listLabel->setBuddy(m_list);
    layout->addWidget(m_list, 1);
    // Activating a row opens it, like the button below; openExercise ignores the index and uses
    // the current row.
    connect(m_list, &QListView::activated, this, &LessonWindow::openExercise);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [this, central, buttons](const QString &name, const QString &caption, auto slot) {
        auto *button = new QPushButton(caption, central);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("ajouter"), QStringLiteral("&Ajouter des exercices…"), &LessonWindow::addExercises);
    addButton(QStringLiteral("retirer"), QStringLiteral("&Retirer"), &LessonWindow::removeExercise);
    addButton(QStringLiteral("monter"), QStringLiteral("&Monter"), &LessonWindow::moveUp)
        ->setToolTip(QStringLiteral("Alt+Haut"));
    addButton(QStringLiteral("descendre"), QStringLiteral("D&escendre"), &LessonWindow::moveDown)
        ->setToolTip(QStringLiteral("Alt+Bas"));
    addButton(QStringLiteral("ouvrirExercice"), QStringLiteral("Ou&vrir dans son éditeur"), &LessonWindow::openExercise);
    layout->addLayout(buttons);
    // What the window is for, in sight: the lesson's page.
    auto *publishRow = new QHBoxLayout;
    publishRow->addStretch(1);
    auto *publishButton = new QPushButton(QStringLiteral("&Publier la séance"), central);
    publishButton->setObjectName(QStringLiteral("publierBouton"));
    publishButton->setToolTip(QStringLiteral("F5"));
    connect(publishButton, &QPushButton::clicked, this, &LessonWindow::publish);
    publishRow->addWidget(publishButton);
    layout->addLayout(publishRow);
    setCentralWidget(central);

    // Alt+Up and Alt+Down move the current exercise wherever the focus is in the window.
    for (const auto &[keys, slot] : {std::pair{QKeySequence(Qt::ALT | Qt::Key_Up), &LessonWindow::moveUp},
                                     std::pair{QKeySequence(Qt::ALT | Qt::Key_Down), &LessonWindow::moveDown}}) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    }

    // Every move, whether from a drag, the buttons or the keys, ends here. It becomes one undo
    // step that also makes the moved row current; QList::move uses the same from/to meaning as
    // moveEntry.
    connect(m_model, &ui::LessonExerciseModel::moveRequested, this, [this](int from, int to) {
        Lesson after = lesson();
        after.exercises.move(from, to);
        change(after, to, QStringLiteral("Déplacer l'exercice"));
    });
    // textEdited fires only for the user's typing, not for setText in showState, so this needs no
    // m_showing guard.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        Lesson after = lesson();
        after.title = text;
        change(after, currentRow(), QStringLiteral("Titre"), TitleTyping);
    });
    // textChanged also fires for setPlainText, so m_showing keeps an undo or redo from pushing a
    // new command.
    connect(m_introduction, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        Lesson after = lesson();
        after.introduction = m_introduction->toPlainText();
        change(after, currentRow(), QStringLiteral("Introduction"), IntroductionTyping);
    });
    // cleanChanged updates the star in the title. Both stack signals reach noteChange, so the
    // timer starts with the first change and the copy goes when an undo returns to the saved
    // state.
    connect(m_undo, &QUndoStack::cleanChanged, this, &LessonWindow::updateTitle);
    connect(m_undo, &QUndoStack::indexChanged, this, &LessonWindow::noteChange);
    connect(m_undo, &QUndoStack::cleanChanged, this, &LessonWindow::noteChange);
    // It is single-shot and restarted only when idle, so steady typing does not keep postponing
    // the copy.
    m_recoveryTimer.setSingleShot(true);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &LessonWindow::writeRecoveryCopy);
    // The window starts with a new, unnamed, empty lesson and an empty history.
    showLesson(Lesson(), QString());
    resize(640, 480);
}

// The title and introduction come from the remembered values, not from the widgets. When a field's
// signal fires, the widget already holds the new text, and change() needs the old one as its
// "before". m_unknownKeys is carried through untouched.
Lesson LessonWindow::lesson() const
{
    Lesson shown;
    shown.title = m_shownTitle;
    shown.introduction = m_shownIntroduction;
    shown.exercises = m_model->entries();
    shown.unknownKeys = m_unknownKeys;
    return shown;
}

bool LessonWindow::isModified() const
{
    return !m_undo->isClean();
}

int LessonWindow::currentRow() const
{
    // -1 when no row is current, as in an empty list or just after a reset.
    return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
}

void LessonWindow::showState(const Lesson &lesson, int current)
{
    // Raised for all the updates, so the introduction's textChanged ignores them.
    m_showing = true;
    m_shownTitle = lesson.title;
    m_shownIntroduction = lesson.introduction;
    // Each field is set only when it differs. Pushing a command runs its redo at once, and while
    // the user types, the field already holds that text; setting it again would reset the cursor.
    if (m_title->text() != lesson.title)
        m_title->setText(lesson.title);
    if (m_introduction->toPlainText() != lesson.introduction)
        m_introduction->setPlainText(lesson.introduction);
    m_model->setEntries(lesson.exercises);
    m_unknownKeys = lesson.unknownKeys;
    // A row out of range leaves the current index as it was, which is none after setEntries has
    // reset the model.
    if (current >= 0 && current < m_model->rowCount())
        m_list->setCurrentIndex(m_model->index(current));
    m_showing = false;
}

void LessonWindow::change(const Lesson &after, int current, const QString &text, int merge)
{
    const Lesson before = lesson();
    // Typing in a field shows already: the "before" is the lesson last shown.
    m_undo->push(new LessonEditCommand(this, before, currentRow(), after, current, text, merge));
}

void LessonWindow::showLesson(const Lesson &lesson, const QString &fileName)
{
    m_fileName = fileName;
    // The first exercise is made current, or no row when there are none.
    showState(lesson, lesson.exercises.isEmpty() ? -1 : 0);
    // Old steps hold the previous lesson, so they go, and what is now shown becomes the unmodified
    // state.
    m_undo->clear();
    m_undo->setClean();
    updateTitle();
}

void LessonWindow::updateTitle()
{
    const QString name = m_fileName.isEmpty() ? QStringLiteral("Nouvelle séance") : QFileInfo(m_fileName).fileName();
    // For example "Séance - cours.x *" while modified.
    setWindowTitle(QStringLiteral("Séance - %1%2").arg(name, isModified() ? QStringLiteral(" *") : QString()));
}

void LessonWindow::noteChange()
{
    // Back at the saved state: the pending copy and any written copy go. Otherwise the timer
    // starts, unless it is already running.
    if (!isModified()) {
        m_recoveryTimer.stop();
        m_recovery.remove();
    } else if (!m_recoveryTimer.isActive()) {
        m_recoveryTimer.start(recoveryInterval());
    }
}

void LessonWindow::writeRecoveryCopy()
{
    // When nothing differs from the saved file there is nothing to keep, and an old copy goes.
    if (!isModified()) {
        m_recovery.remove();
        return;
    }
    // Said where the teacher sees it, without a box every interval, until a
    // copy succeeds; the old copy, if any, stays as it was.
    static const QString failed = QStringLiteral("Copie de secours impossible\u00a0: ");
    QString reason;
    if (!m_recovery.writeLesson(m_fileName, lessonFileBytes(lesson()), &reason))
        statusBar()->showMessage(failed + reason);
    else if (statusBar()->currentMessage().startsWith(failed))
        statusBar()->clearMessage();
}

bool LessonWindow::restoreRecoveredWork(const QString &fileName, const QByteArray &bytes)
{
    Lesson restored;
    QString reason;
    // The bytes are read as a lesson file. When they cannot be, the shown lesson stays as it was.
    if (!parseLessonFile(bytes, &restored, &reason)) {
        ui::dialogs().information(this, QStringLiteral("Impossible de restaurer la séance\u00a0: %1").arg(reason));
        return false;
    }
    // An empty fileName restores an unnamed lesson.
    showLesson(restored, fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath());
    // Unsaved changes, which no undo takes back to the file.
    m_undo->resetClean();
    updateTitle();
    // Kept at once: the copy it came from is about to go.
    m_recoveryTimer.stop();
    writeRecoveryCopy();
    return true;
}

bool LessonWindow::maybeSave()
{
    // True means go on (nothing to save, saved, or changes dropped). False means stop, which
    // includes a cancelled or failed save.
    if (!isModified())
        return true;
    const auto answer = ui::dialogs().question(
        this, QString(), QStringLiteral("La séance a été modifiée.\nVoulez-vous enregistrer les modifications\u00a0?"), true);
    if (answer == ui::DialogService::Answer::Cancel)
        return false;
    if (answer == ui::DialogService::Answer::No)
        return true;
    // An unnamed lesson asks for a path.
    return m_fileName.isEmpty() ? saveAs() : save();
}

void LessonWindow::newLesson()
{
    if (maybeSave())
        showLesson(Lesson(), QString());
}

void LessonWindow::open()
{
    const QString path = ui::dialogs().openFileName(this, lessonFileFilter(), m_fileName);
    if (!path.isEmpty())
        openLessonFile(path);
}

bool LessonWindow::openLessonFile(const QString &path)
{
    // A cancel here keeps the current lesson. A failed read below also leaves the shown lesson in
    // place.
    if (!maybeSave())
        return false;
    Lesson read;
    QString reason;
    if (!readLessonFile(path, &read, &reason)) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: %2").arg(path, reason));
        return false;
    }
    // The path is kept absolute, so the exercise paths, the recent list and the overwrite checks
    // all start from one form.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    showLesson(read, absolute);
    ui::RecentFiles::instance().add(absolute);
    return true;
}

bool LessonWindow::writeTo(const QString &path, const Lesson &lesson)
{
    QString reason;
    bool written = false;
    {
        // The Hourglass lives only for the write, in its own block, and is gone before any message
        // box.
        ui::Hourglass hourglass;
        written = writeLessonFile(path, lesson, &reason);
    }
    if (!written) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'enregistrer le fichier %1\u00a0: %2").arg(path, reason));
        return false;
    }
    m_fileName = QFileInfo(path).absoluteFilePath();
    // Marking the current step as saved fires cleanChanged when the state changes, which removes
    // the star and, through noteChange, the recovery copy.
    m_undo->setClean();
    updateTitle();
    ui::RecentFiles::instance().add(m_fileName);
    return true;
}

bool LessonWindow::save()
{
    return m_fileName.isEmpty() ? saveAs() : writeTo(m_fileName, lesson());
}

bool LessonWindow::saveAs()
{
    QString path = ui::dialogs().saveFileName(this, lessonFileFilter(), m_fileName);
    if (path.isEmpty())
        return false;
    // The lesson extension is added when missing, so the file opens as a lesson again.
    if (!isLessonFileName(path))
        path += LessonFileExtension;
    // Replacing another existing file needs a Yes; saving over the lesson's own file asks nothing.
    if (QFileInfo::exists(path) && QFileInfo(path).absoluteFilePath() != m_fileName
        && ui::dialogs().question(this, QStringLiteral("Fichier existant"), overwriteQuestion(path))
               != ui::DialogService::Answer::Yes)
        return false;
    // Elsewhere, each exercise is named again from the new folder; one that
    // the lesson could not name from there keeps the lesson where it was.
    Lesson moved = lesson();
    // In the same folder, or for an unnamed lesson, the entries stay as they are.
    if (!m_fileName.isEmpty() && QFileInfo(path).absolutePath() != QFileInfo(m_fileName).absolutePath()) {
        for (QString &entry : moved.exercises) {
            QString fault;
            const QString rebased = lessonEntryFor(path, lessonExercisePath(m_fileName, entry), &fault);
            if (rebased.isEmpty()) {
                ui::dialogs().information(
                    this, QStringLiteral("Impossible d'enregistrer la séance dans %1\u00a0: l'exercice «\u00a0%2\u00a0» "
                                         "n'est pas dans ce dossier ni ses sous-dossiers.")
                              .arg(QFileInfo(path).absolutePath(), entry));
                return false;
            }
            entry = rebased;
        }
    }
    // The entries are unchanged, so the undo steps stay valid; only the file name and the clean
    // state change.
    if (moved.exercises == m_model->entries())
        return writeTo(path, moved);
    // The names of the new folder: the undo, whose steps hold the old
    // folder's, starts afresh as after opening.
    if (!writeTo(path, moved))
        return false;
    // By now writeTo has set m_fileName to the new path, so showLesson keeps it while it clears
    // the history.
    showLesson(moved, m_fileName);
    return true;
}

void LessonWindow::addExercises()
{
    // Entries are named from the lesson file's folder, so an unnamed lesson has nothing to name
    // them from.
    if (m_fileName.isEmpty()) {
        ui::dialogs().information(this, QStringLiteral("Enregistrez d'abord la séance\u00a0: ses exercices sont nommés "
                                                       "à partir de son dossier."));
        return;
    }
    const QStringList paths = ui::dialogs().openFileNames(this, exerciseOpenFilter(), QFileInfo(m_fileName).path());
    if (paths.isEmpty())
        return;
    QStringList entries;
    for (const QString &path : paths) {
        QString fault;
        const QString entry = lessonEntryFor(m_fileName, path, &fault);
        if (entry.isEmpty()) {
            // Nothing added: the teacher chooses again, without that file.
            ui::dialogs().information(this, QStringLiteral("Impossible d'ajouter %1\u00a0: %2").arg(path, fault));
            return;
        }
        entries.append(entry);
    }
    Lesson after = lesson();
    // New exercises go after the current row, or at the end when none is current. With rows 0 to 4
    // and row 1 current, two files go to rows 2 and 3, and row 3 (at + 2 - 1) becomes current.
    const int at = currentRow() < 0 ? int(after.exercises.size()) : currentRow() + 1;
    for (qsizetype n = 0; n < entries.size(); ++n)
        after.exercises.insert(at + n, entries[n]);
    change(after, at + int(entries.size()) - 1,
           entries.size() == 1 ? QStringLiteral("Ajouter un exercice") : QStringLiteral("Ajouter des exercices"));
}

void LessonWindow::removeExercise()
{
    const int row = currentRow();
    if (row < 0)
        return;
    Lesson after = lesson();
    after.exercises.removeAt(row);
    // The same index stays current, or the new last one. Removing row 4 of 5 makes row 3 current;
    // removing the only row leaves no current row.
    change(after, std::min(row, int(after.exercises.size()) - 1), QStringLiteral("Retirer l'exercice"));
}

void LessonWindow::moveUp()
{
    const int row = currentRow();
    // The buttons and keys emit the model's own signal, so they take the same undo path as a drag.
    if (row > 0)
        emit m_model->moveRequested(row, row - 1);
}

void LessonWindow::moveDown()
{
    const int row = currentRow();
    // The last row cannot go down.
    if (row >= 0 && row + 1 < m_model->rowCount())
        emit m_model->moveRequested(row, row + 1);
}

void LessonWindow::openExercise()
{
    const int row = currentRow();
    // Entries of an unnamed lesson cannot be turned into paths.
    if (row < 0 || m_fileName.isEmpty())
        return;
    const QString path = lessonExercisePath(m_fileName, m_model->entries().at(row));
    if (const QString fault = lessonLinkFault(m_fileName, path); !fault.isEmpty()) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: %2").arg(path, fault));
        return;
    }
    emit openRequested(FileToOpen::at(path));
}

bool LessonWindow::readExercises(QList<AnyExercise> *exercises, QStringList *paths)
{
    if (m_fileName.isEmpty()) {
        ui::dialogs().information(this, QStringLiteral("Enregistrez d'abord la séance\u00a0: ses exercices sont nommés "
                                                       "à partir de son dossier."));
        return false;
    }
    QString reason;
    bool read = false;
    {
        ui::Hourglass hourglass;
        // What is read is the lesson as shown, saved or not, so a publication follows unsaved
        // changes too.
        read = readLessonExercises(m_fileName, lesson(), readExerciseFile, exercises, paths, &reason);
    }
    if (!read)
        ui::dialogs().information(this, QStringLiteral("Séance non publiée\u00a0: %1").arg(reason));
    return read;
}

// Empty when the dialog is cancelled or the user refuses to replace the file. Unlike saveAs, no
// extension is added.
QString LessonWindow::fileToWrite(const QString &filter, const QString &current)
{
    const QString path = ui::dialogs().saveFileName(this, filter, current);
    if (path.isEmpty())
        return QString();
    if (QFileInfo::exists(path)
        && ui::dialogs().question(this, QStringLiteral("Fichier existant"), overwriteQuestion(path))
               != ui::DialogService::Answer::Yes)
        return QString();
    return path;
}

namespace {

// True when `output` is the lesson's file or one of its exercises'.
bool replacesASource(const QString &output, const QString &lessonPath, const QStringList &paths)
{
    // canonicalFilePath follows links but is empty for a missing file, as the output usually is
    // before it is written. In that case the absolute paths are compared.
    const auto same = [](const QString &a, const QString &b) {
        const QFileInfo x(a), y(b);
        const QString cx = x.canonicalFilePath(), cy = y.canonicalFilePath();
        return !cx.isEmpty() && !cy.isEmpty() ? cx == cy : x.absoluteFilePath() == y.absoluteFilePath();
    };
    if (same(output, lessonPath))
        return true;
    return std::any_of(paths.begin(), paths.end(), [&](const QString &path) { return same(output, path); });
}

} // namespace

void LessonWindow::publish()
{
    QList<AnyExercise> exercises;
    QStringList paths;
    if (!readExercises(&exercises, &paths))
        return;
    // The first page in a window defaults to the lesson's name with ".html" in its folder. Later
    // pages default to the last page written.
    const QString path = fileToWrite(HtmlFilter, m_pageFileName.isEmpty() ? sameFolderName(m_fileName, QStringLiteral(".html"))
                                                                          : m_pageFileName);
    if (path.isEmpty())
        return;
    // This is checked after the dialog: a page written over the lesson or one of the exercises it
    // read would destroy a source.
    if (replacesASource(path, m_fileName, paths)) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'écrire la page %1\u00a0: elle remplacerait la séance "
                                                       "ou un de ses fichiers").arg(path));
        return;
    }
    QString reason;
    bool written = false;
    {
        ui::Hourglass hourglass;
        written = text::writeFileBytes(path, buildLessonPage(lesson(), exercises, deploymentSettings()), &reason);
    }
    if (!written) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'écrire la page %1\u00a0: %2").arg(path, reason));
        return;
    }
    // Remembered only in this window, as the default for the next publication.
    m_pageFileName = path;
    // These are taken as the indexes of the two buttons below. Any other answer opens nothing.
    enum { OpenPage, OpenFolder };
    const int action = ui::dialogs().informationWithActions(this, pageWrittenMessage(path),
                                                            {QStringLiteral("Ouvrir la page"), QStringLiteral("Ouvrir le dossier")});
    const QUrl url = QUrl::fromLocalFile(action == OpenFolder ? QFileInfo(path).absolutePath() : path);
    if ((action == OpenPage || action == OpenFolder) && !ui::dialogs().openUrl(url))
        ui::dialogs().information(this, QStringLiteral("Aucun programme n'a pu ouvrir %1").arg(url.toLocalFile()));
}

void LessonWindow::exportScormPackage()
{
    QList<AnyExercise> exercises;
    QStringList paths;
    if (!readExercises(&exercises, &paths))
        return;
    // As for the page, the first package defaults to the lesson's name with ".zip"; later ones
    // default to the last package written.
    const QString path = fileToWrite(ScormPackageFilter, m_packageFileName.isEmpty()
                                                             ? sameFolderName(m_fileName, QStringLiteral(".zip"))
                                                             : m_packageFileName);
    if (path.isEmpty())
        return;
    if (replacesASource(path, m_fileName, paths)) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'écrire le paquet %1\u00a0: il remplacerait la "
                                                       "séance ou un de ses fichiers").arg(path));
        return;
    }
    const Lesson shown = lesson();
    QString reason;
    bool written = false;
    {
        ui::Hourglass hourglass;
        // The package's title comes from the shown lesson and its file name, and its pages from
        // the exercises just read and their paths.
        written = scorm::writePackage(path, scorm::lessonPackageTitle(shown, m_fileName),
                                      scorm::lessonPackagePages(exercises, paths, deploymentSettings()), &reason);
    }
    if (!written) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'écrire le paquet %1\u00a0: %2").arg(path, reason));
        return;
    }
    // Remembered only in this window, as the default for the next export.
    m_packageFileName = path;
    ui::dialogs().information(this, QStringLiteral("L'exportation est terminée."));
}

void LessonWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        // An ignored event keeps the window open with the lesson as it is.
        event->ignore();
        return;
    }
    event->accept();
    // Saved, or dropped by the teacher's answer.
    m_recoveryTimer.stop();
    m_recovery.remove();
    // Emitted only after the close was accepted, before WA_DeleteOnClose deletes the window.
    emit closed();
}

} // namespace qv
