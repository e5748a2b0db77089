#include "core/text/beta_code.h"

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

void BetaCodeTest::words_data()
{
    QTest::addColumn<QString>("beta");
    QTest::addColumn<QString>("greek");
    QTest::newRow("acute") << QStringLiteral("lo/gos") << QStringLiteral("λόγος");
    QTest::newRow("breathing and accent") << QStringLiteral("a)/nqrwpos") << QStringLiteral("ἄνθρωπος");
    QTest::newRow("capital with breathing") << QStringLiteral("*)odusseu/s") << QStringLiteral("Ὀδυσσεύς");
    QTest::newRow("circumflex and iota subscript") << QStringLiteral("th=|") << QStringLiteral("τῇ");
    QTest::newRow("rough breathing, grave") << QStringLiteral("o(\\") << QStringLiteral("ὃ");
    QTest::newRow("diaeresis and accent") << QStringLiteral("pai+/s") << QStringLiteral("παΐς");
    QTest::newRow("capital with breathing and accent") << QStringLiteral("*(/omhros") << QStringLiteral("Ὅμηρος");
    QTest::newRow("capital iota subscript") << QStringLiteral("*a|") << QStringLiteral("ᾼ");
    QTest::newRow("marks in any order") << QStringLiteral("a/)nqrwpos") << QStringLiteral("ἄνθρωπος");
    QTest::newRow("sentence, final sigma before punctuation")
        << QStringLiteral("e)n a)rxh=| h)=n o( lo/gos, kai\\ o( lo/gos h)=n pro\\s to\\n qeo/n.")
        << QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν.");
    QTest::newRow("upper-case Latin letters are letters too") << QStringLiteral("LOGOS") << QStringLiteral("λογος");
    QTest::newRow("forced medial sigma") << QStringLiteral("s1") << QStringLiteral("σ");
    // The ano teleia and the question mark are their canonical equivalents in form C.
    QTest::newRow("ano teleia") << QStringLiteral("ei)=pen:") << QStringLiteral("εἶπεν\u00B7");
    QTest::newRow("question mark") << QStringLiteral("ti/;") << QStringLiteral("τί;");
    QTest::newRow("already Greek: unchanged") << QStringLiteral("λόγος") << QStringLiteral("λόγος");
    QTest::newRow("French with accents: unchanged") << QStringLiteral("déjà vu") << QStringLiteral("déjà vu");
    QTest::newRow("empty") << QString() << QString();
}

void BetaCodeTest::words()
{
    QFETCH(QString, beta);
    QFETCH(QString, greek);
    const QString result = betaCodeToGreek(beta);
    QCOMPARE(result, greek);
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
    QCOMPARE(readsAsBetaCode(text), beta);
}

QTEST_GUILESS_MAIN(BetaCodeTest)
#include "tst_beta_code.moc"
