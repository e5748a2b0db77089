// The modern word-market page: the rows and words in the data block the
// script builds them from, the teacher's markup parsed there and any other
// markup text, rows that hold nothing left out, the market's words once each.
#include "core/market/market_modern_page.h"
#include "support/html_fragment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

namespace {

QString pageOf(const MarketExercise &exercise)
{
    return QString::fromUtf8(buildModernMarketPage(exercise, defaultDeploymentSettings()));
}

// The text of a value given as runs: a string, or strings and [tag, child…].
QString runsText(const QJsonValue &runs)
{
    if (runs.isString())
        return runs.toString();
    QString text;
    for (const QJsonValue &run : runs.toArray()) {
        QJsonArray element = run.toArray();
        if (!element.isEmpty())
            element.removeFirst(); // the tag
        text += run.isArray() ? runsText(element) : run.toString();
    }
    return text;
}

QStringList strings(const QJsonArray &array)
{
    QStringList out;
    for (const QJsonValue &v : array)
        out << runsText(v);
    return out;
}

} // namespace

class MarketModernPageTest : public QObject
{
    Q_OBJECT
private slots:
    void teacherTextIsShownNeverRun();
    void onlyRowsThatHoldSomething();
    void marketWords_data();
    void marketWords();
};

void MarketModernPageTest::teacherTextIsShownNeverRun()
{
    MarketExercise e;
    e.rows[0] = {u"Le <b>chat</b> & \"le\""_s, u"dort </script>"_s, u"sur le lit \\ </script>."_s, u"</script><b>x"_s};
    e.words = {u"<b>gras</b>"_s};
    const QString page = pageOf(e);

    // The page's two script elements are the only ones: no text closes them or opens another.
    QCOMPARE(page.count(u"</script>"_s), 2);
    QCOMPARE(page.count(u"<script"_s), 2);
    QVERIFY(page.contains(u"\\u003c/script>\\u003cb>x"_s));
    QVERIFY(!page.contains(u"<b>"_s));
    QVERIFY(page.contains(u"<ol class=\"rows\"></ol>"_s));

    // The sentence keeps the teacher's emphasis, parsed; the French term, the
    // answer and a word of the market are text, their markup too.
    const QJsonObject data = test::pageData(page);
    const QJsonObject row = data.value(u"rows"_s).toArray().at(0).toObject();
    QCOMPARE(row, QJsonObject({{u"n"_s, 1}, {u"answer"_s, u"</script><b>x"_s},
                               {u"start"_s, QJsonArray{u"Le "_s, QJsonArray{u"b"_s, u"chat"_s}, u" & \"le\""_s}},
                               {u"term"_s, u"dort </script>"_s}, {u"end"_s, u"sur le lit \\ </script>."_s}}));
    QCOMPARE(data.value(u"words"_s).toArray(), QJsonArray({u"</script><b>x"_s, u"<b>gras</b>"_s}));
}

void MarketModernPageTest::onlyRowsThatHoldSomething()
{
    MarketExercise e;
    e.rows[1] = {u"Le chat"_s, u"dort"_s, u"."_s, u"katheudei"_s};
    e.rows[4] = {u"  "_s, QString(), u" "_s, QString()}; // spaces only: nothing to answer
    e.rows[6] = {QString(), QString(), QString(), u"logos"_s};
    e.rows[9] = {u"Il"_s, QString(), QString(), QString()};
    const QString page = pageOf(e);

    const QJsonArray rows = test::pageData(page).value(u"rows"_s).toArray();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).toObject(), QJsonObject({{u"n"_s, 2}, {u"answer"_s, u"katheudei"_s}, {u"start"_s, u"Le chat"_s},
                                                 {u"term"_s, u"dort"_s}, {u"end"_s, u"."_s}}));
    QCOMPARE(rows.at(1).toObject(), QJsonObject({{u"n"_s, 7}, {u"answer"_s, u"logos"_s}}));
    QCOMPARE(rows.at(2).toObject(), QJsonObject({{u"n"_s, 10}, {u"answer"_s, QString()}, {u"start"_s, u"Il"_s}}));
}

void MarketModernPageTest::marketWords_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("market");
    QTest::newRow("a word of the list that is also an answer, once")
        << QStringList{u"logos"_s, u"Alpha"_s} << QStringList{u"logos"_s} << QStringList{u"Alpha"_s, u"logos"_s};
    QTest::newRow("two rows with the same answer, once")
        << QStringList{} << QStringList{u"hodos"_s, u"hodos"_s} << QStringList{u"hodos"_s};
    QTest::newRow("case makes two words")
        << QStringList{u"Logos"_s} << QStringList{u"logos"_s} << QStringList{u"Logos"_s, u"logos"_s};
    QTest::newRow("empty and blank words left out, a line break is a space")
        << QStringList{QString(), u"  "_s, u"a\nb"_s} << QStringList{u"zeta"_s} << QStringList{u"a b"_s, u"zeta"_s};
    QTest::newRow("Greek after Latin, in the list's order")
        << QStringList{u"ἀγαθός"_s, u"beta"_s} << QStringList{u"Alpha"_s} << QStringList{u"Alpha"_s, u"beta"_s, u"ἀγαθός"_s};
}

void MarketModernPageTest::marketWords()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, market);
    MarketExercise e;
    e.words = words;
    for (qsizetype i = 0; i < answers.size(); ++i)
        e.rows[size_t(i)] = {u"Phrase"_s, QString(), QString(), answers.at(i)};
    const QString page = pageOf(e);
    QCOMPARE(strings(test::pageData(page).value(u"words"_s).toArray()), market);
    // A word in Greek alone is one run of Greek (its button takes the language).
    for (const QJsonValue &word : test::pageData(page).value(u"words"_s).toArray())
        if (!word.isString())
            QCOMPARE(word.toArray().size(), 1);
}

QTEST_GUILESS_MAIN(MarketModernPageTest)
#include "tst_market_modern_page.moc"
