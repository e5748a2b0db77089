// "Fichier › Préférences…": the dialog, the settings file it writes, and the
// About window and pages that show them at once.
#include "core/teacher_preferences.h"
#include "core/text/file_io.h"
#include "core/types/exercise_types.h"
#include "gui/about_window.h"
#include "gui/app/main_window.h"
#include "gui/app_context.h"
#include "gui/preferences_dialog.h"
#include "gui/puzzle/puzzle_editor.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

namespace {

// Fills the teacher's name, school and mail and only the first of the links; the other links keep
// their defaults.
TeacherPreferences sample()
{
    TeacherPreferences p;
    p.name = u"Marie Dupont"_s;
    p.school = u"Lycée Victor-Hugo"_s;
    p.mail = u"m.dupont@lycee.fr"_s;
    p.links[0] = {u"https://lycee.fr/grec"_s, u"Le cours"_s};
    return p;
}

QAction *preferencesAction(QMainWindow *window)
{
    // Looks up the menu by object name, and the action by both object name and displayed text with
    // its mnemonic; returns null when either is missing.
    auto *file = window->menuBar()->findChild<QMenu *>(u"fichier"_s);
    if (!file)
        return nullptr;
    for (QAction *a : file->actions())
        if (a->objectName() == u"preferences" && a->text() == u"&Préférences…")
            return a;
    return nullptr;
}

QString aboutTexts(QWidget *about)
{
    // Only labels visible within the About window count, joined by line feeds so contains() can
    // search them as one text.
    QStringList texts;
    for (const QLabel *label : about->findChildren<QLabel *>())
        if (label->isVisibleTo(about))
            texts.append(label->text());
    return texts.join(u'\n');
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened returns a marker rather than empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

} // namespace

class PreferencesTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedAndShownAtOnce();
    void notSaved_data();
    void notSaved();
    void dialogChecksLinks();

private:
    QTemporaryDir m_config;
    QByteArray m_oldConfig;
};

void PreferencesTest::init()
{
    // Saves the caller's XDG_CONFIG_HOME so cleanup can restore it, then points it at the
    // temporary directory, where the settings file is looked for under the quorvane folder.
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    setDeploymentSettings(defaultDeploymentSettings());
}

void PreferencesTest::cleanup()
{
    // Removing the file, restoring the environment and settings, and closing any About window
    // keeps each test from seeing another's state.
    QFile::remove(m_config.filePath(u"quorvane/quorvane.ini"_s));
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    setDeploymentSettings(defaultDeploymentSettings());
    if (AboutWindow::current())
        AboutWindow::current()->close();
}

void PreferencesTest::savedAndShownAtOnce()
{
    ui::ScopedScriptedDialogs dialogs;
    MainWindow main;
    QPointer<AboutWindow> about = AboutWindow::showAbout();
    // The built-in settings: no example address, and a hint where to set the name.
    QVERIFY(!aboutTexts(about).contains(u"example.org"_s));
    QVERIFY(aboutTexts(about).contains(u"Enseignant\u00a0: à indiquer dans Fichier › Préférences…"_s));

    const QString file = m_config.filePath(u"quorvane/quorvane.ini"_s);
    dialogs.setNextPreferences(sample());
    QAction *action = preferencesAction(&main);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, u"preferences"_s);
    // The dialog is offered empty preferences, not the built-in settings' texts.
    QCOMPARE(dialogs.shown[0].preferences, TeacherPreferences{}); // nothing of the built-in texts offered
    QCOMPARE(dialogs.unexpected, 0);

    DeploymentSettings read = defaultDeploymentSettings();
    QString error;
    // The file written by the dialog reads back into exactly the settings now in use, and the
    // About window and page show them without a restart.
    QVERIFY2(loadDeploymentSettings(file, &read, &error), qPrintable(error));
    QCOMPARE(read, deploymentSettings());
    QCOMPARE(deploymentSettingsFile(), file);
    QVERIFY(aboutTexts(about).contains(u"Enseignant\u00a0: Marie Dupont, Lycée Victor-Hugo"_s));
    QVERIFY(aboutTexts(about).contains(file));
    const QString page = QString::fromUtf8(
        pageFileBytes(parseExerciseBytes(kindOf<PuzzleExercise>(), QByteArray()), deploymentSettings(), PageStyle::Modern));
    // The modern page carries the teacher's name as link text, followed by the school.
    QVERIFY(page.contains(u">Marie Dupont</a>, Lycée Victor-Hugo</p>"_s));

    // From an editor, the dialog shows what was set; a change is kept.
    PuzzleEditor editor;
    TeacherPreferences changed = sample();
    changed.name = u"M. Martin"_s;
    dialogs.setNextPreferences(changed);
    QAction *fromEditor = preferencesAction(&editor);
    QVERIFY(fromEditor);
    fromEditor->trigger();
    // From the editor the dialog is offered what was saved from the main window; the new name is
    // written on the author1_name line.
    QCOMPARE(dialogs.shown.last().preferences, sample());
    QCOMPARE(teacherPreferences(deploymentSettings()), changed);
    QVERIFY(fileBytes(file).contains("author1_name = M. Martin\n"));
    QVERIFY(dialogs.messages().isEmpty());
}

void PreferencesTest::notSaved_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("configUnderFile");
    QTest::addColumn<QString>("link"); // the first link's address
    QTest::addColumn<QString>("message"); // "" for none
    QTest::newRow("cancelled") << true << false << u"https://lycee.fr"_s << QString();
    QTest::newRow("a folder under a regular file")
        << false << true << u"https://lycee.fr"_s << u"Les préférences n'ont pas été enregistrées dans "_s;
    QTest::newRow("a script as address")
        << false << false << u"javascript:alert(1)"_s << u"Lien 1\u00a0: l'adresse doit commencer par"_s;
}

void PreferencesTest::notSaved()
{
    QFETCH(bool, cancelled);
    QFETCH(bool, configUnderFile);
    QFETCH(QString, link);
    QFETCH(QString, message);
    const QString plain = m_config.filePath(u"plain"_s);
    QString error;
    QVERIFY(text::writeFileBytes(plain, "une note\n", &error));
    // With XDG_CONFIG_HOME set to a regular file, the folder for the settings file cannot be
    // created beneath it.
    if (configUnderFile)
        qputenv("XDG_CONFIG_HOME", plain.toUtf8());

    ui::ScopedScriptedDialogs dialogs;
    MainWindow main;
    TeacherPreferences p = sample();
    p.links[0].target = link;
    // std::nullopt scripts a cancelled dialog.
    dialogs.setNextPreferences(cancelled ? std::nullopt : std::optional(p));
    preferencesAction(&main)->trigger();
    QCOMPARE(dialogs.unexpected, 0);
    const QStringList messages = dialogs.messages();
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
    } else {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(message), qPrintable(messages[0]));
    }
    // In all three cases nothing changes: default settings, no settings file recorded, the plain
    // file untouched and no ini file written.
    QCOMPARE(deploymentSettings(), defaultDeploymentSettings());
    QCOMPARE(deploymentSettingsFile(), QString());
    QCOMPARE(fileBytes(plain), QByteArray("une note\n"));
    QVERIFY(!QFile::exists(m_config.filePath(u"quorvane/quorvane.ini"_s)));
}

void PreferencesTest::dialogChecksLinks()
{
    ui::PreferencesDialog dialog(sample());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), u"Préférences"_s);
    QCOMPARE(dialog.preferences(), sample());
    // Every caption ends with a non-breaking space before its colon.
    int captions = 0;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!label->text().endsWith(u':'))
            continue;
        ++captions;
        QVERIFY2(label->text().endsWith(u"\u00a0:"_s), qPrintable(label->text()));
    }
    // At least ten captions must end with a non-breaking space before the colon: four for the
    // teacher and six for the links.
    QVERIFY(captions >= 10); // the four of the teacher and the six links

    auto *problem = dialog.findChild<QLabel *>(u"problemLabel"_s);
    auto *target = dialog.findChild<QLineEdit *>(u"linkTarget2"_s);
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QVERIFY(problem && target && ok);
    // A data: address in link 2 is refused: the dialog stays open and the problem label names link
    // 2.
    QTest::keyClicks(target, u"data:text/html,x"_s);
    dialog.findChild<QLineEdit *>(u"linkLabel2"_s)->setText(u"Exercices"_s);
    ok->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(problem->isVisible());
    QVERIFY2(problem->text().startsWith(u"Lien 2\u00a0: l'adresse doit commencer par"_s), qPrintable(problem->text()));
    // Spaces around the address are trimmed in the stored link, and the dialog is then accepted.
    target->setText(u"  https://lycee.fr/exercices  "_s);
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    TeacherPreferences expected = sample();
    expected.links[1] = {u"https://lycee.fr/exercices"_s, u"Exercices"_s};
    QCOMPARE(dialog.preferences(), expected);
}

QTEST_MAIN(PreferencesTest)
#include "tst_preferences.moc"
