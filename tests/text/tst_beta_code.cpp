/*
 * Checks the conversion of Beta Code to Greek against the shared JSON case file, and checks
 * readsAsBetaCode on a table of short texts. Each *_data slot fills QTest rows, and its paired
 * slot fetches one row per run.
 */
#include "core/text/beta_code.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv::text;

class BetaCodeTest : public QObject
{
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void wholeTextReadsAsBetaCode_data();
    void wholeTextReadsAsBetaCode();
};

// The cases of tests/beta_code_cases.json, which the pages' script follows too
// (tests/browser/beta-code.test.mjs); the page's own cases aside.
void BetaCodeTest::words_data()
{
    QTest::addColumn<QString>("beta");
    QTest::addColumn<QString>("greek");
    QFile file(QStringLiteral(QV_BETA_CODE_CASES));
    // The path is the QV_BETA_CODE_CASES macro. A file that is missing or has no cases fails the
    // test instead of passing with zero rows.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
    QVERIFY(!cases.isEmpty());
    for (const QJsonValue &value : cases) {
        const QJsonObject c = value.toObject();
        // Cases marked "only": "page" belong to the pages' script alone and are skipped here.
        if (c.value(QLatin1String("only")).toString() == QLatin1String("page"))
            continue;
        // Each row is named after the case's "case" field, so a failure reports that name.
        QTest::addRow("%s", qPrintable(c.value(QLatin1String("case")).toString()))
            << c.value(QLatin1String("beta")).toString() << c.value(QLatin1String("greek")).toString();
    }
}

void BetaCodeTest::words()
{
    QFETCH(QString, beta);
    QFETCH(QString, greek);
    const QString result = betaCodeToGreek(beta);
    QCOMPARE(result, greek);
    // The result must also already be in NFC, so accented letters come out precomposed and not as
    // a base letter followed by marks.
    QCOMPARE(result, result.normalized(QString::NormalizationForm_C));
}

// Whether a field with nothing selected is converted as a whole: Greek typed in
// Beta Code is, plain French (which is ASCII too) is not.
void BetaCodeTest::wholeTextReadsAsBetaCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("beta");
    QTest::newRow("accented word") << QStringLiteral("lo/gos") << true;
    QTest::newRow("capital with breathing") << QStringLiteral("*)odusseu/s") << true;
    QTest::newRow("sentence") << QStringLiteral("e)n a)rxh=| h)=n o( lo/gos, kai\\ o( lo/gos") << true;
    QTest::newRow("diaeresis") << QStringLiteral("pai+/s") << true;
    QTest::newRow("rho with rough breathing") << QStringLiteral("r(h/twr") << true;
    // The false rows are ASCII French that uses signs Beta Code also uses (apostrophe, slash,
    // brackets) or a letter such as j. There are also rows for accented French, text already in
    // Greek and empty text.
    QTest::newRow("elided French") << QStringLiteral("l'homme") << false;
    QTest::newRow("plain French word") << QStringLiteral("maison") << false;
    QTest::newRow("French with a bracket") << QStringLiteral("le mot (voir plus haut)") << false;
    QTest::newRow("slash between French words") << QStringLiteral("et/ou") << false;
    QTest::newRow("slash after a consonant") << QStringLiteral("km/h") << false;
    QTest::newRow("letter j") << QStringLiteral("jo/gos") << false;
    QTest::newRow("accented French") << QStringLiteral("déjà vu") << false;
    QTest::newRow("already Greek") << QStringLiteral("λόγος") << false;
    QTest::newRow("empty") << QString() << false;
}

void BetaCodeTest::wholeTextReadsAsBetaCode()
{
    QFETCH(QString, text);
    QFETCH(bool, beta);
    // The whole text is judged at once; no selection is involved.
    QCOMPARE(readsAsBetaCode(text), beta);
}

// The tests run with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(BetaCodeTest)
#include "tst_beta_code.moc"
