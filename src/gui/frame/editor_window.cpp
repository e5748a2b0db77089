#include "gui/frame/editor_window.h"

#include "gui/about_window.h"
#include "gui/app_context.h"
#include "core/text/encoding.h"
#include "core/text/file_io.h"
#include "core/text/lines.h"
#include "core/scorm/scorm_package.h"
#include "core/scorm/scorm_pages.h"
#include "gui/dialog_service.h"
#include "gui/frame/grid_row_editor.h"
#include "gui/widgets/hourglass.h"
#include "gui/recent_files.h"
#include "core/text/beta_code.h"
#include "gui/widgets/screen_fit.h"
#include "gui/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace qv {

namespace {

using ui::Hourglass;

QAction *addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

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
// last step until the step is ended (the focus moved, an undo or redo).
class TextChangeCommand : public QUndoCommand
{
public:
    TextChangeCommand(EditorWindow *window, QWidget *control, const QString &text, const QString &before,
                      const QString &after, bool mergeTyping)
        : QUndoCommand(text)
        , m_window(window)
        , m_control(control)
        , m_before(before)
        , m_after(after)
        , m_mergeTyping(mergeTyping)
    {
    }
    int id() const override { return m_mergeTyping ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const TextChangeCommand *>(other);
        if (!m_open || next->m_control != m_control)
            return false;
        m_after = next->m_after;
        return true;
    }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return; // typed already
        m_open = false;
        m_window->applyTrackedText(m_control, m_after);
    }
    void undo() override
    {
        m_open = false;
        m_window->applyTrackedText(m_control, m_before);
    }
    void end() { m_open = false; }

private:
    EditorWindow *m_window;
    QWidget *m_control;
    QString m_before, m_after;
    bool m_mergeTyping;
    bool m_done = true;
    bool m_open = true;
};

// Ctrl+Z and the keys of "Rétablir" in a text control of the window: the
// control's own undo while it has a step (typing not yet applied), the
// window's otherwise, and always the window's in a tracked control.
class UndoKeyRouter : public QObject
{
public:
    explicit UndoKeyRouter(EditorWindow *window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeyCombination pressed = key->keyCombination();
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = !undo
                          && (key->matches(QKeySequence::Redo) || pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)
                              || pressed == QKeyCombination(Qt::CTRL, Qt::Key_Y));
        if (!undo && !redo)
            return false;
        if (!m_window->m_tracked.contains(widget) && hasOwnStep(widget, undo))
            return false; // the control undoes its own typing
        event->ignore(); // the window's action takes the key
        return true;
    }

private:
    EditorWindow *m_window;
};

QString overwriteQuestion(const QString &path)
{
    return path + QStringLiteral(" existe.\r\nDésirez-vous l'écraser?");
}

QString notTextQuestion(const QString &path)
{
    return QStringLiteral("Le fichier %1 ne ressemble pas à un exercice : il contient des données qui ne sont pas du texte.\n"
                          "Voulez-vous l'ouvrir quand même ?")
        .arg(path);
}

QString anotherEditorQuestion(ExerciseKind kind)
{
    return QStringLiteral("Ce fichier est un exercice « %1 ». L'ouvrir dans son éditeur ?").arg(typeInfo(kind).displayName);
}

EditorFrameTexts editorFrameTexts(ExerciseKind kind)
{
    EditorFrameTexts texts;
    texts.kind = kind;
    texts.caption = QStringLiteral("Quorvane - %1").arg(typeInfo(kind).displayName);
    return texts;
}

QString exerciseFileFilter(ExerciseKind kind)
{
    const QString extension = extensionOf(kind);
    return QStringLiteral("Fichiers exercices (*%1)|*%1").arg(extension);
}

void EditorWindow::setControlText(QLineEdit *field, const QString &value)
{
    if (value.size() <= LongLineEditText) {
        releaseKept(field);
        field->setText(value);
        return;
    }
    keep(field, value);
    field->setText(value.left(ShownOfLongText));
    field->setCursorPosition(0);
}

void EditorWindow::setControlText(QPlainTextEdit *box, const QString &value)
{
    // Qt lays a text out line by line, and a line without spaces in a time
    // that grows with the square of its length.
    qsizetype longestLine = 0;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= value.size() && longestLine <= LongTextLine; ++i) {
        if (i == value.size() || value.at(i) == u'\n' || value.at(i) == u'\r') {
            longestLine = std::max(longestLine, i - lineStart);
            lineStart = i + 1;
        }
    }
    const bool blocked = box->blockSignals(true);
    if (value.size() <= LongText && longestLine <= LongTextLine) {
        releaseKept(box);
        box->setPlainText(value);
    } else {
        keep(box, value);
        box->setPlainText(value.left(ShownOfLongText));
    }
    box->blockSignals(blocked);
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
    return client;
}

const QString *EditorWindow::keptText(const QObject *control) const
{
    const auto found = m_kept.constFind(control);
    return found == m_kept.constEnd() ? nullptr : &found.value();
}

QString EditorWindow::oneLineValue(const QObject *control, const QString &shown) const
{
    const QString *kept = keptText(control);
    return kept ? *kept : text::lineBreaksToSpaces(shown);
}

void EditorWindow::keep(QWidget *control, const QString &value)
{
    m_kept.insert(control, value);
    control->setProperty("readOnly", true);
    control->setToolTip(QStringLiteral("Texte de %L1 caractères, trop long pour être affiché ici : seul son début est "
                                       "montré, et il est conservé tel quel dans l'exercice.")
                            .arg(value.size()));
}

void EditorWindow::releaseKept(QWidget *control)
{
    if (m_kept.remove(control) == 0)
        return;
    control->setProperty("readOnly", false);
    control->setToolTip(QString());
}

EditorWindow::EditorWindow(const EditorFrameTexts &texts, QWidget *parent)
    : QMainWindow(parent)
    , m_texts(texts)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts.caption);

    m_fileMenu = menuBar()->addMenu(QStringLiteral("&Fichier"));
    m_fileMenu->setObjectName(QStringLiteral("fichier"));
    QAction *newItem = addItem(m_fileMenu, QStringLiteral("nouveau"), QStringLiteral("&Nouveau"));
    newItem->setShortcut(QKeySequence::New);
    QAction *open = addItem(m_fileMenu, QStringLiteral("open"), texts.openCaption);
    open->setShortcut(QKeySequence::Open);
    m_recentMenu = m_fileMenu->addMenu(QStringLiteral("Fichiers &récents"));
    m_recentMenu->setObjectName(QStringLiteral("recents"));
    ui::attachRecentFilesMenu(m_recentMenu, this, [this](const QString &path) { emit openFilesRequested({path}); });
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("separatorAfterOpen"));
    m_save = addItem(m_fileMenu, QStringLiteral("save"), texts.saveCaption);
    m_save->setShortcut(QKeySequence::Save);
    m_save->setEnabled(false);
    // "Enregistrer" stays greyed until the exercise has a file name; the same
    // key then asks for one, as "Enregistrer sous" does.
    auto *saveUnnamed = new QAction(this);
    saveUnnamed->setObjectName(QStringLiteral("enregistrerNouveau"));
    saveUnnamed->setShortcut(QKeySequence::Save);
    addAction(saveUnnamed);
    connect(m_save, &QAction::enabledChanged, saveUnnamed, [saveUnnamed](bool enabled) { saveUnnamed->setEnabled(!enabled); });
    connect(saveUnnamed, &QAction::triggered, this, &EditorWindow::saveOrSaveAs);
    QAction *saveAs = addItem(m_fileMenu, QStringLiteral("saveAs"), texts.saveAsCaption);
    saveAs->setShortcut(QKeySequence::SaveAs);
    QAction *convert = addItem(m_fileMenu, QStringLiteral("convertToHtml"), texts.convertCaption);
    QAction *preview = addItem(m_fileMenu, QStringLiteral("apercu"), QStringLiteral("Aperçu dans le navigateur"));
    preview->setShortcut(QKeySequence(Qt::Key_F5));
    QAction *convertModern = addItem(m_fileMenu, QStringLiteral("conversionModerne"), QStringLiteral("Conversion HTML moderne"));
    QAction *previewModern = addItem(m_fileMenu, QStringLiteral("apercuModerne"), QStringLiteral("Aperçu moderne dans le navigateur"));
    previewModern->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    QAction *check = addItem(m_fileMenu, QStringLiteral("verification"), QStringLiteral("Vérifier l'exercice"));
    check->setShortcut(QKeySequence(Qt::Key_F7));
    QAction *scormExport = addItem(m_fileMenu, QStringLiteral("scormExport"), QStringLiteral("Exporter pour la plateforme (SCORM)…"));
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("separatorBeforeClose"));
    QAction *close = addItem(m_fileMenu, QStringLiteral("close"), texts.closeCaption);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));

    // Undo and redo, named after the step they take back or make again.
    m_undoStack = new QUndoStack(this);
    m_editMenu = menuBar()->addMenu(QStringLiteral("&Édition"));
    m_editMenu->setObjectName(QStringLiteral("edition"));
    m_undo = m_undoStack->createUndoAction(m_editMenu, QStringLiteral("Annuler"));
    m_undo->setObjectName(QStringLiteral("annuler"));
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo = m_undoStack->createRedoAction(m_editMenu, QStringLiteral("Rétablir"));
    m_redo->setObjectName(QStringLiteral("retablir"));
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Through the window: the panel's edits are applied first.
    disconnect(m_undo, &QAction::triggered, m_undoStack, &QUndoStack::undo);
    disconnect(m_redo, &QAction::triggered, m_undoStack, &QUndoStack::redo);
    connect(m_undo, &QAction::triggered, this, &EditorWindow::undo);
    connect(m_redo, &QAction::triggered, this, &EditorWindow::redo);
    m_editMenu->addAction(m_undo);
    m_editMenu->addAction(m_redo);
    connect(m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { showModified(!clean); });
    // Every change, not only the first, reaches the recovery copy.
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] {
        if (!m_undoStack->isClean() && !m_recoveryTimer.isActive())
            m_recoveryTimer.start(recoveryInterval());
    });
    connect(qApp, &QApplication::focusChanged, this, &EditorWindow::endTypingStep);
    new UndoKeyRouter(this);

    // Typing Greek: a menu between "Fichier" and "Aide", for every text field.
    QMenu *greek = menuBar()->addMenu(QStringLiteral("&Grec"));
    greek->setObjectName(QStringLiteral("grec"));
    QAction *beta = addItem(greek, QStringLiteral("betacode"), QStringLiteral("Convertir le bêta-code"));
    beta->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    beta->setShortcutContext(Qt::WindowShortcut);
    connect(beta, &QAction::triggered, this, &EditorWindow::convertBetaCode);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("aide"));
    QAction *about = addItem(help, QStringLiteral("about"), QStringLiteral("&A propos de..."));
    statusBar(); // where the editor says what it did not do

    connect(newItem, &QAction::triggered, this, &EditorWindow::newExercise);
    connect(open, &QAction::triggered, this, &EditorWindow::open);
    connect(m_save, &QAction::triggered, this, &EditorWindow::save);
    connect(saveAs, &QAction::triggered, this, &EditorWindow::saveAs);
    connect(convert, &QAction::triggered, this, &EditorWindow::convertToHtml);
    connect(scormExport, &QAction::triggered, this, &EditorWindow::exportScormPackage);
    connect(close, &QAction::triggered, this, &EditorWindow::closeEditor);
    connect(convertModern, &QAction::triggered, this, &EditorWindow::convertToModernHtml);
    connect(preview, &QAction::triggered, this, &EditorWindow::preview);
    connect(previewModern, &QAction::triggered, this, &EditorWindow::previewModern);
    connect(check, &QAction::triggered, this, &EditorWindow::showCheckReport);
    connect(about, &QAction::triggered, this, &EditorWindow::showAbout);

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

    m_recoveryTimer.setSingleShot(true);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &EditorWindow::writeRecoveryCopy);
}

EditorWindow::~EditorWindow()
{
    // The stack empties itself when deleted: that is no change of the exercise.
    disconnect(m_undoStack, nullptr, this, nullptr);
    // Hiding the window while it is destroyed moves the focus, and this is no
    // longer an editor window by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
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
    QList<std::pair<ui::GridRowEditor *, QStringList>> stored;
    for (ui::GridRowEditor *rows : findChildren<ui::GridRowEditor *>(Qt::FindDirectChildrenOnly)) {
        if (rows->hasPendingEdits())
            stored.append({rows, rows->putPanelInGrid()});
    }
    if (!m_modified && stored.isEmpty()) {
        m_recovery.remove(); // typing undone by Escape
        return;
    }
    const AnyExercise exercise = record();
    for (const auto &[rows, values] : stored)
        rows->setRowValues(rows->currentRow(), values);
    QString reason;
    if (!m_recovery.write(kindOf(exercise), m_exerciseFileName, exerciseFileBytes(exercise), &reason))
        qWarning("quorvane: copie de secours impossible : %s", qPrintable(reason));
}

void EditorWindow::restoreRecoveredWork(const QString &fileName, const QByteArray &bytes)
{
    {
        Hourglass hourglass;
        showFileBytes(bytes);
    }
    startUndoHistory();
    m_exerciseFileName = fileName;
    afterOpen();
    if (!fileName.isEmpty())
        m_save->setEnabled(true);
    setModified(true);
    // Kept at once: the copy it came from is about to go.
    m_recoveryTimer.stop();
    writeRecoveryCopy();
}

void EditorWindow::setModified(bool modified)
{
    // Modified, the exercise has no clean state to come back to by undoing.
    if (modified)
        m_undoStack->resetClean();
    else
        m_undoStack->setClean();
    showModified(modified);
}

void EditorWindow::showModified(bool modified)
{
    // The first change starts the interval to its copy; later changes until
    // then go into the same copy. Saved or dropped, the copy goes.
    if (modified && !m_recoveryTimer.isActive())
        m_recoveryTimer.start(recoveryInterval());
    if (!modified) {
        m_recoveryTimer.stop();
        m_recovery.remove();
    }
    m_modified = modified;
    const QString name = m_exerciseFileName.isEmpty() ? QString() : QFileInfo(m_exerciseFileName).fileName();
    setWindowTitle(name.isEmpty() ? m_texts.caption + (modified ? QStringLiteral(" *") : QString())
                                  : QStringLiteral("%1 - %2%3").arg(m_texts.caption, name, modified ? QStringLiteral(" *") : QString()));
}

bool EditorWindow::commitPendingEdits()
{
    const auto rowEditors = findChildren<ui::GridRowEditor *>(Qt::FindDirectChildrenOnly);
    return std::all_of(rowEditors.cbegin(), rowEditors.cend(), [](ui::GridRowEditor *rows) { return rows->commitPanel(); });
}

void EditorWindow::pushChange(const QString &text, std::function<void()> redo, std::function<void()> undo, bool done)
{
    endTypingStep();
    m_undoStack->push(new FunctionCommand(text, std::move(redo), std::move(undo), done));
}

void EditorWindow::trackTextChanges(QWidget *control, const QString &text, bool mergeTyping)
{
    m_tracked.insert(control, TrackedText{text, mergeTyping, trackedText(control)});
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        box->setUndoRedoEnabled(false); // the window's undo instead
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] { recordTextChange(box); });
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        connect(line, &QLineEdit::textEdited, this, [this, line] { recordTextChange(line); });
    }
}

QString EditorWindow::trackedText(const QWidget *control) const
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    // The raw text keeps no-break spaces; its paragraphs are "\n".
    QString text = static_cast<const QPlainTextEdit *>(control)->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

void EditorWindow::recordTextChange(QWidget *control)
{
    const auto found = m_tracked.find(control);
    if (found == m_tracked.end())
        return;
    QString now = trackedText(control);
    if (now == found->recorded)
        return; // shown by the window, or an undo or redo
    const QString before = std::exchange(found->recorded, now);
    const bool alone = !m_nextStepText.isEmpty();
    const QString text = alone ? std::exchange(m_nextStepText, QString()) : found->text;
    m_undoStack->push(new TextChangeCommand(this, control, text, before, now, found->mergeTyping && !alone));
}

void EditorWindow::applyTrackedText(QWidget *control, const QString &value)
{
    const auto found = m_tracked.find(control);
    if (found == m_tracked.end())
        return;
    const QString old = trackedText(control);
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

void EditorWindow::endTypingStep()
{
    const int index = m_undoStack->index();
    if (index <= 0)
        return;
    if (const auto *typing = dynamic_cast<const TextChangeCommand *>(m_undoStack->command(index - 1)))
        const_cast<TextChangeCommand *>(typing)->end();
}

void EditorWindow::startUndoHistory()
{
    m_undoStack->clear();
    m_nextStepText.clear();
    for (auto it = m_tracked.begin(); it != m_tracked.end(); ++it)
        it->recorded = trackedText(static_cast<const QWidget *>(it.key()));
}

void EditorWindow::undo()
{
    if (!commitPendingEdits())
        return;
    endTypingStep();
    m_undoStack->undo();
    endTypingStep();
}

void EditorWindow::redo()
{
    if (!commitPendingEdits())
        return;
    endTypingStep();
    m_undoStack->redo();
    endTypingStep();
}

bool EditorWindow::maybeSave()
{
    if (!commitPendingEdits())
        return false;
    if (!m_modified)
        return true;
    const auto answer = ui::dialogs().question(
        this, QString(), QStringLiteral("L'exercice a été modifié.\nVoulez-vous enregistrer les modifications ?"), true);
    if (answer == ui::DialogService::Answer::Cancel)
        return false;
    if (answer == ui::DialogService::Answer::No)
        return true;
    return m_exerciseFileName.isEmpty() ? saveAs() : save();
}

bool EditorWindow::openExerciseFile(const QString &path)
{
    return !sentToItsEditor(path) && maybeSave() && loadFile(path);
}

bool EditorWindow::sentToItsEditor(const QString &path)
{
    const auto kind = kindFromFileName(path);
    if (!kind || *kind == m_texts.kind)
        return false;
    // Read as this editor's file it would be noise, and saving it would
    // replace the other exercise.
    if (ui::dialogs().question(this, QString(), anotherEditorQuestion(*kind)) == ui::DialogService::Answer::Yes)
        emit openFilesRequested({path});
    return true;
}

bool EditorWindow::loadFile(const QString &path)
{
    if (sentToItsEditor(path))
        return false;
    QString reason;
    QByteArray bytes;
    bool read = false;
    {
        Hourglass hourglass;
        read = text::readFileBytes(path, &bytes, &reason);
    }
    if (!read) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'ouvrir le fichier %1 : %2").arg(path, reason));
        return false;
    }
    // The reader takes any content; but a picture or a document renamed with
    // the exercise's extension would fill the window with noise, and saving it
    // then would replace that file. Ask first; No leaves the window as it was.
    const bool isText = looksLikeExerciseText(m_texts.kind, bytes);
    if (!isText && ui::dialogs().question(this, QString(), notTextQuestion(path)) != ui::DialogService::Answer::Yes)
        return false;
    {
        Hourglass hourglass;
        showFileBytes(bytes);
    }
    // Only a text file of this editor's own type becomes the exercise's file;
    // anything else is shown as a new, unsaved exercise, so that no save can
    // write over it.
    const bool adopted = isText && kindFromFileName(path) == m_texts.kind;
    startUndoHistory();
    m_exerciseFileName = adopted ? path : QString();
    afterOpen();
    if (adopted) {
        m_save->setEnabled(true);
        ui::RecentFiles::instance().add(path);
    }
    setModified(!adopted);
    return true;
}

void EditorWindow::newExercise()
{
    if (!maybeSave())
        return;
    showFileBytes(QByteArray()); // the reader gives the empty exercise
    clearExercise();
    startUndoHistory();
    m_exerciseFileName.clear();
    m_pageFileName.clear();
    m_save->setEnabled(false);
    afterOpen();
    setModified(false);
}

void EditorWindow::convertBetaCode()
{
    static const QString BetaCodeStep = QStringLiteral("Convertir le bêta-code");
    QWidget *focus = focusWidget();
    const QString nothing = QStringLiteral("Rien à convertir : sélectionnez le bêta-code, ou tapez un champ entier en bêta-code.");
    if (auto *box = qobject_cast<QPlainTextEdit *>(focus); box && !box->isReadOnly()) {
        QTextCursor cursor = box->textCursor();
        if (!cursor.hasSelection()) {
            if (!text::readsAsBetaCode(box->toPlainText())) {
                statusBar()->showMessage(nothing, 5000);
                return;
            }
            cursor.select(QTextCursor::Document);
        }
        const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        const QString greek = text::betaCodeToGreek(selected);
        if (greek == selected) {
            statusBar()->showMessage(nothing, 5000);
            return;
        }
        // One step of the undo: the window's, or the box's own.
        m_nextStepText = BetaCodeStep;
        cursor.insertText(greek);
        m_nextStepText.clear();
        return;
    }
    if (auto *field = qobject_cast<QLineEdit *>(focus); field && !field->isReadOnly()) {
        if (!field->hasSelectedText()) {
            if (!text::readsAsBetaCode(field->text())) {
                statusBar()->showMessage(nothing, 5000);
                return;
            }
            field->selectAll();
        }
        const int start = field->selectionStart();
        const QString selected = field->selectedText();
        const QString greek = text::betaCodeToGreek(selected);
        if (greek == selected) {
            statusBar()->showMessage(nothing, 5000);
            return;
        }
        const int length = int(field->text().size() - selected.size() + greek.size());
        if (length > field->maxLength()) {
            field->setMaxLength(length); // drops the selection
            field->setSelection(start, int(selected.size()));
        }
        // One step of the field's own undo; a tracked field makes it one step
        // of the window's.
        m_nextStepText = BetaCodeStep;
        field->insert(greek);
        field->setSelection(start, greek.size());
        // As if typed: the window's handlers of typing see the new text.
        emit field->textEdited(field->text());
        m_nextStepText.clear();
        return;
    }
    statusBar()->showMessage(QStringLiteral("Rien à convertir : placez le curseur dans un champ de texte."), 5000);
}

void EditorWindow::open()
{
    if (!maybeSave())
        return;
    const QString path = ui::dialogs().openFileName(this, exerciseFileFilter(m_texts.kind), m_exerciseFileName);
    if (path.isEmpty())
        return; // cancelled: the exercise stays as it is
    loadFile(path);
}

bool EditorWindow::writeExerciseTo(const QString &path)
{
    const AnyExercise exercise = record();
    QString reason;
    bool written = false;
    {
        Hourglass hourglass;
        written = text::writeFileBytes(path, exerciseFileBytes(exercise), &reason);
    }
    if (!written) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'enregistrer le fichier %1 : %2").arg(path, reason));
        return false;
    }
    m_exerciseFileName = path;
    m_save->setEnabled(true);
    setModified(false);
    ui::RecentFiles::instance().add(path);
    ui::dialogs().information(this, QStringLiteral("L'enregistrement est terminé."));
    return true;
}

bool EditorWindow::save()
{
    if (!commitPendingEdits())
        return false;
    if (m_exerciseFileName.isEmpty())
        return saveAs();
    return writeExerciseTo(m_exerciseFileName);
}

bool EditorWindow::saveAs()
{
    if (!commitPendingEdits())
        return false;
    const QString path = ui::dialogs().saveFileName(this, exerciseFileFilter(m_texts.kind), m_exerciseFileName);
    if (path.isEmpty())
        return false; // cancelled
    if (QFileInfo::exists(path)
        && ui::dialogs().question(this, QStringLiteral("Fichier existant"), overwriteQuestion(path)) != ui::DialogService::Answer::Yes)
        return false; // declined: the file name stays the one the window had
    return writeExerciseTo(path);
}

void EditorWindow::convertToHtml()
{
    convertPage(PageStyle::Classic);
}

void EditorWindow::convertToModernHtml()
{
    convertPage(PageStyle::Modern);
}

void EditorWindow::convertPage(PageStyle style)
{
    if (!commitPendingEdits())
        return;
    const QByteArray page = pageFileBytes(record(), deploymentSettings(), style);
    QString &remembered = style == PageStyle::Modern ? m_modernPageFileName : m_pageFileName;
    const QString path = ui::dialogs().saveFileName(this, HtmlFilter, remembered);
    if (path.isEmpty())
        return; // cancelled
    if (QFileInfo::exists(path)
        && ui::dialogs().question(this, QStringLiteral("Fichier existant"), overwriteQuestion(path)) != ui::DialogService::Answer::Yes)
        return;
    QString reason;
    bool written = false;
    {
        Hourglass hourglass;
        written = text::writeFileBytes(path, page, &reason);
    }
    if (!written) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'écrire la page %1 : %2").arg(path, reason));
        return;
    }
    remembered = path;
    ui::dialogs().information(this, QStringLiteral("La conversion est terminée."));
}

void EditorWindow::exportScormPackage()
{
    if (!commitPendingEdits())
        return;
    const QByteArray page = scorm::scormPage(record(), deploymentSettings());
    // The package starts beside the exercise, with its name.
    QString current = m_packageFileName;
    if (current.isEmpty() && !m_exerciseFileName.isEmpty()) {
        const QFileInfo exercise(m_exerciseFileName);
        current = exercise.dir().filePath(exercise.completeBaseName() + QStringLiteral(".zip"));
    }
    const QString path = ui::dialogs().saveFileName(this, ScormPackageFilter, current);
    if (path.isEmpty())
        return; // cancelled
    if (QFileInfo::exists(path)
        && ui::dialogs().question(this, QStringLiteral("Fichier existant"), overwriteQuestion(path)) != ui::DialogService::Answer::Yes)
        return;
    // The platform lists the exercise by its file's name, or by the package's
    // for an exercise never saved.
    const QString title = QFileInfo(m_exerciseFileName.isEmpty() ? path : m_exerciseFileName).completeBaseName();
    QString reason;
    bool written = false;
    {
        Hourglass hourglass;
        written = scorm::writePackage(path, title, {{title, page}}, &reason);
    }
    if (!written) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'écrire le paquet %1 : %2").arg(path, reason));
        return;
    }
    m_packageFileName = path;
    ui::dialogs().information(this, QStringLiteral("L'exportation est terminée."));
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

namespace {

// The folder of the previews, removed when the program ends.
QString previewFolder()
{
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quorvane-apercu-XXXXXX")));
    return folder.isValid() ? folder.path() : QString();
}

} // namespace

void EditorWindow::preview()
{
    previewPage(PageStyle::Classic);
}

void EditorWindow::previewModern()
{
    previewPage(PageStyle::Modern);
}

void EditorWindow::previewPage(PageStyle style)
{
    if (!commitPendingEdits())
        return;
    const QByteArray page = pageFileBytes(record(), deploymentSettings(), style);
    const QString folder = previewFolder();
    // One page per editor and style: "exo.QVD.HTML", "exo.QVD.moderne.HTML"
    // and "exo.QVB.HTML" open side by side without one replacing another.
    const QString base = m_exerciseFileName.isEmpty() ? QStringLiteral("apercu-") + objectName()
                                                      : QFileInfo(m_exerciseFileName).fileName();
    const QString suffix = style == PageStyle::Modern ? QStringLiteral(".moderne.HTML") : QStringLiteral(".HTML");
    const QString path = QDir(folder).filePath(base + suffix);
    QString reason = QStringLiteral("dossier temporaire indisponible");
    if (folder.isEmpty() || !text::writeFileBytes(path, page, &reason)) {
        ui::dialogs().information(this, QStringLiteral("Impossible d'écrire la page %1 : %2").arg(path, reason));
        return;
    }
    m_previewFileName = path;
    if (!ui::dialogs().openUrl(QUrl::fromLocalFile(path)))
        ui::dialogs().information(this, QStringLiteral("Aucun navigateur n'a pu ouvrir la page %1").arg(path));
}

void EditorWindow::showCheckReport()
{
    if (!commitPendingEdits())
        return;
    const QStringList problems = checkExercise(record());
    ui::dialogs().information(this, problems.isEmpty() ? QStringLiteral("Aucun problème détecté.") : problems.join(u'\n'));
}

void EditorWindow::showEvent(QShowEvent *event)
{
    if (!m_fitted && m_client && !event->spontaneous()) {
        m_fitted = true;
        // The form's first size, or more where its layout needs more.
        const QSize form = m_clientSize.expandedTo(m_client->minimumSizeHint());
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
    // Saved, or dropped by the teacher's answer.
    m_recoveryTimer.stop();
    m_recovery.remove();
    emit closed();
}

} // namespace qv
