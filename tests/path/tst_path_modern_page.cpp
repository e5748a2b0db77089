// The modern words-on-path page: the letter buttons, the squares, the clues
// escaped, and the data block the script reads.
#include "core/path/path_modern_page.h"
#include "support/html_fragment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

namespace {

} // namespace

// Checks what modernPathLetters and buildModernPathPage make from an exercise: the letter buttons
// offered, the labels of the 100 squares, the contents of the embedded data block, and how clue
// and square text is escaped.
class PathModernPageTest : public QObject
{
    Q_OBJECT
private slots:
    void letters_data();
    void letters();
    void squaresAndData();
    void cluesAreShownNeverRun();
};

void PathModernPageTest::letters_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("empty grid: no button") << QStringList{} << QStringList{};
    // Latin squares become capitals, duplicates merge and the result is sorted: l, O, g, o, S give
    // G, L, O, S.
    QTest::newRow("Latin letters as capitals, each once, in order")
        << QStringList{u"l"_s, u"O"_s, u"g"_s, u"o"_s, u"S"_s} << QStringList{u"G"_s, u"L"_s, u"O"_s, u"S"_s};
    // Greek stays in lower case and sorts after Latin. Ά lowers to ά and merges with the other ά.
    QTest::newRow("Greek in lower case after Latin, by base letter")
        << QStringList{u"λ"_s, u"Ά"_s, u"ά"_s, u"X"_s, u"α"_s} << QStringList{u"X"_s, u"α"_s, u"ά"_s, u"λ"_s};
    // Σ lowers to σ, while ς stays a separate button.
    QTest::newRow("final and medial sigma are two letters") << QStringList{u"ς"_s, u"σ"_s, u"Σ"_s}
                                                           << QStringList{u"σ"_s, u"ς"_s};
    QTest::newRow("a decomposed accent gives the composed letter")
        << QStringList{u"α\u0301"_s, u"ά"_s} << QStringList{u"ά"_s};
    QTest::newRow("blank squares need no button") << QStringList{u" "_s, u"\t"_s, u"é"_s} << QStringList{u"é"_s};
}

void PathModernPageTest::letters()
{
    QFETCH(QStringList, cells);
    QFETCH(QStringList, letters);
    PathExercise e;
    for (qsizetype i = 0; i < cells.size(); ++i)
        e.cells[size_t(7 * i)] = cells.at(i);
    QCOMPARE(modernPathLetters(e), letters);
    const QString page = QString::fromUtf8(buildModernPathPage(e, defaultDeploymentSettings()));
    // The page has one data-letter attribute for each letter the function returns.
    QCOMPARE(page.count(u"data-letter="_s), letters.size());
}

void PathModernPageTest::squaresAndData()
{
    PathExercise e;
    e.cells[0] = u"L"_s;
    e.cells[9] = u"\""_s;
    e.cells[45] = u"α\u0301"_s;
    e.cells[98] = u" "_s;
    e.cells[99] = u"ω"_s;
    const QString page = QString::fromUtf8(buildModernPathPage(e, defaultDeploymentSettings()));

    // Each input's id carries its index, and its label carries a row letter A to J and a column 1
    // to 10. Index 45 is row 45 / 10 = 4, which is E, and column 45 % 10 + 1 = 6.
    static const QRegularExpression names(u"<input id=\"q(\\d+)\" aria-label=\"Case ([A-J]\\d+)\""_s);
    QStringList seen;
    for (const QRegularExpressionMatch &m : names.globalMatch(page))
        seen << m.captured(1) + u'=' + m.captured(2);
    QCOMPARE(seen.size(), 100);
    QCOMPARE(seen.at(0), u"0=A1"_s);
    QCOMPARE(seen.at(9), u"9=A10"_s);
    QCOMPARE(seen.at(45), u"45=E6"_s);
    QCOMPARE(seen.at(99), u"99=J10"_s);
    QVERIFY(page.contains(u"<table class=\"grid greek\">"_s));

    // The solution as the script checks it: composed, a blank square empty.
    const QJsonArray cells = test::pageData(page).value(u"cells"_s).toArray();
    QCOMPARE(cells.size(), 100);
    QCOMPARE(cells.at(0).toString(), u"L"_s);
    QCOMPARE(cells.at(9).toString(), u"\""_s);
    QCOMPARE(cells.at(45).toString(), u"ά"_s);
    // Square 98, a single space, is empty in the data, like the unset square 1.
    QCOMPARE(cells.at(98).toString(), QString());
    QCOMPARE(cells.at(1).toString(), QString());
    QCOMPARE(test::pageData(page).value(u"letters"_s).toArray().toVariantList(),
             QVariantList({u"L"_s, u"\""_s, u"ά"_s, u"ω"_s}));
}

void PathModernPageTest::cluesAreShownNeverRun()
{
    PathExercise e;
    e.cells[0] = u"<"_s;
    e.horizontal = u"A : <b>gras</b> & \"cité\"\r\nB : </script>ὁ λόγος\r\n"_s;
    e.vertical = u"1 : \\ fin"_s;
    const QString page = QString::fromUtf8(buildModernPathPage(e, defaultDeploymentSettings()));
    // The clue's </script> is written escaped, so only the page's own closing tags are counted.
    QCOMPARE(page.count(u"</script>"_s), 2);
    // The teacher's emphasis is shown as such, any other markup as text.
    QCOMPARE(page.count(u"<b>"_s), 1);
    // The space before each colon becomes a non-breaking space, and the Greek run is wrapped in a
    // span marked lang grc.
    QVERIFY(page.contains(u"<p>A\u00a0: <b>gras</b> &amp; &quot;cité&quot;<br>"
                          "B\u00a0: &lt;/script&gt;<span lang=\"grc\">ὁ λόγος</span></p>"_s));
    QVERIFY(page.contains(u"<p>1\u00a0: \\ fin</p>"_s));
    QVERIFY(page.contains(u"data-letter=\"0\">&lt;</button>"_s));
    QVERIFY(page.contains(u"\"cells\":[\"\\u003c\""_s));
}

QTEST_GUILESS_MAIN(PathModernPageTest)
#include "tst_path_modern_page.moc"
