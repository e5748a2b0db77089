#include "gui/frame/editor_window.h"

#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"
#include "gui/about_window.h"
#include "gui/app_context.h"
#include "gui/dialog_service.h"
#include "gui/frame/beta_code_action.h"
#include "gui/frame/grid_row_editor.h"
#include "gui/preferences_dialog.h"
#include "gui/recent_files.h"
#include "gui/window_places.h"
#include "gui/widgets/hourglass.h"
#include "gui/widgets/screen_fit.h"
#include "gui/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace qv {

namespace {

using ui::Hourglass;

// The form's size when an editor with a grid opens for the first time, within
// the screen's free area: the grid, the panel (a question of several lines,
// six choices) and the buttons in view at once on a 1366 × 768 screen.
const QSize FirstFormSize(1200, 760);

QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &keys = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

} // namespace

EditorWindow::EditorWindow(const EditorFrameTexts &texts, QWidget *parent)
    : QMainWindow(parent)
    , m_texts(texts)
    , m_history(new ui::EditHistory(this))
    , m_pages(new ui::PageActions(this, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts.caption);
    makeFileMenu();
    makeEditAndGreekMenus();
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("aide"));
    connect(addItem(help, QStringLiteral("about"), QStringLiteral("À &propos de...")), &QAction::triggered, this,
            &EditorWindow::showAbout);
    statusBar(); // where the editor says what it did not do
    makePictureButtons();

    m_history->setBeforeStep([this] { return commitPendingEdits(); });
    connect(m_history, &ui::EditHistory::modifiedChanged, this, &EditorWindow::showModified);
    // Every change, not only the first, reaches the recovery copy.
    connect(m_history, &ui::EditHistory::changedWhileModified, this, &EditorWindow::notePendingTyping);
    m_recoveryTimer.setSingleShot(true);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &EditorWindow::writeRecoveryCopy);
}

void EditorWindow::makeFileMenu()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&Fichier"));
    m_fileMenu->setObjectName(QStringLiteral("fichier"));
    QAction *newItem = addItem(m_fileMenu, QStringLiteral("nouveau"), QStringLiteral("&Nouveau"), QKeySequence::New);
    QAction *open = addItem(m_fileMenu, QStringLiteral("open"), m_texts.openCaption, QKeySequence::Open);
    m_recentMenu = m_fileMenu->addMenu(QStringLiteral("Fichiers &récents"));
    m_recentMenu->setObjectName(QStringLiteral("recents"));
    ui::attachRecentFilesMenu(m_recentMenu, this, [this](const QString &path) { emit openRequested(FileToOpen::at(path)); });
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("separatorAfterOpen"));
    m_save = addItem(m_fileMenu, QStringLiteral("save"), m_texts.saveCaption, QKeySequence::Save);
    m_save->setEnabled(false);
    // "Enregistrer" stays greyed until the exercise has a file name; the same
    // key then asks for one, as "Enregistrer sous" does.
    auto *saveUnnamed = new QAction(this);
    saveUnnamed->setObjectName(QStringLiteral("enregistrerNouveau"));
    saveUnnamed->setShortcut(QKeySequence::Save);
    addAction(saveUnnamed);
    connect(m_save, &QAction::enabledChanged, saveUnnamed, [saveUnnamed](bool enabled) { saveUnnamed->setEnabled(!enabled); });
    connect(saveUnnamed, &QAction::triggered, this, &EditorWindow::saveOrSaveAs);
    QAction *saveAs = addItem(m_fileMenu, QStringLiteral("saveAs"), m_texts.saveAsCaption, QKeySequence::SaveAs);
    // The modern page, the one that works on phones, by keyboard and in every
    // browser; the classic page beside it, for an exercise it shows whole.
    QAction *convert = addItem(m_fileMenu, QStringLiteral("convertToHtml"), m_texts.convertCaption);
    QAction *preview = addItem(m_fileMenu, QStringLiteral("apercu"), QStringLiteral("Aperçu dans le navigateur"),
                               QKeySequence(Qt::Key_F5));
    m_classicPage = addItem(m_fileMenu, QStringLiteral("pageClassique"), QStringLiteral("Page classique (format d'origine)…"));
    m_classicPreview = addItem(m_fileMenu, QStringLiteral("apercuClassique"), QStringLiteral("Aperçu de la page classique"),
                               QKeySequence(Qt::SHIFT | Qt::Key_F5));
    const bool classic = hasClassicPage(m_texts.kind);
    m_classicPage->setVisible(classic);
    m_classicPreview->setVisible(classic);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &EditorWindow::offerClassicPage);
    QAction *check = addItem(m_fileMenu, QStringLiteral("verification"), QStringLiteral("Vérifier l'exercice"),
                             QKeySequence(Qt::Key_F7));
    QAction *scormExport = addItem(m_fileMenu, QStringLiteral("scormExport"), QStringLiteral("Exporter pour la plateforme (SCORM)…"));
    QAction *printSheets = addItem(m_fileMenu, QStringLiteral("impressionFiches"), QStringLiteral("Imprimer la fiche et le corrigé…"));
    QAction *preferences = addItem(m_fileMenu, QStringLiteral("preferences"), QStringLiteral("&Préférences…"));
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("separatorBeforeClose"));
    QAction *close = addItem(m_fileMenu, QStringLiteral("close"), m_texts.closeCaption, QKeySequence(Qt::CTRL | Qt::Key_W));

    connect(newItem, &QAction::triggered, this, &EditorWindow::newExercise);
    connect(open, &QAction::triggered, this, &EditorWindow::open);
    connect(m_save, &QAction::triggered, this, &EditorWindow::save);
    connect(saveAs, &QAction::triggered, this, &EditorWindow::saveAs);
    connect(convert, &QAction::triggered, this, &EditorWindow::convertToHtml);
    connect(preview, &QAction::triggered, this, &EditorWindow::preview);
    connect(m_classicPage, &QAction::triggered, this, &EditorWindow::convertToClassicHtml);
    connect(m_classicPreview, &QAction::triggered, this, &EditorWindow::previewClassic);
    connect(check, &QAction::triggered, this, &EditorWindow::showCheckReport);
    connect(scormExport, &QAction::triggered, this, &EditorWindow::exportScormPackage);
    connect(printSheets, &QAction::triggered, m_pages, &ui::PageActions::printSheets);
    connect(preferences, &QAction::triggered, this, [this] { ui::editPreferences(this); });
    connect(close, &QAction::triggered, this, &EditorWindow::closeEditor);
}

void EditorWindow::offerClassicPage()
{
    // The classic page never leaves a part of the exercise out.
    const AnyExercise exercise = record();
    const bool whole = hasClassicPage(exercise) && classicFileMisfits(exercise).isEmpty();
    m_classicPage->setEnabled(whole);
    m_classicPreview->setEnabled(whole);
}

void EditorWindow::makeEditAndGreekMenus()
{
    // Undo and redo, named after the step they take back or make again.
    m_editMenu = menuBar()->addMenu(QStringLiteral("&Édition"));
    m_editMenu->setObjectName(QStringLiteral("edition"));
    m_undo = m_history->makeUndoAction(m_editMenu);
    m_redo = m_history->makeRedoAction(m_editMenu);
    m_editMenu->addAction(m_undo);
    m_editMenu->addAction(m_redo);

    // What the exercise's page does, whatever the type: after "Édition".
    m_exerciseMenu = menuBar()->addMenu(QStringLiteral("&Exercice"));
    m_exerciseMenu->setObjectName(QStringLiteral("exercice"));
    connect(addItem(m_exerciseMenu, QStringLiteral("optionsPage"), QStringLiteral("&Options de la page…")),
            &QAction::triggered, this, &EditorWindow::editPageOptions);

    // Typing Greek: a menu between "Fichier" and "Aide", for every text field.
    QMenu *greek = menuBar()->addMenu(QStringLiteral("&Grec"));
    greek->setObjectName(QStringLiteral("grec"));
    QAction *beta = addItem(greek, QStringLiteral("betacode"), QStringLiteral("Convertir le bêta-code"),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    beta->setShortcutContext(Qt::WindowShortcut);
    connect(beta, &QAction::triggered, this, &EditorWindow::convertBetaCode);
}

void EditorWindow::makePictureButtons()
{
    auto pictureButton = [this](const QString &name, const QString &tip, const QString &image) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setIcon(picture(image));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(false);
        return button;
    };
    m_saveButton = pictureButton(QStringLiteral("saveButton"), QStringLiteral("Enregistrer"), QStringLiteral("save"));
    m_convertButton = pictureButton(QStringLiteral("convertButton"), QStringLiteral("Conversion HTML"), QStringLiteral("convert"));
    connect(m_saveButton, &QToolButton::clicked, this, &EditorWindow::saveOrSaveAs);
    connect(m_convertButton, &QToolButton::clicked, this, &EditorWindow::convertToHtml);
}

EditorWindow::~EditorWindow()
{
    // The history empties itself when deleted: that is no change of the exercise.
    disconnect(m_history, nullptr, this, nullptr);
}

QWidget *EditorWindow::makeClientArea(int widthTwips, int heightTwips)
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    m_clientSize = QSize(ui::twips(widthTwips), ui::twips(heightTwips));
    client->setStyleSheet(QStringLiteral(
        "#client, QGroupBox { background:rgb(255,255,192); } QGroupBox { color:rgb(0,0,192); }"));
    // The form fills the window; in a window smaller than the form's
    // layout allows, it scrolls.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("clientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from control to control, not to the scroll area
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setStyleSheet(QStringLiteral("#clientScroll, #clientScroll > QWidget { background:rgb(255,255,192); }"));
    scroll->setWidget(client);
    setCentralWidget(scroll);
    m_client = client;

    // The exercise's title (one line) and instructions (a few lines shown).
    m_header = new QWidget(client);
    m_header->setObjectName(QStringLiteral("exerciseHeader"));
    auto *titleLabel = new QLabel(QStringLiteral("Titre"), m_header);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_title = new QLineEdit(m_header);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAccessibleName(QStringLiteral("Titre"));
    titleLabel->setBuddy(m_title);
    auto *instructionsLabel = new QLabel(QStringLiteral("Consigne"), m_header);
    instructionsLabel->setObjectName(QStringLiteral("instructionsLabel"));
    m_instructions = new QPlainTextEdit(m_header);
    m_instructions->setObjectName(QStringLiteral("instructions"));
    m_instructions->setAccessibleName(QStringLiteral("Consigne"));
    m_instructions->setTabChangesFocus(true);
    const QFontMetrics metrics(m_instructions->font());
    m_instructions->setFixedHeight(2 * metrics.lineSpacing() + 2 * int(m_instructions->document()->documentMargin())
                                   + 2 * m_instructions->frameWidth());
    instructionsLabel->setBuddy(m_instructions);
    auto *headerLayout = new QGridLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    // Side by side, on the height of the instructions' two lines: the grid
    // below keeps the room it had.
    headerLayout->addWidget(titleLabel, 0, 0, Qt::AlignTop);
    headerLayout->addWidget(m_title, 0, 1, Qt::AlignTop);
    headerLayout->addWidget(instructionsLabel, 0, 2, Qt::AlignTop);
    headerLayout->addWidget(m_instructions, 0, 3);
    headerLayout->setColumnStretch(1, 2);
    headerLayout->setColumnStretch(3, 3);
    // Typing in either is one step until the focus leaves it.
    m_history->trackText(m_title, QStringLiteral("Modifier le titre"), true);
    m_history->trackText(m_instructions, QStringLiteral("Modifier la consigne"), true);
    // The control that has the keyboard is in view: the form scrolls to it
    // (a panel just shown below the grid, a field reached by Tab or a click).
    // Once the layout has placed it, hence after the events pending.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (!now || !scroll->widget()->isAncestorOf(now))
            return;
        QTimer::singleShot(0, scroll, [scroll, field = QPointer<QWidget>(now)] {
            // A control larger than the view (the grid) is left where the teacher put it.
            if (field && field->hasFocus() && field->height() <= scroll->viewport()->height()
                && field->width() <= scroll->viewport()->width())
            {
                // The whole control, not only its caret's line (what
                // ensureWidgetVisible keeps in view for a text box).
                const QRect place(field->mapTo(scroll->widget(), QPoint(0, 0)), field->size());
                scroll->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 8,
                                      place.height() / 2 + 8);
            }
        });
    });
    return client;
}

void EditorWindow::applyHeader(ExerciseCommon *common) const
{
    if (!m_title)
        return;
    // The fields show LF line ends and no line break in the title: a value
    // that reads the same as the one shown is given back as it was.
    const QString title = m_title->text();
    common->title = title == QString(m_shownCommon.title).replace(u'\n', u' ').remove(u'\r') ? m_shownCommon.title : title;
    const QString instructions = m_instructions->toPlainText();
    common->instructions = instructions == QString(m_shownCommon.instructions).remove(u'\r') ? m_shownCommon.instructions
                                                                                              : instructions;
    common->options = m_options;
}

void EditorWindow::showHeader(const ExerciseCommon &common)
{
    m_shownCommon = common;
    m_options = common.options;
    if (!m_title)
        return;
    // Shown, not typed: no step of the history.
    m_title->setText(QString(common.title).replace(u'\n', u' ').remove(u'\r'));
    m_title->setCursorPosition(0);
    const bool blocked = m_instructions->blockSignals(true);
    m_instructions->setPlainText(QString(common.instructions).remove(u'\r'));
    m_instructions->blockSignals(blocked);
}

ui::GridRowEditor *EditorWindow::addRowEditor(ui::ExerciseRowModel *rows, ui::QuestionGrid *grid,
                                              const ui::GridRowEditor::Panel &panel)
{
    auto *rowEditor = new ui::GridRowEditor(this, m_history, &m_longTexts, rows, grid, panel);
    connect(rowEditor, &ui::GridRowEditor::typing, this, &EditorWindow::notePendingTyping);
    m_editMenu->addSeparator();
    m_editMenu->addActions(rowEditor->rowActions());
    m_rowEditors.append(rowEditor);
    return rowEditor;
}

bool EditorWindow::commitPendingEdits()
{
    return std::all_of(m_rowEditors.cbegin(), m_rowEditors.cend(), [](ui::GridRowEditor *rows) { return rows->commitPanel(); });
}

void EditorWindow::notePendingTyping()
{
    if (!m_recoveryTimer.isActive())
        m_recoveryTimer.start(recoveryInterval());
}

void EditorWindow::writeRecoveryCopy()
{
    // What is typed in a panel and not applied yet goes into the copy as if
    // applied, the window left as it is.
    const bool typing = std::any_of(m_rowEditors.cbegin(), m_rowEditors.cend(),
                                    [](const ui::GridRowEditor *rows) { return rows->hasPendingEdits(); });
    if (!isModified() && !typing) {
        m_recovery.remove(); // typing undone by Escape
        return;
    }
    AnyExercise exercise;
    std::function<void()> read = [&] { exercise = record(); };
    for (ui::GridRowEditor *rows : std::as_const(m_rowEditors))
        read = [rows, read] { rows->withPanelApplied(read); };
    read();
    QString reason;
    // Said where the teacher sees it, without a box every interval, until a
    // copy succeeds; the old copy, if any, stays as it was.
    static const QString failed = QStringLiteral("Copie de secours impossible\u00a0: ");
    // The copy is a Quorvane file: it holds all of the exercise, whatever its own file.
    if (!m_recovery.write(kindOf(exercise), m_exerciseFileName, quorvaneFileBytes(exercise), &reason))
        statusBar()->showMessage(failed + reason);
    else if (statusBar()->currentMessage().startsWith(failed))
        statusBar()->clearMessage();
}

void EditorWindow::showExerciseOf(const QByteArray &bytes, const QString &fileName)
{
    {
        Hourglass hourglass;
        showRecord(exerciseOfBytes(bytes));
    }
    m_history->restart();
    m_exerciseFileName = fileName;
    afterOpen();
}

AnyExercise EditorWindow::exerciseOfBytes(const QByteArray &bytes) const
{
    // A recovery copy is a Quorvane file whatever the exercise's own file; a
    // classic file is never JSON of that format.
    AnyExercise exercise;
    QString refusal;
    if (bytes.trimmed().startsWith('{') && parseQuorvaneFile(bytes, &exercise, &refusal) && kindOf(exercise) == m_texts.kind)
        return exercise;
    return parseExerciseBytes(m_texts.kind, bytes);
}

void EditorWindow::restoreRecoveredWork(const QString &fileName, const QByteArray &bytes)
{
    showExerciseOf(bytes, fileName);
    if (!fileName.isEmpty())
        m_save->setEnabled(true);
    setModified(true);
    // Kept at once: the copy it came from is about to go.
    m_recoveryTimer.stop();
    writeRecoveryCopy();
}

void EditorWindow::showModified(bool modified)
{
    // The first change starts the interval to its copy; later changes until
    // then go into the same copy. Saved or dropped, the copy goes.
    if (modified)
        notePendingTyping();
    if (!modified) {
        m_recoveryTimer.stop();
        m_recovery.remove();
    }
    const QString name = m_exerciseFileName.isEmpty() ? QString() : QFileInfo(m_exerciseFileName).fileName();
    const QString star = modified ? QStringLiteral(" *") : QString();
    setWindowTitle(name.isEmpty() ? m_texts.caption + star : QStringLiteral("%1 - %2%3").arg(m_texts.caption, name, star));
}

bool EditorWindow::maybeSave()
{
    if (!commitPendingEdits())
        return false;
    if (!isModified())
        return true;
    const auto answer = ui::dialogs().question(
        this, QString(), QStringLiteral("L'exercice a été modifié.\nVoulez-vous enregistrer les modifications\u00a0?"), true);
    if (answer == ui::DialogService::Answer::Cancel)
        return false;
    if (answer == ui::DialogService::Answer::No)
        return true;
    return m_exerciseFileName.isEmpty() ? saveAs() : save();
}

bool EditorWindow::openFile(FileToOpen file)
{
    return !sentToItsEditor(file) && maybeSave() && loadFile(std::move(file));
}

bool EditorWindow::sentToItsEditor(const FileToOpen &file)
{
    if (!file.kind || *file.kind == m_texts.kind)
        return false;
    // Read as this editor's file it would be noise, and saving it would
    // replace the other exercise.
    if (ui::dialogs().question(this, QString(), anotherEditorQuestion(*file.kind), false, true) == ui::DialogService::Answer::Yes)
        emit openRequested(file);
    return true;
}

bool EditorWindow::loadFile(FileToOpen file)
{
    QString reason;
    bool read = false;
    {
        Hourglass hourglass;
        read = file.read(m_texts.kind, &reason);
    }
    if (!read) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: %2").arg(file.path, reason));
        return false;
    }
    // A picture or a document renamed with the exercise's extension would
    // fill the window with noise, and saving it then would replace that file.
    // Ask first; No leaves the window as it was.
    if (!file.isText && ui::dialogs().question(this, QString(), notTextQuestion(file.path)) != ui::DialogService::Answer::Yes)
        return false;
    showExerciseOf(file.bytes, file.adopted ? file.path : QString());
    if (file.adopted) {
        m_save->setEnabled(true);
        ui::RecentFiles::instance().add(file.path);
    }
    setModified(!file.adopted);
    return true;
}

void EditorWindow::newExercise()
{
    if (!maybeSave())
        return;
    showRecord(parseExerciseBytes(m_texts.kind, QByteArray())); // the reader gives the empty exercise
    clearExercise();
    m_history->restart();
    m_exerciseFileName.clear();
    m_pages->forgetPageFileName();
    m_save->setEnabled(false);
    afterOpen();
    setModified(false);
}

void EditorWindow::editPageOptions()
{
    if (!commitPendingEdits())
        return;
    PageOptions chosen = m_options;
    if (!ui::dialogs().pageOptions(this, &chosen) || chosen == m_options)
        return; // cancelled, or nothing changed: no step
    const PageOptions before = m_options;
    m_history->pushChange(
        QStringLiteral("Modifier les options de la page"), [this, chosen] { m_options = chosen; },
        [this, before] { m_options = before; });
}

void EditorWindow::convertBetaCode()
{
    const QString nothing = ui::convertBetaCodeIn(focusWidget(), m_history);
    if (!nothing.isEmpty())
        statusBar()->showMessage(nothing, 5000);
}

void EditorWindow::open()
{
    if (!maybeSave())
        return;
    const QString path = ui::dialogs().openFileName(this, exerciseOpenFilter(m_texts.kind), m_exerciseFileName);
    if (path.isEmpty())
        return; // cancelled: the exercise stays as it is
    FileToOpen file = FileToOpen::at(path);
    if (!sentToItsEditor(file))
        loadFile(std::move(file));
}

bool EditorWindow::writeExerciseTo(const QString &path)
{
    const AnyExercise exercise = record();
    QString reason;
    bool written = false;
    {
        Hourglass hourglass;
        const QByteArray bytes = isQuorvaneFileName(path) ? quorvaneFileBytes(exercise) : exerciseFileBytes(exercise);
        written = text::writeFileBytes(path, bytes, &reason);
    }
    if (!written) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'enregistrer le fichier %1\u00a0: %2").arg(path, reason));
        return false;
    }
    m_exerciseFileName = path;
    m_save->setEnabled(true);
    setModified(false);
    ui::RecentFiles::instance().add(path);
    // Said without a box to click away: the teacher saves often.
    statusBar()->showMessage(savedMessage(path, QTime::currentTime()));
    return true;
}

bool EditorWindow::writeClassicOrOffer(const QString &path)
{
    if (isQuorvaneFileName(path))
        return writeExerciseTo(path);
    const QStringList misfits = classicFileMisfits(record());
    if (misfits.isEmpty())
        return writeExerciseTo(path); // byte for byte as the classic file is
    const QFileInfo classic(path);
    const QString native = classic.dir().filePath(classic.completeBaseName() + QuorvaneFileExtension.toString());
    const QString text = classicMisfitsQuestion(path, misfits, native);
    const QStringList buttons{QStringLiteral("Enregistrer au format Quorvane"), QStringLiteral("Annuler")};
    if (ui::dialogs().choose(this, QString(), text, buttons, 1) != 0)
        return false; // nothing written: the classic file stays as it was
    if (QFileInfo::exists(native)
        && ui::dialogs().question(this, QStringLiteral("Fichier existant"), overwriteQuestion(native)) != ui::DialogService::Answer::Yes)
        return false;
    return writeExerciseTo(native);
}

bool EditorWindow::save()
{
    if (!commitPendingEdits())
        return false;
    if (m_exerciseFileName.isEmpty())
        return saveAs();
    return writeClassicOrOffer(m_exerciseFileName);
}

bool EditorWindow::saveAs()
{
    if (!commitPendingEdits())
        return false;
    // A new exercise is offered the Quorvane file first; one of a classic file, its own kind.
    const bool classicFirst = !m_exerciseFileName.isEmpty() && !isQuorvaneFileName(m_exerciseFileName);
    const QString path = ui::dialogs().saveFileName(this, exerciseSaveFilters(m_texts.kind, classicFirst), m_exerciseFileName);
    if (path.isEmpty())
        return false; // cancelled
    if (QFileInfo::exists(path)
        && ui::dialogs().question(this, QStringLiteral("Fichier existant"), overwriteQuestion(path)) != ui::DialogService::Answer::Yes)
        return false; // declined: the file name stays the one the window had
    return writeClassicOrOffer(path);
}

void EditorWindow::saveOrSaveAs()
{
    if (m_exerciseFileName.isEmpty())
        saveAs();
    else
        save();
}

void EditorWindow::closeEditor()
{
    close();
}

void EditorWindow::showAbout()
{
    Hourglass hourglass;
    AboutWindow::showAbout();
}

QString EditorWindow::placeKey() const
{
    return QStringLiteral("editeurs/") + typeInfo(m_texts.kind).jsonName.toString();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    if (!m_fitted && m_client && !event->spontaneous()) {
        m_fitted = true;
        // Where the teacher left this editor last time; else the first size.
        if (ui::restoreWindowPlace(this, placeKey())) {
            QMainWindow::showEvent(event);
            return;
        }
        // Room for the grid, the whole panel and the buttons at once (on a
        // laptop's screen too), or more where the form's layout needs more.
        const QSize first = m_rowEditors.isEmpty() ? m_clientSize : m_clientSize.expandedTo(FirstFormSize);
        const QSize form = first.expandedTo(m_client->minimumSizeHint());
        QSize wanted = form + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
        // Room for the scroll bar that a screen too short (or too narrow) brings.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (const QScreen *shown = screen()) {
            if (wanted.height() > shown->availableGeometry().height())
                wanted.rwidth() += bar;
            if (wanted.width() > shown->availableGeometry().width())
                wanted.rheight() += bar;
        }
        ui::fitToScreen(this, wanted);
    }
    QMainWindow::showEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing && !maybeSave()) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    if (m_fitted)
        ui::keepWindowPlace(this, placeKey());
    // Saved, or dropped by the teacher's answer.
    m_recoveryTimer.stop();
    m_recovery.remove();
    emit closed();
}

} // namespace qv
