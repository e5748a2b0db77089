// quorvane-convert lesson: a lesson file made into its page, and refused
// whole, in one French line, when one of its exercises cannot be read.
#include "core/lesson/lesson_file.h"
#include "core/modern_page_sections.h"
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"
#include "support/converter.h"
#include "support/files.h"
#include "support/samples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;
using test::contents;
using test::sample;
using test::writeRaw;

namespace {

using Run = test::ConvertRun;
using test::convert;

QByteArray lessonBytes(const QStringList &exercises)
{
    Lesson lesson;
    lesson.title = u"Séance d'essai"_s;
    lesson.exercises = exercises;
    return lessonFileBytes(lesson);
}

// The lesson page's data block, and each exercise's page as its script puts it together.
QStringList framePages(const QByteArray &page)
{
    static const QRegularExpression block(u"<script type=\"application/json\" id=\"lesson-data\">(.*?)</script>"_s,
                                          QRegularExpression::DotMatchesEverythingOption);
    const QJsonObject data = QJsonDocument::fromJson(block.match(QString::fromUtf8(page)).captured(1).toUtf8()).object();
    const QJsonArray texts = data.value(u"texts"_s).toArray();
    QStringList pages;
    for (const QJsonValue exercise : data.value(u"exercises"_s).toArray()) {
        QString whole;
        for (const QJsonValue piece : exercise.toObject().value(u"pieces"_s).toArray())
            whole += piece.isDouble() ? texts.at(piece.toInt()).toString() : piece.toString();
        pages.append(whole);
    }
    return pages;
}

} // namespace

class ConvertLessonTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void everyExerciseInItsFrame();
    void tenExercisesOfTenItemsInOneSmallFile();
    void teacherTextShownNeverRun();
    void pageCutIntoItsSections_data();
    void pageCutIntoItsSections();
    void refusedWhole_data();
    void refusedWhole();
    void commandLineMistakes_data();
    void commandLineMistakes();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
};

void ConvertLessonTest::everyExerciseInItsFrame()
{
    // A classic file, a Quorvane file in a subfolder, Windows separators; the
    // lesson known by its content under any name.
    const AnyExercise choice = sample(kindOf<ChoiceExercise>());
    const AnyExercise gaps = sample(kindOf<GapsExercise>());
    writeRaw(path(u"choix.QVB"_s), exerciseFileBytes(choice));
    QVERIFY(QDir(m_dir.path()).mkpath(u"textes"_s));
    writeRaw(path(u"textes/trous.quorvane"_s), quorvaneFileBytes(gaps));
    QVERIFY(QFile::link(path(u"choix.QVB"_s), path(u"textes/lien.QVB"_s))); // a link inside the folder is its file
    writeRaw(path(u"notes.txt"_s), lessonBytes({u"choix.QVB"_s, u"textes\\trous.quorvane"_s, u"textes/lien.QVB"_s}));

    const Run run = convert({u"lesson"_s, path(u"notes.txt"_s)});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QByteArray page = contents(path(u"notes.html"_s)); // beside the lesson by default
    QVERIFY(page.startsWith("<!DOCTYPE html>\n<html lang=\"fr\">"));
    QVERIFY(page.contains("<title>Séance d&#39;essai</title>"));
    AnyExercise readChoice;
    QString error;
    QVERIFY(readExerciseFile(path(u"choix.QVB"_s), &readChoice, &error));
    const QString choicePage = QString::fromUtf8(pageFileBytes(readChoice, defaultDeploymentSettings(), PageStyle::Modern));
    const QString gapsPage = QString::fromUtf8(pageFileBytes(gaps, defaultDeploymentSettings(), PageStyle::Modern));
    QCOMPARE(framePages(page), (QStringList{choicePage, gapsPage, choicePage}));

    // -o names the page; the same lesson gives the same bytes.
    QCOMPARE(convert({u"lesson"_s, path(u"notes.txt"_s), u"-o"_s, path(u"page.html"_s)}).status, 0);
    QCOMPARE(contents(path(u"page.html"_s)), page);
}

void ConvertLessonTest::tenExercisesOfTenItemsInOneSmallFile()
{
    // Each type twice, each of ten items, Greek in every one.
    const auto file = [](const QJsonObject &content) {
        QJsonObject object = content;
        object.insert(u"format"_s, u"quorvane-exercise"_s);
        object.insert(u"version"_s, 1);
        return QJsonDocument(object).toJson();
    };
    QStringList names;
    for (int copy = 1; copy <= 2; ++copy) {
        QJsonArray questions, gapsText, puzzleRows, marketRows, words, cells;
        for (int i = 1; i <= 10; ++i) {
            questions.append(QJsonObject{{u"question"_s, u"Génitif de λόγος (%1) ?"_s.arg(i)}, {u"exactAnswer"_s, u"λόγου"_s},
                                         {u"choices"_s, QJsonArray{u"λόγος"_s, u"λόγου"_s, u"λόγῳ"_s, u"λόγον"_s}},
                                         {u"explanation"_s, u"Deuxième déclinaison."_s}});
            gapsText.append(u"Phrase %1 : ὁ ἄνθρωπος βλέπει "_s.arg(i));
            gapsText.append(QJsonObject{{u"answers"_s, QJsonArray{u"τὸν"_s}}, {u"hint"_s, u"accusatif"_s}});
            gapsText.append(u" ἵππον. "_s);
            puzzleRows.append(QJsonObject{{u"segment"_s, u"Segment %1"_s.arg(i)}, {u"answer"_s, u"ἄνθρωπος"_s}});
            marketRows.append(QJsonObject{{u"sentenceStart"_s, u"Le "_s}, {u"frenchTerm"_s, u"chemin"_s},
                                          {u"sentenceEnd"_s, u" est long."_s}, {u"exactAnswer"_s, u"ὁδός"_s}});
            words.append(u"mot%1"_s.arg(i));
        }
        for (int k = 0; k < 100; ++k)
            cells.append(k % 11 == 0 ? u"Α"_s : QString());
        const QList<std::pair<QString, QJsonObject>> exercises{
            {u"choix"_s, {{u"type"_s, u"choice"_s}, {u"questions"_s, questions}}},
            {u"trous"_s, {{u"type"_s, u"gaps"_s}, {u"text"_s, gapsText}}},
            {u"puzzle"_s, {{u"type"_s, u"puzzle"_s}, {u"sourceText"_s, u"ὁ ἄνθρωπος λέγει"_s}, {u"rows"_s, puzzleRows}}},
            {u"marche"_s, {{u"type"_s, u"market"_s}, {u"rows"_s, marketRows}, {u"words"_s, words}}},
            {u"sentier"_s, {{u"type"_s, u"path"_s}, {u"rows"_s, 10}, {u"columns"_s, 10}, {u"cells"_s, cells},
                            {u"horizontal"_s, u"1. un mot"_s}, {u"vertical"_s, u"A. un autre"_s}}}};
        for (const auto &[name, content] : exercises) {
            QJsonObject titled = content;
            titled.insert(u"title"_s, u"%1 %2"_s.arg(name).arg(copy));
            names.append(u"%1%2.quorvane"_s.arg(name).arg(copy));
            writeRaw(path(names.last()), file(titled));
        }
    }
    writeRaw(path(u"dix.quorvane-lesson"_s), lessonBytes(names));
    const Run run = convert({u"lesson"_s, path(u"dix.quorvane-lesson"_s)});
    QCOMPARE(run.err, QString());
    const QByteArray page = contents(path(u"dix.html"_s));
    QCOMPARE(framePages(page).size(), 10);
    QVERIFY2(page.size() < 250 * 1024, qPrintable(QString::number(page.size())));
}

void ConvertLessonTest::teacherTextShownNeverRun()
{
    // A lesson received from someone else: its texts and its exercise's title are shown as text.
    AnyExercise exercise = sample(kindOf<ChoiceExercise>());
    commonOf(exercise).title = u"<img src=x onerror=alert(1)> λόγος </script><script>alert(2)</script>"_s;
    writeRaw(path(u"piège.quorvane"_s), quorvaneFileBytes(exercise));
    Lesson lesson;
    lesson.title = u"<b>Titre</b> <script>alert(3)</script>"_s;
    lesson.introduction = u"<i>Lisez</i> : <iframe src=\"https://exemple.org\"></iframe>"_s;
    lesson.exercises = {u"piège.quorvane"_s};
    writeRaw(path(u"piège.quorvane-lesson"_s), lessonFileBytes(lesson));
    QCOMPARE(convert({u"lesson"_s, path(u"piège.quorvane-lesson"_s)}).status, 0);
    const QString page = QString::fromUtf8(contents(path(u"piège.html"_s)));
    for (const QString &run : {u"<img"_s, u"<script>alert"_s, u"<iframe"_s, u"</script><script>"_s})
        QVERIFY2(!page.contains(run), qPrintable(run));
    QVERIFY(page.contains(u"<h1><b>Titre</b> &lt;script&gt;alert(3)&lt;/script&gt;</h1>"_s));
    QVERIFY(page.contains(u"<i>Lisez</i>\u00a0: &lt;iframe"_s)); // French spacing too
    QVERIFY(page.contains(u"&lt;img src=x onerror=alert(1)&gt; <span lang=\"grc\">λόγος</span>"_s));
}

void ConvertLessonTest::pageCutIntoItsSections_data()
{
    QTest::addColumn<int>("kind");
    for (ExerciseKind kind : exerciseKinds())
        QTest::addRow("%s", qPrintable(typeInfo(kind).jsonName.toString())) << int(kind);
}

void ConvertLessonTest::pageCutIntoItsSections()
{
    QFETCH(int, kind);
    AnyExercise first = sample(ExerciseKind(kind));
    AnyExercise second = first;
    commonOf(second).title = u"Un autre titre </style></script>"_s;
    modern::PageSections a;
    modern::PageSections b;
    const QByteArray page = pageFileBytes(first, defaultDeploymentSettings(), PageStyle::Modern);
    QVERIFY(modern::pageSections(page, &a));
    QVERIFY(modern::pageSections(pageFileBytes(second, defaultDeploymentSettings(), PageStyle::Modern), &b));
    QCOMPARE((a.head + a.sharedStyle + a.typeStyle + a.middle + a.sharedScript + a.typeScript + a.tail).toUtf8(), page);
    // Two pages of a type share their style sheet and script, whatever their texts.
    QVERIFY(!a.typeStyle.isEmpty() && !a.typeScript.isEmpty());
    QCOMPARE(b.typeStyle, a.typeStyle);
    QCOMPARE(b.typeScript, a.typeScript);
    QVERIFY(b.middle != a.middle || b.head != a.head);
    QVERIFY(!modern::pageSections("<!DOCTYPE html><p>autre chose</p>", &a));
}

void ConvertLessonTest::refusedWhole_data()
{
    QTest::addColumn<QByteArray>("lesson");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("oldPage"); // a page of that name is there already
    const auto entries = [](const QStringList &exercises) { return lessonBytes(exercises); };
    QTest::addRow("missing exercise") << entries({u"bon.quorvane"_s, u"manque.quorvane"_s})
                                      << u"exercice 2 («\u00a0manque.quorvane\u00a0»)\u00a0: le fichier n'existe pas"_s << false;
    QTest::addRow("missing exercise, a page there already") << entries({u"manque.quorvane"_s})
                                                            << u"exercice 1 («\u00a0manque.quorvane\u00a0»)"_s << true;
    QTest::addRow("a folder named as an exercise") << entries({u"bon.quorvane"_s, u"dossier.quorvane"_s})
                                                   << u"exercice 2 («\u00a0dossier.quorvane\u00a0»)\u00a0: "_s << false;
    QTest::addRow("not an exercise") << entries({u"faux.quorvane"_s}) << u"exercice 1 («\u00a0faux.quorvane\u00a0»)\u00a0: ce n'est pas du JSON"_s
                                     << true;
    QTest::addRow("unknown file type") << entries({u"notes.odt"_s}) << u"type de fichier inconnu"_s << false;
    QTest::addRow("a lesson in a lesson") << entries({u"autre.quorvane-lesson"_s})
                                          << u"exercice 1 («\u00a0autre.quorvane-lesson\u00a0»)\u00a0: c'est une séance, pas un exercice"_s
                                          << false;
    QTest::addRow("absolute path") << QByteArray(R"({"format":"quorvane-lesson","version":1,"title":"T","exercises":["/etc/passwd"]})")
                                   << u"exercice 1\u00a0: «\u00a0/etc/passwd\u00a0» est un chemin absolu"_s << true;
    QTest::addRow("out of the lesson's folder")
        << QByteArray(R"({"format":"quorvane-lesson","version":1,"title":"T","exercises":["../bon.quorvane"]})")
        << u"sort du dossier de la séance"_s << false;
    QTest::addRow("an exercise given as the lesson") << quorvaneFileBytes(sample(kindOf<PathExercise>()))
                                                    << u"ce n'est pas une séance Quorvane"_s << false;
    QTest::addRow("a link out of the lesson's folder") << entries({u"bon.quorvane"_s, u"lien.quorvane"_s})
                                                       << u"exercice 2 («\u00a0lien.quorvane\u00a0»)\u00a0: c'est un lien vers un fichier hors du dossier"_s
                                                       << true;
    QTest::addRow("a folder linked from outside") << entries({u"partagé/bon.quorvane"_s})
                                                  << u"lien vers un fichier hors du dossier"_s << false;
    QTest::addRow("a newer lesson") << QByteArray(R"({"format":"quorvane-lesson","version":7,"title":"T","exercises":[]})")
                                    << u"mettez Quorvane à jour"_s << true;
}

void ConvertLessonTest::refusedWhole()
{
    QFETCH(QByteArray, lesson);
    QFETCH(QString, reason);
    QFETCH(bool, oldPage);
    writeRaw(path(u"bon.quorvane"_s), quorvaneFileBytes(sample(kindOf<ChoiceExercise>())));
    writeRaw(path(u"faux.quorvane"_s), "pas du JSON");
    writeRaw(path(u"autre.quorvane-lesson"_s), lessonBytes({u"bon.quorvane"_s}));
    QVERIFY(QDir(m_dir.path()).mkpath(u"dossier.quorvane"_s));
    // Links that lead out of the lesson's folder, to the teacher's other files.
    writeRaw(m_outside.filePath(u"bon.quorvane"_s), quorvaneFileBytes(sample(kindOf<PathExercise>())));
    QFile::link(m_outside.filePath(u"bon.quorvane"_s), path(u"lien.quorvane"_s));
    QFile::link(m_outside.path(), path(u"partagé"_s));
    writeRaw(path(u"séance.quorvane-lesson"_s), lesson);
    const QString output = path(u"séance.html"_s);
    QFile::remove(output);
    if (oldPage)
        writeRaw(output, "ancienne page");
    const Run run = convert({u"lesson"_s, path(u"séance.quorvane-lesson"_s)});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(u"quorvane-convert: "_s + path(u"séance.quorvane-lesson"_s) + u": "_s), qPrintable(run.err));
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
    // Nothing half-published: the old page as it was, or none.
    QCOMPARE(contents(output), oldPage ? QByteArray("ancienne page") : QByteArray("<absent>"));
}

void ConvertLessonTest::commandLineMistakes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::addRow("no lesson") << QStringList{u"lesson"_s} << 2 << u"usage: quorvane-convert lesson"_s;
    QTest::addRow("two lessons") << QStringList{u"lesson"_s, u"a.quorvane-lesson"_s, u"b.quorvane-lesson"_s} << 2
                                 << u"usage: quorvane-convert lesson"_s;
    QTest::addRow("unknown option") << QStringList{u"lesson"_s, u"--tout"_s, u"a.quorvane-lesson"_s} << 2
                                    << u"usage: quorvane-convert lesson"_s;
    QTest::addRow("the page over an exercise") << QStringList{u"lesson"_s, u"a.quorvane-lesson"_s, u"-o"_s, u"bon.quorvane"_s}
                                               << 1 << u"la page remplacerait la séance ou un de ses fichiers"_s;
    QTest::addRow("the page over the lesson") << QStringList{u"lesson"_s, u"a.quorvane-lesson"_s, u"-o"_s, u"a.quorvane-lesson"_s}
                                              << 1 << u"la page remplacerait la séance"_s;
    QTest::addRow("a lesson given to html") << QStringList{u"html"_s, u"a.quorvane-lesson"_s} << 1
                                            << u"c'est une séance, pas un exercice\u00a0: sa page se fait avec «\u00a0quorvane-convert lesson\u00a0»"_s;
    QTest::addRow("missing lesson") << QStringList{u"lesson"_s, u"manque.quorvane-lesson"_s} << 1 << u"le fichier n'existe pas"_s;
}

void ConvertLessonTest::commandLineMistakes()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, reason);
    const QByteArray exercise = quorvaneFileBytes(sample(kindOf<ChoiceExercise>()));
    const QByteArray lesson = lessonBytes({u"bon.quorvane"_s});
    writeRaw(path(u"bon.quorvane"_s), exercise);
    writeRaw(path(u"a.quorvane-lesson"_s), lesson);
    for (QString &arg : args)
        if (arg.contains(u'.'))
            arg = path(arg);
    const Run run = convert(args);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(contents(path(u"bon.quorvane"_s)), exercise);
    QCOMPARE(contents(path(u"a.quorvane-lesson"_s)), lesson);
}

QTEST_GUILESS_MAIN(ConvertLessonTest)
#include "tst_convert_lesson.moc"
