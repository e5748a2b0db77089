// "Exercice" › "Options de la page…" in every editor, and the classic page of
// an exercise that the classic file cannot hold.
#include "core/choice/choice_exercise.h"
#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"
#include "gui/app_context.h"
#include "gui/frame/frame_texts.h"
#include "gui/page_options_dialog.h"
#include "support/editors.h"
#include "support/samples.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace qv;

// Registering PageOptions as a metatype lets QTest::addColumn and QFETCH carry whole option sets
// through the data tables below.
Q_DECLARE_METATYPE(qv::PageOptions)

namespace {

// Returns the marker "(illisible)" when the read fails, so a comparison against real bytes fails
// and shows the marker instead of an empty array.
QByteArray bytesOf(const QString &path)
{
    QByteArray bytes;
    QString error;
    return text::readFileBytes(path, &bytes, &error) ? bytes : QByteArray("(illisible)");
}

// Reads the options through commonOf, so the same check works for every exercise kind.
PageOptions optionsOf(const AnyExercise &exercise)
{
    return commonOf(exercise).options;
}

// Every option off its default, in a few combinations.
PageOptions allSet(text::Comparison comparison, int passMark, bool chronometer)
{
    PageOptions options;
    options.shuffle = true;
    options.retry = true;
    options.solution = true;
    options.comparison = comparison;
    options.passMark = passMark;
    options.chronometer = chronometer;
    options.letterHints = true;
    return options;
}

// Starts from the default options and lets a captureless lambda change one field, so a row tests
// that option alone, off its default.
PageOptions only(void (*set)(PageOptions *))
{
    PageOptions options;
    set(&options);
    return options;
}

// Finds the menu by its object name, then the action inside it; returns null if either is missing,
// so QVERIFY(action) fails cleanly.
QAction *optionsAction(EditorWindow *editor)
{
    QMenu *menu = editor->menuBar()->findChild<QMenu *>(QStringLiteral("exercice"));
    return menu ? menu->findChild<QAction *>(QStringLiteral("optionsPage")) : nullptr;
}

} // namespace

class PageOptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void dialogShowsAndGivesBackTheOptions_data();
    void dialogShowsAndGivesBackTheOptions();
    void optionsInEveryEditor_data();
    void optionsInEveryEditor();
    void optionsMakeAClassicFileAMisfit();
    void classicPageOfAMisfit_data();
    void classicPageOfAMisfit();
};

void PageOptionsTest::dialogShowsAndGivesBackTheOptions_data()
{
    QTest::addColumn<PageOptions>("options");
    // The two full rows take opposite ends of the pass mark range and both chronometer values, so
    // each control is checked at its extremes.
    QTest::newRow("defaults") << PageOptions();
    QTest::newRow("all set, ignoring capitals, 0 %, chronometer shown")
        << allSet(text::Comparison::IgnoringCapitals, 0, true);
    QTest::newRow("all set, ignoring accents, 100 %, chronometer hidden")
        << allSet(text::Comparison::IgnoringAccents, 100, false);
}

// Each option is shown in its control and read back from it; the controls
// set by hand give the options they say.
void PageOptionsTest::dialogShowsAndGivesBackTheOptions()
{
    QFETCH(PageOptions, options);
    // A dialog opened on a set of options must hand the same set back untouched.
    ui::PageOptionsDialog shown(options);
    QCOMPARE(shown.options(), options);
    QCOMPARE(shown.windowTitle(), QStringLiteral("Options de la page"));

    // The second dialog starts from the defaults, and its controls are found by object name and
    // set as a user would.
    ui::PageOptionsDialog typed{PageOptions()};
    typed.findChild<QCheckBox *>(QStringLiteral("shuffle"))->setChecked(options.shuffle);
    typed.findChild<QCheckBox *>(QStringLiteral("retry"))->setChecked(options.retry);
    typed.findChild<QCheckBox *>(QStringLiteral("solution"))->setChecked(options.solution);
    // The comparison combo's indices are taken to follow the enum's integer values.
    typed.findChild<QComboBox *>(QStringLiteral("comparison"))->setCurrentIndex(int(options.comparison));
    auto *passMark = typed.findChild<QSpinBox *>(QStringLiteral("passMark"));
    QCOMPARE(passMark->minimum(), 0);
    QCOMPARE(passMark->maximum(), 100);
    passMark->setValue(options.passMark);
    auto *chronometer = typed.findChild<QComboBox *>(QStringLiteral("chronometer"));
    // The chronometer has three states. Unset gives index 0, shown gives 1 and hidden gives 2. For
    // example, the row with the chronometer hidden holds false, so it selects index 2.
    chronometer->setCurrentIndex(!options.chronometer ? 0 : *options.chronometer ? 1 : 2);
    auto *letterHints = typed.findChild<QCheckBox *>(QStringLiteral("letterHints"));
    QCOMPARE(letterHints->text(), QStringLiteral("&Indice\u00a0: lettre suivante"));
    letterHints->setChecked(options.letterHints);
    QCOMPARE(typed.options(), options);
}

void PageOptionsTest::optionsInEveryEditor_data()
{
    // The kind is stored as an int and cast back to ExerciseKind when fetched.
    QTest::addColumn<int>("kind");
    QTest::addColumn<PageOptions>("options");
    // Each of these four sets is crossed with every exercise kind. Rows are named "jsonName, set
    // name".
    const QList<std::pair<const char *, PageOptions>> sets{
        {"all set", allSet(text::Comparison::IgnoringAccents, 80, false)},
        {"pass mark alone", only([](PageOptions *o) { o->passMark = 65; })},
        {"chronometer shown alone", only([](PageOptions *o) { o->chronometer = true; })},
        {"letter hints alone", only([](PageOptions *o) { o->letterHints = true; })},
    };
    for (ExerciseKind kind : exerciseKinds()) {
        for (const auto &[name, options] : sets)
            QTest::addRow("%s, %s", qPrintable(typeInfo(kind).jsonName.toString()), name) << int(kind) << options;
    }
}

// Cancel and OK without a change do nothing; OK with a change is one step
// that undo takes back, and the Quorvane file written holds the options.
void PageOptionsTest::optionsInEveryEditor()
{
    QFETCH(int, kind);
    QFETCH(PageOptions, options);
    // Dialogs give scripted answers while this object lives. Each one shown is recorded in
    // `shown`, and each answer is queued with a setNext call.
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("exercice.quorvane"));
    const AnyExercise sample = test::sample(ExerciseKind(kind));
    QString error;
    // The sample is written as a Quorvane file and opened, so the later save writes the same
    // format back.
    QVERIFY(text::writeFileBytes(file, quorvaneFileBytes(sample), &error));
    const std::unique_ptr<EditorWindow> editor = test::makeEditor(ExerciseKind(kind));
    QVERIFY(editor->openExerciseFile(file));
    QAction *action = optionsAction(editor.get());
    QVERIFY(action);

    // A nullopt answer stands for Annuler, and default options stand for OK with nothing changed;
    // neither may leave an undo step.
    dialogs.setNextPageOptions(std::nullopt); // Annuler
    action->trigger();
    dialogs.setNextPageOptions(PageOptions()); // OK, nothing changed
    action->trigger();
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("options"));
    // The first dialog opened on the sample's own options, and the check requires them to be the
    // defaults.
    QVERIFY(dialogs.shown.at(0).options == PageOptions());
    QCOMPARE(editor->undoStack()->count(), 0);
    QVERIFY(!editor->isModified());
    QCOMPARE(editor->shownExercise(), sample);

    // Every row differs from the defaults, so this OK must push exactly one undo step.
    dialogs.setNextPageOptions(options);
    action->trigger();
    QCOMPARE(editor->undoStack()->count(), 1);
    QCOMPARE(editor->undoStack()->undoText(), QStringLiteral("Modifier les options de la page"));
    QVERIFY(editor->isModified());
    QCOMPARE(optionsOf(editor->shownExercise()), options);
    // The dialog opens again on the options as they are now.
    dialogs.setNextPageOptions(std::nullopt);
    action->trigger();
    QVERIFY(dialogs.shown.constLast().options == options);

    // After the save, the file is parsed back and compared with the sample carrying the new
    // options.
    QVERIFY(editor->save());
    AnyExercise saved;
    QVERIFY2(parseQuorvaneFile(bytesOf(file), &saved, &error), qPrintable(error));
    AnyExercise expected = sample;
    commonOf(expected).options = options;
    QCOMPARE(saved, expected);
    // The QV_VALIDATOR script checks the written file. A timeout of -1 waits with no time limit,
    // and on a nonzero exit code its standard output becomes the failure message.
    QProcess validator;
    validator.start(QStringLiteral("python3"), {QStringLiteral(QV_VALIDATOR), file});
    QVERIFY(validator.waitForFinished(-1));
    QVERIFY2(validator.exitCode() == 0, validator.readAll().constData());

    // Undo moves away from the saved state, so the editor counts as modified again; redo returns
    // to it and clears that flag.
    editor->undoStack()->undo();
    QCOMPARE(editor->shownExercise(), sample);
    QVERIFY(editor->isModified()); // away from what was saved
    editor->undoStack()->redo();
    QCOMPARE(editor->shownExercise(), expected);
    QVERIFY(!editor->isModified());
    // No dialog came without a scripted answer, and every queued answer was used.
    QCOMPARE(dialogs.unexpected, 0);
    QVERIFY(dialogs.scriptUsedUp());
}

// Ctrl+S on the classic file names the options among what it cannot hold;
// Annuler leaves that file as it was.
void PageOptionsTest::optionsMakeAClassicFileAMisfit()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString classic = dir.filePath(QStringLiteral("exo.QVB"));
    // The classic file is written from a choice sample with default options, so turning on retry
    // alone is enough to make it unable to hold the exercise.
    const QByteArray bytes = exerciseFileBytes(test::sample(kindOf<ChoiceExercise>()));
    QString error;
    QVERIFY(text::writeFileBytes(classic, bytes, &error));
    const std::unique_ptr<EditorWindow> editor = test::makeEditor(kindOf<ChoiceExercise>());
    QVERIFY(editor->openExerciseFile(classic));
    dialogs.setNextPageOptions(only([](PageOptions *o) { o->retry = true; }));
    optionsAction(editor.get())->trigger();

    // Annuler answers the choice that the save raises, so save must report failure.
    dialogs.setNextChoice(QStringLiteral("Annuler"));
    QVERIFY(!editor->save());
    QCOMPARE(dialogs.shown.constLast().kind, QStringLiteral("choice"));
    QVERIFY(dialogs.shown.constLast().text.contains(QStringLiteral("des options de la page")));
    // The file keeps its old bytes, and no other file is left in the directory.
    QCOMPARE(bytesOf(classic), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("exo.QVB")});
    // Nothing was saved, so the option change still marks the editor modified.
    QVERIFY(editor->isModified());
    QCOMPARE(dialogs.unexpected, 0);
}

void PageOptionsTest::classicPageOfAMisfit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("preview");
    QTest::newRow("conversion, modern page made") << QStringLiteral("Créer la page moderne") << false;
    QTest::newRow("conversion, cancelled") << QStringLiteral("Annuler") << false;
    QTest::newRow("preview, modern page shown") << QStringLiteral("Créer la page moderne") << true;
    QTest::newRow("preview, cancelled") << QStringLiteral("Annuler") << true;
}

// The classic page is never made of an exercise that the classic file cannot
// hold: its items are greyed in the menu, and taken all the same (their key),
// one line says what it cannot show and offers the modern page.
void PageOptionsTest::classicPageOfAMisfit()
{
    QFETCH(QString, answer);
    QFETCH(bool, preview);
    // Any answer but Annuler means the modern page is accepted.
    const bool modern = answer != u"Annuler";
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    AnyExercise exercise = test::sample(kindOf<ChoiceExercise>());
    // A title and a pass mark of 70 are the two things the offer below names as beyond the classic
    // page.
    commonOf(exercise).title = QStringLiteral("Le génitif");
    commonOf(exercise).options.passMark = 70;
    const QString file = dir.filePath(QStringLiteral("exo.quorvane"));
    QString error;
    QVERIFY(text::writeFileBytes(file, quorvaneFileBytes(exercise), &error));
    const std::unique_ptr<EditorWindow> editor = test::makeEditor(kindOf<ChoiceExercise>());
    QVERIFY(editor->openExerciseFile(file));
    QCOMPARE(editor->shownExercise(), exercise);
    // Emitting aboutToShow lets the menu update its items before their enabled state is checked.
    emit editor->fileMenu()->aboutToShow();
    for (const char *item : {"pageClassique", "apercuClassique"})
        QVERIFY(!editor->fileMenu()->findChild<QAction *>(QString::fromLatin1(item))->isEnabled());

    const QString page = dir.filePath(QStringLiteral("page.HTML"));
    // A file name is queued only for the conversion; the preview asks for none.
    dialogs.setNextChoice(answer);
    if (modern && !preview)
        dialogs.setNextFileName(page);
    // The greyed items' methods are called directly, as their shortcut keys still reach them.
    if (preview)
        editor->previewClassic();
    else
        editor->convertToClassicHtml();

    const ui::ScriptedDialogService::Shown &offer = dialogs.shown.at(0);
    QCOMPARE(offer.kind, QStringLiteral("choice"));
    QCOMPARE(offer.text, QStringLiteral("La page classique ne peut pas tout montrer (un titre\u00a0; des options de la page)\u00a0; "
                                        "la page moderne le peut."));
    QCOMPARE(offer.buttons, (QStringList{QStringLiteral("Créer la page moderne"), QStringLiteral("Annuler")}));
    // Escape maps to button 1, Annuler.
    QCOMPARE(offer.escape, 1);
    // Both accepting branches must produce exactly the modern page bytes for this exercise.
    const QByteArray modernPage = pageFileBytes(exercise, deploymentSettings(), PageStyle::Modern);
    if (!modern) {
        // After Annuler, no file dialog, message or page follows, and no preview is recorded.
        QCOMPARE(dialogs.shown.size(), 1); // nothing asked or said after it
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("exo.quorvane")});
        QVERIFY(editor->previewFileName().isEmpty());
    } else if (preview) {
        // The preview opens one URL and writes the modern page beside it under a ".moderne.HTML"
        // name.
        QCOMPARE(dialogs.openedUrls.size(), 1);
        QVERIFY(editor->previewFileName().endsWith(QStringLiteral(".moderne.HTML")));
        QCOMPARE(bytesOf(editor->previewFileName()), modernPage);
    } else {
        // The second dialog is a save dialog whose text is the HTML filter.
        QCOMPARE(dialogs.shown.at(1).kind, QStringLiteral("save"));
        QCOMPARE(dialogs.shown.at(1).text, HtmlFilter);
        QCOMPARE(bytesOf(page), modernPage);
        // The written page is recorded as the modern page, while the classic page name stays
        // empty, and the last message reports the file written.
        QCOMPARE(editor->modernPageFileName(), page);
        QVERIFY(editor->pageFileName().isEmpty());
        QCOMPARE(dialogs.messages().constLast(), pageWrittenMessage(page));
    }
    QCOMPARE(dialogs.unexpected, 0);
}

// QTEST_MAIN supplies main, which runs every private slot and each row of its data function.
QTEST_MAIN(PageOptionsTest)
#include "tst_page_options.moc"
