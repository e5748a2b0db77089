// How typed answers are compared: the cases of tests/comparison_cases.json,
// which the browser tests run against the pages' script in Chromium and
// Firefox ESR (tests/browser/comparison.test.mjs), so that the program and
// the pages agree letter for letter.
#include "core/text/answer_comparison.h"
#include "core/text/lines.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace qv::text;

Q_DECLARE_METATYPE(qv::text::Comparison)

namespace {

constexpr Comparison modes[] = {Comparison::Exact, Comparison::IgnoringCapitals, Comparison::IgnoringAccents};

QJsonArray sharedCases()
{
    QFile file(QStringLiteral(QV_COMPARISON_CASES));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
}

} // namespace

class AnswerComparisonTest : public QObject
{
    Q_OBJECT
private slots:
    void sharedTable_data();
    void sharedTable();
    void halvesOfSurrogatePairs_data();
    void halvesOfSurrogatePairs();
    void keyOfAKeyIsTheKey();
    void exactKeyIsTheWholeTextNormalized();
};

void AnswerComparisonTest::sharedTable_data()
{
    QTest::addColumn<Comparison>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("match");
    const QJsonArray cases = sharedCases();
    QVERIFY(!cases.isEmpty());
    for (const QJsonValue &value : cases) {
        const QJsonObject c = value.toObject();
        const QString name = c.value(QLatin1String("mode")).toString();
        const auto mode = std::find_if(std::begin(modes), std::end(modes),
                                       [&](Comparison m) { return comparisonName(m) == name; });
        QVERIFY2(mode != std::end(modes), qPrintable(name));
        QTest::addRow("%s: %s", qPrintable(name), qPrintable(c.value(QLatin1String("case")).toString()))
            << *mode << c.value(QLatin1String("typed")).toString() << c.value(QLatin1String("expected")).toString()
            << c.value(QLatin1String("match")).toBool();
    }
}

void AnswerComparisonTest::sharedTable()
{
    QFETCH(Comparison, mode);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, match);
    QCOMPARE(answersMatch(typed, expected, mode), match);
    QCOMPARE(answersMatch(expected, typed, mode), match);
}

// Qt's JSON reader makes U+FFFD of half a surrogate pair: these are written here.
void AnswerComparisonTest::halvesOfSurrogatePairs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a high half") << QStringLiteral("x") + QChar(0xD800) << QStringLiteral("x\uFFFD");
    QTest::newRow("a low half, then a high one") << QString(QChar(0xDC00)) + QChar(0xD800) << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("a whole pair stays one character") << QStringLiteral("😀") << QStringLiteral("😀");
}

void AnswerComparisonTest::halvesOfSurrogatePairs()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    for (Comparison mode : modes)
        QVERIFY2(answersMatch(typed, expected, mode), qPrintable(comparisonName(mode)));
    QVERIFY(!answersMatch(typed, QStringLiteral("x"), Comparison::IgnoringAccents));
}

// A key compared again is itself: keys can be made once and kept (a page may
// carry the keys of its answers).
void AnswerComparisonTest::keyOfAKeyIsTheKey()
{
    const QJsonArray cases = sharedCases();
    QVERIFY(!cases.isEmpty());
    for (const QJsonValue &value : cases) {
        for (const char *field : {"typed", "expected"}) {
            const QString text = value.toObject().value(QLatin1String(field)).toString();
            for (Comparison mode : modes) {
                const QString key = comparisonKey(text, mode);
                QCOMPARE(comparisonKey(key, mode), key);
            }
        }
    }
}

// The key is normalized a piece at a time (Qt's normalization of a long text
// with many accents is slow): random texts of letters, marks and signs that
// normalization joins, splits or reorders give the whole text's normalization.
void AnswerComparisonTest::exactKeyIsTheWholeTextNormalized()
{
    const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("<"), QStringLiteral("="), QStringLiteral("\u0338"),
        QStringLiteral("\u0301"), QStringLiteral("\u0313"), QStringLiteral("\u0345"), QStringLiteral("\u0323"),
        QStringLiteral("\u1f71"), QStringLiteral("ᾳ"), QStringLiteral("ω"), QStringLiteral("\u1100"),
        QStringLiteral("\u1161"), QStringLiteral("\u11a8"), QStringLiteral("e"), QStringLiteral("\u0387"),
        QStringLiteral("\u0b47"), QStringLiteral("\u0b3e"), QStringLiteral("😀"),
    };
    QRandomGenerator random(24);
    for (int n = 0; n < 2000; ++n) {
        QString text;
        for (int k = random.bounded(1, 30); k > 0; --k)
            text += pieces.at(random.bounded(int(pieces.size())));
        QCOMPARE(comparisonKey(text, Comparison::Exact), trimSpaces(text.normalized(QString::NormalizationForm_C)));
    }
}

QTEST_GUILESS_MAIN(AnswerComparisonTest)
#include "tst_answer_comparison.moc"
