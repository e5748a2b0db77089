// The teacher's preferences: the links accepted, the settings file rewritten
// with them (and nothing else of it lost), the pages' foot without them.
#include "core/teacher_preferences.h"
#include "core/text/file_io.h"
#include "core/types/exercise_types.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

class TeacherPreferencesTest : public QObject
{
    Q_OBJECT
private slots:
    void linkTargets_data();
    void linkTargets();
    void problems_data();
    void problems();
    void writtenIntoTheText_data();
    void writtenIntoTheText();
    void savedThroughTheWriter();
    void failedSaveLeavesTheFile_data();
    void failedSaveLeavesTheFile();
    void modernFootWithoutSettings_data();
    void modernFootWithoutSettings();
    void modernFootWithPreferences();
};

namespace {

// Preferences shared by the tests. Only link slots 0 and 2 are filled, so the written keys jump
// from link1 to link3, and the foot must show no "Lien 2".
TeacherPreferences sample()
{
    TeacherPreferences p;
    p.name = u"Marie Dupont"_s;
    p.school = u"Lycée Victor-Hugo"_s;
    p.mail = u"m.dupont@lycee.fr"_s;
    p.bannerLine = u"Grec ancien, seconde"_s;
    p.links[0] = {u"https://lycee.fr/grec"_s, u"Le cours"_s};
    p.links[2] = {u"mailto:m.dupont@lycee.fr"_s, u"Écrire"_s};
    return p;
}

// Gives "(absent)" instead of an empty array when the file cannot be opened, so a missing file and
// an empty file compare differently.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

} // namespace

// Only http and https, in any case and with a host, and mailto with an address are accepted. Other
// schemes, relative and protocol-relative paths, a missing host, a space and an empty target are
// refused.
void TeacherPreferencesTest::linkTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << u"https://lycee.fr/grec?x=1#a"_s << true;
    QTest::newRow("http") << u"http://lycee.fr"_s << true;
    QTest::newRow("scheme in capitals") << u"HTTPS://lycee.fr"_s << true;
    QTest::newRow("mailto") << u"mailto:prof@lycee.fr"_s << true;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
    QTest::newRow("data") << u"data:text/html,<script>alert(1)</script>"_s << false;
    QTest::newRow("relative") << u"cours/grec.html"_s << false;
    QTest::newRow("no host") << u"https:///grec"_s << false;
    QTest::newRow("protocol-relative") << u"//lycee.fr"_s << false;
    QTest::newRow("mailto without address") << u"mailto:"_s << false;
    QTest::newRow("file") << u"file:///etc/passwd"_s << false;
    QTest::newRow("space inside") << u"https://lycee.fr/le cours"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TeacherPreferencesTest::linkTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    QCOMPARE(isAcceptedLinkTarget(target), accepted);
}

void TeacherPreferencesTest::problems_data()
{
    // The link number counts from 1, as the messages show it ("Lien 4"); problems() subtracts one
    // to index the links.
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("problem"); // "" when kept
    QTest::newRow("whole link") << 1 << u"Cours"_s << u"https://lycee.fr"_s << QString();
    // A label of spaces alone with no target counts as an empty link and raises no problem, while
    // a blank label with a target does (next rows).
    QTest::newRow("empty link") << 1 << u"  "_s << QString() << QString();
    QTest::newRow("label without address") << 4 << u"Cours"_s << QString() << u"Lien 4\u00a0: l'adresse manque."_s;
    QTest::newRow("address without label") << 2 << u" "_s << u"https://lycee.fr"_s
                                           << u"Lien 2\u00a0: le texte du lien manque."_s;
    QTest::newRow("script address")
        << 6 << u"Cours"_s << u"javascript:alert(1)"_s
        << u"Lien 6\u00a0: l'adresse doit commencer par «\u00a0https://\u00a0», «\u00a0http://\u00a0» ou «\u00a0mailto:\u00a0»."_s;
}

void TeacherPreferencesTest::problems()
{
    QFETCH(int, link);
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(QString, problem);
    // Starting from the sample keeps every other link valid, so only the link under test can raise
    // a problem.
    TeacherPreferences p = sample();
    p.links[link - 1] = {target, label};
    QCOMPARE(preferencesProblem(p), problem);
    // Refused preferences are not written.
    QByteArray written;
    QString error;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"quorvane.ini"_s);
    // The save succeeds exactly when there is no problem, reports the problem text as its error,
    // and creates the file only on success.
    QCOMPARE(saveTeacherPreferences(file, p, &error), problem.isEmpty());
    QCOMPARE(error, problem);
    QCOMPARE(QFile::exists(file), problem.isEmpty());
}

void TeacherPreferencesTest::writtenIntoTheText_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The order in which the writer appends keys: author, mail, institution, subtitle, then each
    // filled link in number order.
    const QByteArray keys = "author1_name = Marie Dupont\nauthor1_mail = m.dupont@lycee.fr\ninstitution = Lycée Victor-Hugo\n"
                            "subtitle = Grec ancien, seconde\nlink1_label = Le cours\nlink1_target = https://lycee.fr/grec\n"
                            "link3_label = Écrire\nlink3_target = mailto:m.dupont@lycee.fr\n";
    QTest::newRow("no file") << QByteArray() << "[deployment]\n" + keys;
    // In the [deployment] section, the old subtitle and the first link1_label are replaced in
    // place. The duplicate link1_label and the link2 keys, whose link is now empty, are removed.
    // The missing keys go after the section's last line, before the blank line. The subtitle under
    // [other] stays, since only [deployment] is rewritten.
    QTest::newRow("other sections, comments and keys kept; old values replaced, cleared ones removed")
        << QByteArray("; réglages du lycée\n[other]\nsubtitle = pas ici\n\n[deployment]\n# la ligne du bandeau\n"
                      "subtitle = Ancienne ligne\nresponsible = M. le proviseur\nlink2_label = Vieux lien\n"
                      "link2_target = https://vieux.fr\nlink1_label = A\nlink1_label = B\n\n[fin]\nx = 1\n")
        << QByteArray("; réglages du lycée\n[other]\nsubtitle = pas ici\n\n[deployment]\n# la ligne du bandeau\n"
                      "subtitle = Grec ancien, seconde\nresponsible = M. le proviseur\nlink1_label = Le cours\n"
                      "author1_name = Marie Dupont\nauthor1_mail = m.dupont@lycee.fr\ninstitution = Lycée Victor-Hugo\n"
                      "link1_target = https://lycee.fr/grec\nlink3_label = Écrire\nlink3_target = mailto:m.dupont@lycee.fr\n"
                      "\n[fin]\nx = 1\n");
    // The line end found in the input (CRLF) is used for every added line. The missing last line
    // end is added before the blank line and the new section.
    QTest::newRow("Windows line ends and no last line end")
        << QByteArray("[autre]\r\nk = v")
        << QByteArray("[autre]\r\nk = v\r\n\r\n[deployment]\r\n") + QByteArray(keys).replace("\n", "\r\n");
}

void TeacherPreferencesTest::writtenIntoTheText()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QByteArray written;
    QString error;
    QVERIFY2(writeTeacherPreferences(before, sample(), &written, &error), qPrintable(error));
    QCOMPARE(written, after);
    // Read back, the text gives the preferences.
    DeploymentSettings settings = defaultDeploymentSettings();
    // Parsing the written bytes, starting from the defaults, must give the sample back, so the
    // writer uses the keys the reader expects.
    QVERIFY2(parseDeploymentSettings(written, &settings, &error), qPrintable(error));
    QCOMPARE(teacherPreferences(settings), sample());
}

void TeacherPreferencesTest::savedThroughTheWriter()
{
    QTemporaryDir dir;
    // The folders on this path do not exist in the new temporary folder; the save must create
    // them.
    const QString file = dir.filePath(u"config/quorvane/quorvane.ini"_s);
    QString error;
    QVERIFY2(saveTeacherPreferences(file, sample(), &error), qPrintable(error));
    DeploymentSettings settings = defaultDeploymentSettings();
    QVERIFY2(loadDeploymentSettings(file, &settings, &error), qPrintable(error));
    QCOMPARE(teacherPreferences(settings), sample());
    // What the editor keeps in force after saving is what the next run reads.
    QCOMPARE(settings, withTeacherPreferences(defaultDeploymentSettings(), sample()));

    // Cleared again: the keys go, the built-in values come back, and what
    // was added by hand in the meantime stays.
    QVERIFY(text::writeFileBytes(file, fileBytes(file) + "; à la main\n[autre]\nk = v\n", &error));
    // Saving empty preferences removes every key the sample wrote. The [deployment] header and the
    // lines added by hand stay.
    QVERIFY2(saveTeacherPreferences(file, TeacherPreferences{}, &error), qPrintable(error));
    QCOMPARE(fileBytes(file), QByteArray("[deployment]\n; à la main\n[autre]\nk = v\n"));
    settings = defaultDeploymentSettings();
    QVERIFY(loadDeploymentSettings(file, &settings, &error));
    // With the keys gone, loading gives exactly the defaults.
    QCOMPARE(settings, defaultDeploymentSettings());

    // A first file starts from the settings file in force.
    const QString inForce = dir.filePath(u"etc.ini"_s);
    QVERIFY(text::writeFileBytes(inForce, "[deployment]\nresponsible = M. le proviseur\n", &error));
    const QString fresh = dir.filePath(u"fresh/quorvane.ini"_s);
    // The fourth argument names the file that a new file starts from: its responsible line comes
    // before the new keys.
    QVERIFY2(saveTeacherPreferences(fresh, sample(), &error, inForce), qPrintable(error));
    QVERIFY(fileBytes(fresh).startsWith("[deployment]\nresponsible = M. le proviseur\nauthor1_name = Marie Dupont\n"));
}

void TeacherPreferencesTest::failedSaveLeavesTheFile_data()
{
    QTest::addColumn<QString>("place"); // under the temporary folder
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    // "plain" is a regular file made by the test, so this path needs a folder where a file already
    // is. The reason column is a fragment that the error must contain.
    QTest::newRow("folder under a regular file") << u"plain/quorvane.ini"_s << QByteArray() << u"plain"_s;
    QTest::newRow("a file that is not a settings text")
        << u"quorvane.ini"_s << QByteArray("[deployment]\nune ligne sans signe égal\n") << u"ligne 2"_s;
    QTest::newRow("not UTF-8") << u"quorvane.ini"_s << QByteArray("[deployment]\nsubtitle = \xE9t\xE9\n") << u"UTF-8"_s;
}

void TeacherPreferencesTest::failedSaveLeavesTheFile()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString error;
    const QByteArray plain = "une note\n";
    QVERIFY(text::writeFileBytes(dir.filePath(u"plain"_s), plain, &error));
    const QString file = dir.filePath(place);
    // Empty contents means the target is not created beforehand.
    if (!contents.isEmpty())
        QVERIFY(text::writeFileBytes(file, contents, &error));
    QVERIFY(!saveTeacherPreferences(file, sample(), &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // After the failed save, the note is unchanged and the target is absent or holds its old
    // bytes. The folder holds only the note and, if it was written, the target.
    QCOMPARE(fileBytes(dir.filePath(u"plain"_s)), plain);
    QCOMPARE(fileBytes(file), contents.isEmpty() ? QByteArray("(absent)") : contents);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             contents.isEmpty() ? 1 : 2); // no temporary file left
}

void TeacherPreferencesTest::modernFootWithoutSettings_data()
{
    QTest::addColumn<int>("kind");
    // One row per exercise kind, named by its JSON name; the kind is carried as an int and cast
    // back in the test.
    for (const ExerciseKind kind : exerciseKinds())
        QTest::newRow(qPrintable(typeInfo(kind).jsonName.toString())) << int(kind);
}

void TeacherPreferencesTest::modernFootWithoutSettings()
{
    QFETCH(int, kind);
    // An exercise parsed from empty bytes, with the default settings, must show no placeholder
    // text, only the product line in its foot, and no subtitle paragraph.
    const AnyExercise exercise = parseExerciseBytes(ExerciseKind(kind), QByteArray());
    const QString page = QString::fromUtf8(pageFileBytes(exercise, defaultDeploymentSettings(), PageStyle::Modern));
    for (const QString &placeholder : {u"Lien 1"_s, u"Auteur 1"_s, u"example.org"_s, u"Exercices interactifs"_s,
                                       u"Établissement"_s, u"informatiques"_s})
        QVERIFY2(!page.contains(placeholder), qPrintable(placeholder));
    QVERIFY(page.contains(u"<footer class=\"credits\"><p class=\"product\">Fait avec Quorvane</p></footer>"_s));
    QVERIFY(!page.contains(u"<p class=\"subtitle\">"_s));
}

void TeacherPreferencesTest::modernFootWithPreferences()
{
    const DeploymentSettings settings = withTeacherPreferences(defaultDeploymentSettings(), sample());
    for (const ExerciseKind kind : exerciseKinds()) {
        const QString page = QString::fromUtf8(
            pageFileBytes(parseExerciseBytes(kind, QByteArray()), settings, PageStyle::Modern));
        const QString foot = page.mid(page.indexOf(u"<footer"_s));
        // The links come in slot order, joined by " | ", with the empty slot skipped. Then the
        // author's name, linked to the mail address, is followed by the school.
        QVERIFY(foot.startsWith(u"<footer class=\"credits\"><p><a href=\"https://lycee.fr/grec\">Le cours</a> | "
                                "<a href=\"mailto:m.dupont@lycee.fr\">Écrire</a></p>"
                                "<p><a href=\"mailto:m.dupont@lycee.fr\">Marie Dupont</a>, Lycée Victor-Hugo</p>"
                                "<p class=\"product\">Fait avec Quorvane</p></footer>"_s));
        QVERIFY(page.contains(u"<p class=\"subtitle\">Grec ancien, seconde</p>"_s));
        QVERIFY(!page.contains(u"Lien 2"_s));
    }
}

QTEST_GUILESS_MAIN(TeacherPreferencesTest)
#include "tst_teacher_preferences.moc"
