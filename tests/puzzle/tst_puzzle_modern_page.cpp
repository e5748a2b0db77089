#include "core/puzzle/puzzle_modern_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

namespace {

// The JSON that the page's script reads.
QJsonObject dataOf(const QString &page)
{
    const QString open = u"<script type=\"application/json\" id=\"exercise-data\">"_s;
    const qsizetype from = page.indexOf(open) + open.size();
    const qsizetype to = page.indexOf(u"</script>"_s, from);
    return QJsonDocument::fromJson(page.sliced(from, to - from).toUtf8()).object();
}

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
    // The teacher's emphasis is shown as such, any other markup as text.
    QVERIFY(page.contains(u"<p class=\"segment\" id=\"segment-1\">Au commencement <b>était</b></p>"_s));
    QVERIFY(page.contains(u"Le dossier &lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"_s));
    // The source keeps one line break per line and its Greek is marked.
    QVERIFY(page.contains(u"aria-label=\"Texte source\" tabindex=\"0\"><span lang=\"grc\">Ἐν ἀρχῇ ἦν</span>\n"
                          "C:\\logos\\ l&#39;a dit &quot;oui&quot; &lt;b&gt;&amp;amp;&lt;/b&gt; &lt;/script&gt;</div>"_s));
    QCOMPARE(page.count(u"<b>"_s), 1); // the segment's only: the source text is what answers are taken from
    // Two script elements: the data and the page's own; no text closes one early.
    QCOMPARE(page.count(u"<script"_s), 2);
    QCOMPARE(page.count(u"</script>"_s), 2);
    // The model answer shown by "Correction" is text too.
    QVERIFY(page.contains(u"id=\"model-3\" hidden>Réponse exacte : C:\\logos\\ l&#39;a dit &quot;oui&quot;</p>"_s));
    QVERIFY(page.contains(u"id=\"model-1\" hidden>Réponse exacte : <span lang=\"grc\">Ἐν ἀρχῇ ἦν</span></p>"_s));
    QVERIFY(page.contains(u"<input type=\"text\" id=\"answer-1\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\" lang=\"grc\""_s));
}

void PuzzleModernPageTest::onlyRowsThatHoldSomething()
{
    const QString page = QString::fromUtf8(buildModernPuzzlePage(sample(), defaultDeploymentSettings()));
    for (int row : {1, 3, 7, 10}) {
        QVERIFY2(page.contains(u"<label for=\"answer-%1\">Réponse %1</label>"_s.arg(row)), qPrintable(QString::number(row)));
        QVERIFY(page.contains(u"<button type=\"button\" id=\"place-%1\">Placer la sélection<span class=\"visually-hidden\"> dans la réponse %1</span></button>"_s.arg(row)));
    }
    for (int row : {2, 4, 5, 6, 8, 9})
        QVERIFY2(!page.contains(u"id=\"answer-%1\""_s.arg(row)), qPrintable(QString::number(row)));
    QVERIFY(!page.contains(u"id=\"segment-7\""_s)); // no empty segment paragraph
    QCOMPARE(page.count(u"<li class=\"row\">"_s), 4);

    const QString empty = QString::fromUtf8(buildModernPuzzlePage(PuzzleExercise{}, defaultDeploymentSettings()));
    QVERIFY(!empty.contains(u"<li"_s));
    QVERIFY(empty.contains(u">Correction</button>"_s));
}

void PuzzleModernPageTest::dataBlock()
{
    const QString page = QString::fromUtf8(buildModernPuzzlePage(sample(), defaultDeploymentSettings()));
    // Answers as the page compares them: on one line, without outer spaces; nothing else.
    const QJsonArray expected{
        QJsonObject{{u"row"_s, 1}, {u"answer"_s, u"Ἐν ἀρχῇ ἦν"_s}},
        QJsonObject{{u"row"_s, 3}, {u"answer"_s, u"C:\\logos\\ l'a dit \"oui\""_s}},
        QJsonObject{{u"row"_s, 7}, {u"answer"_s, u"sur deux lignes"_s}},
        QJsonObject{{u"row"_s, 10}, {u"answer"_s, QString()}},
    };
    QCOMPARE(dataOf(page).value(u"rows"_s).toArray(), expected);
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
