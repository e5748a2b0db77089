#include "core/puzzle/puzzle_modern_page.h"
#include "support/html_fragment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

namespace {

PuzzleExercise sample()
{
    PuzzleExercise e;
    e.rows[0] = {u"Au commencement <b>était</b>"_s, u"  Ἐν ἀρχῇ ἦν  "_s};
    e.rows[2] = {u"Le dossier </script><script>alert(1)</script>"_s, u"C:\\logos\\ l'a dit \"oui\""_s};
    e.rows[3] = {u"   "_s, u" "_s};              // blank: left out
    e.rows[6] = {QString(), u"sur deux\r\nlignes"_s}; // an answer without segment is a row
    e.rows[9] = {u"Dixième & dernier"_s, QString()};   // a segment without answer too
    e.sourceText = u"Ἐν ἀρχῇ ἦν\r\nC:\\logos\\ l'a dit \"oui\" <b>&amp;</b> </script>"_s;
    return e;
}

} // namespace

class PuzzleModernPageTest : public QObject
{
    Q_OBJECT
private slots:
    void teacherTextIsShownNeverRun();
    void onlyRowsThatHoldSomething();
    void dataBlock();
    void isSmall();
};

void PuzzleModernPageTest::teacherTextIsShownNeverRun()
{
    const QString page = QString::fromUtf8(buildModernPuzzlePage(sample(), defaultDeploymentSettings()));
    // The rows are built by the page's script from the data block, where the
    // teacher's emphasis is already parsed and any other markup is text.
    const QJsonArray rows = test::pageData(page).value(u"rows"_s).toArray();
    QCOMPARE(rows.at(0).toObject().value(u"segment"_s),
             QJsonValue(QJsonArray{u"Au commencement "_s, QJsonArray{u"b"_s, u"était"_s}}));
    QCOMPARE(rows.at(1).toObject().value(u"segment"_s),
             QJsonValue(u"Le dossier </script><script>alert(1)</script>"_s));
    // The source keeps one line break per line and its Greek is marked.
    QVERIFY(page.contains(u"aria-label=\"Texte source\" tabindex=\"0\"><span lang=\"grc\">Ἐν ἀρχῇ ἦν</span>\n"
                          "C:\\logos\\ l&#39;a dit &quot;oui&quot; &lt;b&gt;&amp;amp;&lt;/b&gt; &lt;/script&gt;</div>"_s));
    // No teacher's text as markup in the page: each text is once, in the data.
    QVERIFY(!page.contains(u"<b>"_s));
    QCOMPARE(page.count(u"Au commencement"_s), 1);
    QCOMPARE(page.count(u"Dixième"_s), 1);
    // Two script elements: the data and the page's own; no text closes one early.
    QCOMPARE(page.count(u"<script"_s), 2);
    QCOMPARE(page.count(u"</script>"_s), 2);
    QVERIFY(page.contains(u"<ul class=\"rows\"></ul>"_s));
}

void PuzzleModernPageTest::onlyRowsThatHoldSomething()
{
    const QString page = QString::fromUtf8(buildModernPuzzlePage(sample(), defaultDeploymentSettings()));
    QList<int> numbers;
    for (const QJsonValue &row : test::pageData(page).value(u"rows"_s).toArray())
        numbers << row.toObject().value(u"row"_s).toInt();
    QCOMPARE(numbers, (QList<int>{1, 3, 7, 10}));

    const QString empty = QString::fromUtf8(buildModernPuzzlePage(PuzzleExercise{}, defaultDeploymentSettings()));
    QCOMPARE(test::pageData(empty).value(u"rows"_s).toArray(), QJsonArray());
    QVERIFY(empty.contains(u">Correction</button>"_s));
}

void PuzzleModernPageTest::dataBlock()
{
    const QString page = QString::fromUtf8(buildModernPuzzlePage(sample(), defaultDeploymentSettings()));
    // Answers as the page compares and shows them: on one line, without outer
    // spaces, the Greek marked (the text of the runs is the answer); a field
    // for Greek alone says so; a segment only where the teacher wrote one.
    const QJsonArray expected{
        QJsonObject{{u"row"_s, 1}, {u"answer"_s, QJsonArray{QJsonArray{u"grc"_s, u"Ἐν ἀρχῇ ἦν"_s}}},
                    {u"segment"_s, QJsonArray{u"Au commencement "_s, QJsonArray{u"b"_s, u"était"_s}}},
                    {u"lang"_s, u"grc"_s}},
        QJsonObject{{u"row"_s, 3}, {u"answer"_s, u"C:\\logos\\ l'a dit \"oui\""_s},
                    {u"segment"_s, u"Le dossier </script><script>alert(1)</script>"_s}},
        QJsonObject{{u"row"_s, 7}, {u"answer"_s, u"sur deux lignes"_s}},
        QJsonObject{{u"row"_s, 10}, {u"answer"_s, QString()}, {u"segment"_s, u"Dixième & dernier"_s}},
    };
    QCOMPARE(test::pageData(page).value(u"rows"_s).toArray(), expected);
}

void PuzzleModernPageTest::isSmall()
{
    // A full exercise with long rows stays well under 40 KB.
    PuzzleExercise e;
    for (int i = 0; i < 10; ++i)
        e.rows[i] = {QString(u"ἐν ἀρχῇ ἦν ὁ λόγος "_s).repeated(4), QString(u"καὶ ὁ λόγος "_s).repeated(4)};
    e.sourceText = QString(u"καὶ θεὸς ἦν ὁ λόγος. "_s).repeated(60);
    QVERIFY(buildModernPuzzlePage(e, defaultDeploymentSettings()).size() < 40 * 1024);
}

QTEST_APPLESS_MAIN(PuzzleModernPageTest)
#include "tst_puzzle_modern_page.moc"
