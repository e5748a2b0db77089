// The lesson file: round trips, its schema, its recognition by content and
// the refusal of bad files, above all of paths that would reach out of the
// lesson's folder.

#include "core/lesson/lesson_file.h"
#include "support/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

// Lessons are checked from byte arrays and through temporary files, and written files are also
// checked against the external schema validator, run as a python3 process. The metatype
// declaration lets a Lesson travel as a data column in roundTrip_data. roundTrip checks the
// writer's exact byte shape, that parsing gives back an equal Lesson, and that writing that Lesson
// again gives the same bytes. refused checks that a failed parse leaves the caller's Lesson
// untouched and reports a one-line error holding the expected phrase; bytes that form a JSON
// object must also fail the validator. The last two tests call looksLikeLessonFile,
// lessonExercisePath and lessonPathFault directly.
Q_DECLARE_METATYPE(qv::Lesson)

namespace {

// Validates files against the lesson's schema with the real validator;
// `valid` says what the validator must find.
void validate(const QStringList &files, bool valid = true)
{
    QProcess p;
    // The validator script and the schema come from the QV_VALIDATOR and QV_LESSON_SCHEMA macros;
    // each file to check is appended after the schema argument.
    p.start(u"python3"_s, QStringList{QStringLiteral(QV_VALIDATOR), u"--schema"_s, QStringLiteral(QV_LESSON_SCHEMA)} + files);
    // A QVERIFY or QCOMPARE failing here returns only from this helper, but the calling test is
    // still marked failed.
    QVERIFY(p.waitForFinished(-1));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Exit code 0 means the validator found the files valid; both output streams go into the
    // message so a failure shows the validator's own report.
    QVERIFY2((p.exitCode() == 0) == valid, qPrintable(QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())));
}

// unknownKeys is left empty; rows that need it fill it afterwards.
Lesson lessonOf(const QString &title, const QString &introduction, const QStringList &exercises)
{
    Lesson lesson;
    lesson.title = title;
    lesson.introduction = introduction;
    lesson.exercises = exercises;
    return lesson;
}

} // namespace

class TstLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void recognisedByContent_data();
    void recognisedByContent();
    void exercisePaths();
};

void TstLessonFile::roundTrip_data()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::addRow("three exercises") << lessonOf(u"La deuxième déclinaison"_s, u"Lisez <b>d'abord</b> la leçon.\nPuis faites les exercices."_s,
                                                 {u"choix.quorvane"_s, u"exercices/trous.quorvane"_s, u"sentier.QVC"_s});
    QTest::addRow("empty lesson") << lessonOf(QString(), QString(), {});
    QTest::addRow("Greek, quotes, controls, astral") << lessonOf(u"« λόγος » \"cité\" \\ \t"_s, u"ligne\u2028séparée 😀"_s,
                                                                 {u"dossier avec espace/ἄνθρωπος.QVB"_s, u"./ici.quorvane"_s});
    // unknownKeys holds members the reader does not know; the round trip must keep them, an array
    // value included.
    Lesson later = lessonOf(u"Plus tard"_s, QString(), {u"a.quorvane"_s});
    later.unknownKeys.insert(u"color"_s, u"bleu"_s);
    later.unknownKeys.insert(u"notes"_s, QJsonArray{1, u"deux"_s});
    QTest::addRow("members of a later version kept") << later;
}

void TstLessonFile::roundTrip()
{
    QFETCH(Lesson, lesson);
    const QByteArray bytes = lessonFileBytes(lesson);
    // The writer puts format, version and title first, indents by two spaces and ends lines with
    // LF only, so its output can be compared byte for byte.
    QVERIFY(bytes.startsWith("{\n  \"format\": \"quorvane-lesson\",\n  \"version\": 1,\n  \"title\": "));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(bytes.endsWith("}\n"));
    QVERIFY(looksLikeLessonFile(bytes));
    Lesson read;
    QString error;
    QVERIFY2(parseLessonFile(bytes, &read, &error), qPrintable(error));
    QVERIFY(read == lesson);
    // Writing the parsed Lesson again must give the very same bytes, not just an equal Lesson.
    QCOMPARE(lessonFileBytes(read), bytes);
    // Through a file, as the program writes it, and against the schema.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"séance.quorvane-lesson"_s);
    QVERIFY2(writeLessonFile(path, lesson, &error), qPrintable(error));
    Lesson fromFile;
    QVERIFY2(readLessonFile(path, &fromFile, &error), qPrintable(error));
    QVERIFY(fromFile == lesson);
    validate({path});
}

void TstLessonFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // head is an object with no closing brace, so each row appends its exercises member and the
    // brace; the truncated row leaves both the bracket and the brace open.
    const QByteArray head = R"({"format":"quorvane-lesson","version":1,"title":"T",)";
    // reason is a fragment the error must contain, not the whole message.
    QTest::addRow("not JSON") << QByteArray("PK\x03\x04 pas du JSON") << u"JSON"_s;
    QTest::addRow("truncated") << head + R"("exercises":["a.quorvane")" << u"tronqué"_s;
    QTest::addRow("JSON array") << QByteArray("[]") << u"objet JSON"_s;
    QTest::addRow("an exercise file") << QByteArray(R"({"format":"quorvane-exercise","version":1,"type":"path"})")
                                      << u"«\u00a0format\u00a0» doit valoir \"quorvane-lesson\""_s;
    QTest::addRow("newer version") << QByteArray(R"({"format":"quorvane-lesson","version":2,"title":"T","exercises":[]})")
                                   << u"version 2 du format"_s;
    QTest::addRow("version as text") << QByteArray(R"({"format":"quorvane-lesson","version":"1","title":"T","exercises":[]})")
                                     << u"«\u00a0version\u00a0»"_s;
    QTest::addRow("no exercises") << QByteArray(R"({"format":"quorvane-lesson","version":1,"title":"T"})")
                                  << u"il manque «\u00a0exercises\u00a0»"_s;
    QTest::addRow("no title") << QByteArray(R"({"format":"quorvane-lesson","version":1,"exercises":[]})")
                              << u"il manque «\u00a0title\u00a0»"_s;
    QTest::addRow("title not a string") << QByteArray(R"({"format":"quorvane-lesson","version":1,"title":3,"exercises":[]})")
                                        << u"«\u00a0title\u00a0» doit être une chaîne"_s;
    QTest::addRow("exercises not an array") << head + R"("exercises":"a.quorvane"})" << u"doit être un tableau"_s;
    QTest::addRow("an exercise not a string") << head + R"("exercises":["a.quorvane",{"path":"b"}]})"
                                              << u"exercice 2\u00a0: son chemin doit être une chaîne"_s;
    QTest::addRow("absolute path") << head + R"("exercises":["a.quorvane","/home/prof/notes.quorvane"]})"
                                   << u"exercice 2\u00a0: «\u00a0/home/prof/notes.quorvane\u00a0» est un chemin absolu"_s;
    // The raw string keeps the doubled backslashes, so the JSON decodes them to single
    // backslashes, which must still count as an absolute path.
    QTest::addRow("Windows drive") << head + R"("exercises":["C:\\Users\\prof\\a.QVB"]})" << u"chemin absolu"_s;
    QTest::addRow("Windows share") << head + R"("exercises":["\\\\serveur\\a.QVB"]})" << u"chemin absolu"_s;
    QTest::addRow("climbs out") << head + R"("exercises":["../autre/a.quorvane"]})" << u"sort du dossier de la séance"_s;
    // Inner ".." steps are resolved first: "sous/../../a" ends one level above the lesson's
    // folder.
    QTest::addRow("climbs out deeper") << head + R"("exercises":["sous/../../a.quorvane"]})" << u"sort du dossier"_s;
    QTest::addRow("climbs out, Windows separators") << head + R"("exercises":["sous\\..\\..\\a.quorvane"]})"
                                                    << u"sort du dossier"_s;
    // Exercises are numbered from 1 in the messages.
    QTest::addRow("empty path") << head + R"("exercises":[""]})" << u"exercice 1\u00a0: chemin vide"_s;
}

void TstLessonFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // The Lesson is filled beforehand so that a failed parse can be seen to leave it as it was.
    Lesson lesson = lessonOf(u"Gardée"_s, QString(), {u"x.quorvane"_s});
    const Lesson before = lesson;
    QString error;
    QVERIFY(!parseLessonFile(bytes, &lesson, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // The error must stay on a single line.
    QVERIFY(!error.contains(u'\n'));
    QVERIFY(lesson == before);
    // The schema refuses the paths and the members alike (the JSON of the
    // others is not a lesson at all).
    if (QJsonDocument::fromJson(bytes).isObject()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"refusée.quorvane-lesson"_s);
        test::writeRaw(path, bytes);
        validate({path}, false);
    }
}

void TstLessonFile::recognisedByContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lesson");
    QTest::addRow("a lesson") << lessonFileBytes(lessonOf(u"T"_s, QString(), {})) << true;
    // A UTF-8 byte-order mark before the JSON must not stop recognition.
    QTest::addRow("a lesson after a byte-order mark") << "\xEF\xBB\xBF" + lessonFileBytes(lessonOf(u"T"_s, QString(), {})) << true;
    QTest::addRow("an exercise file") << QByteArray(R"({"format":"quorvane-exercise","version":1,"type":"path"})") << false;
    // Recognition goes by the format member, not by the text appearing anywhere in the file.
    QTest::addRow("an exercise titled like a lesson")
        << QByteArray(R"({"format":"quorvane-exercise","version":1,"type":"path","title":"quorvane-lesson"})") << false;
    QTest::addRow("a classic file") << QByteArray("Question\r\nquorvane-lesson\r\n") << false;
    QTest::addRow("nothing") << QByteArray() << false;
}

void TstLessonFile::recognisedByContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lesson);
    QCOMPARE(looksLikeLessonFile(bytes), lesson);
}

void TstLessonFile::exercisePaths()
{
    QCOMPARE(lessonExercisePath(u"/cours/grec/séance.quorvane-lesson"_s, u"exercices/a.quorvane"_s),
             u"/cours/grec/exercices/a.quorvane"_s);
    // Backslash separators in the stored path come out as forward slashes.
    QCOMPARE(lessonExercisePath(u"/cours/grec/séance.quorvane-lesson"_s, u"exercices\\b.QVB"_s), u"/cours/grec/exercices/b.QVB"_s);
    // A leading "./" is dropped from the joined path.
    QCOMPARE(lessonExercisePath(u"/cours/séance.quorvane-lesson"_s, u"./c.quorvane"_s), u"/cours/c.quorvane"_s);
    QCOMPARE(lessonPathFault(u"exercices/a.quorvane"_s), QString());
    // Two dots inside a file name are not a climb, so no fault is reported.
    QCOMPARE(lessonPathFault(u"a..b.quorvane"_s), QString());
}

// Runs with a core application only, as no test here opens a window.
QTEST_GUILESS_MAIN(TstLessonFile)
#include "tst_lesson_file.moc"
