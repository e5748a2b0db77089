// What in a teacher's text would run a script once placed as markup in a
// page: the cases of tests/script_cases.json, which the browser tests load
// into real pages (tests/browser/classic-scripts.test.mjs).
#include "core/text/script_markup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv::text;

namespace {

// Turns a JSON array into a list of its strings. An item that is not a string becomes an empty
// string, because QJsonValue::toString gives that for non-strings.
QStringList strings(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &v : array)
        list.append(v.toString());
    return list;
}

} // namespace

class ScriptMarkupTest : public QObject
{
    Q_OBJECT
private slots:
    void sharedCases_data();
    void sharedCases();
    void characterReferences_data();
    void characterReferences();
    void framePageWithinFramePage();
};

// Makes one row per object of the "texts" array. Each row is named by the object's "name" and
// holds the text and the list that scriptsInMarkup must find. An unreadable file fails here, and
// so does an empty array, so the shared cases can never be skipped unnoticed.
void ScriptMarkupTest::sharedCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QFile file(QStringLiteral(QV_SCRIPT_CASES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Bytes that are not JSON give an empty document and so an empty array, which the next check
    // catches.
    const QJsonArray texts = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("texts")).toArray();
    QVERIFY(!texts.isEmpty());
    for (const QJsonValue &value : texts) {
        const QJsonObject c = value.toObject();
        QTest::newRow(qPrintable(c.value(QLatin1String("name")).toString()))
            << c.value(QLatin1String("text")).toString() << strings(c.value(QLatin1String("found")).toArray());
    }
}

void ScriptMarkupTest::sharedCases()
{
    QFETCH(QString, text);
    // QStringList equality compares element by element, so both the order and the number of the
    // findings must match.
    QTEST(scriptsInMarkup(text), "found");
}

void ScriptMarkupTest::characterReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("none") << QStringLiteral("λόγος & co") << QStringLiteral("λόγος & co");
    QTest::newRow("decimal and hexadecimal") << QStringLiteral("&#106;&#x61;&#X76;a") << QStringLiteral("java");
    QTest::newRow("without semicolons") << QStringLiteral("&#106a&#x3a;") << QStringLiteral("ja:");
    QTest::newRow("leading zeros") << QStringLiteral("&#0000115;") << QStringLiteral("s");
    // Each of the four references becomes one U+FFFD. This includes a decimal number too large for
    // any integer type, so a number that overflows must not wrap round into a valid character.
    QTest::newRow("outside Unicode, zero, surrogate")
        << QStringLiteral("&#x110000;&#0;&#xD800;&#99999999999999999999;") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD");
    QTest::newRow("beyond the BMP") << QStringLiteral("&#128512;") << QStringLiteral("😀");
    QTest::newRow("U+FEFF, first or not") << QStringLiteral("&#xFEFF;a&#65279;") << QStringLiteral("\uFEFFa\uFEFF");
    QTest::newRow("names") << QStringLiteral("&colon;&Tab;&NewLine;&lt;&gt;&quot;&apos;&amp;&sol;&commat;&comma;")
                           << QStringLiteral(":\t\n<>\"'&/@,");
    QTest::newRow("names are case-sensitive") << QStringLiteral("&COLON;&Colon;&AMP;") << QStringLiteral("&COLON;&Colon;&");
    // Only "&lt" followed by a space is decoded; "&ltx" and "&amp=" are kept as written.
    QTest::newRow("legacy names without semicolons") << QStringLiteral("&lt &ltx &amp=") << QStringLiteral("< &ltx &amp=");
    QTest::newRow("a name needs its semicolon") << QStringLiteral("&colon &apos") << QStringLiteral("&colon &apos");
    QTest::newRow("unknown and cut short") << QStringLiteral("&bogus; &# &#x; &") << QStringLiteral("&bogus; &# &#x; &");
}

void ScriptMarkupTest::characterReferences()
{
    QFETCH(QString, text);
    QTEST(decodeCharacterReferences(text), "decoded");
}

// A frame's page may itself hold a frame's page, each level written with
// references once more; a few levels are read, and none endlessly.
void ScriptMarkupTest::framePageWithinFramePage()
{
    // The script is wrapped three times. "&" is escaped first; done after "<", it would turn the
    // "&lt;" just written into "&amp;lt;". The one script tag must still be found through all
    // three levels of references.
    QString inner = QStringLiteral("<script>ran()</script>");
    for (int level = 0; level < 3; ++level)
        inner = QStringLiteral("<iframe srcdoc=\"%1\"></iframe>").arg(inner.replace(u'&', QLatin1String("&amp;"))
                                                                          .replace(u'<', QLatin1String("&lt;"))
                                                                          .replace(u'"', QLatin1String("&quot;")));
    QCOMPARE(scriptsInMarkup(inner), QStringList{QStringLiteral("<script>")});
    // Two hundred levels holding no script: the expected empty result shows that the call returns
    // and does not follow every level.
    QString deep = QStringLiteral("x");
    for (int level = 0; level < 200; ++level)
        deep = QStringLiteral("<iframe srcdoc=\"%1\">").arg(deep.replace(u'&', QLatin1String("&amp;")).replace(u'"', QLatin1String("&quot;")));
    QCOMPARE(scriptsInMarkup(deep), QStringList());
}

QTEST_GUILESS_MAIN(ScriptMarkupTest)
#include "tst_script_markup.moc"
