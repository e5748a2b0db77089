/*
 * Tests the builder of single-file HTML pages. The tests cover the escaping and Greek-marking
 * helpers, the JSON data block, and whole documents from buildModernPage with their settings,
 * titles, options and printed variants. Most tests fill a PageParts, build with
 * defaultDeploymentSettings and a ModernPageOptions, decode the UTF-8 bytes and search the text.
 * The helper `between` cuts out the text between two markers, so the title, heading and data block
 * can be compared or parsed back as JSON.
 */
#include "core/modern_page.h"
#include "core/scorm_script.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;
using namespace qv::modern;

// This is needed so that PageOptions can serve as a QTest column for addColumn and QFETCH.
Q_DECLARE_METATYPE(qv::PageOptions)

class ModernPageTest : public QObject
{
    Q_OBJECT
private slots:
    void escapeHtml_data();
    void escapeHtml();
    void markGreek_data();
    void markGreek();
    void langAttribute_data();
    void langAttribute();
    void dataBlockCannotBeClosedByAText();
    void document();
    void settingsAreEscaped();
    void titleAndInstructions_data();
    void titleAndInstructions();
    void optionsInDataBlock_data();
    void optionsInDataBlock();
    void printedPages_data();
    void printedPages();
};

void ModernPageTest::escapeHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // <, >, & and both quote signs become references, the apostrophe as the numeric &#39;.
    QTest::newRow("markup") << u"<b>gras</b> & co"_s << u"&lt;b&gt;gras&lt;/b&gt; &amp; co"_s;
    QTest::newRow("quotes") << u"l'a dit \"oui\""_s << u"l&#39;a dit &quot;oui&quot;"_s;
    // An existing reference is escaped again, so the page shows the text exactly as it was typed.
    QTest::newRow("a reference stays text") << u"&amp;"_s << u"&amp;amp;"_s;
    // Only markup signs change; the backslash and non-ASCII letters pass through.
    QTest::newRow("backslash and Greek kept") << u"C:\\ λόγος"_s << u"C:\\ λόγος"_s;
}

void ModernPageTest::escapeHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(qv::modern::escapeHtml(text), expected);
}

void ModernPageTest::markGreek_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no Greek") << u"le verbe <i>"_s << u"le verbe &lt;i&gt;"_s;
    // Spaces and punctuation between Greek words stay inside one span. The French text before the
    // run and the full stop after it stay outside.
    QTest::newRow("Greek words with their spaces and punctuation, not the outer ones")
        << u"Il dit : ἐν ἀρχῇ ἦν, ὁ λόγος. Puis"_s
        << u"Il dit : <span lang=\"grc\">ἐν ἀρχῇ ἦν, ὁ λόγος</span>. Puis"_s;
    QTest::newRow("two runs split by a French word")
        << u"θεός et λόγος"_s << u"<span lang=\"grc\">θεός</span> et <span lang=\"grc\">λόγος</span>"_s;
    // Combining marks after a Greek letter belong to the run, even when the text is not
    // precomposed.
    QTest::newRow("decomposed accents stay in the run")
        << u"α\u0301β\u0313 x"_s << u"<span lang=\"grc\">α\u0301β\u0313</span> x"_s;
    // Text inside a span is escaped like any other text.
    QTest::newRow("a sign inside a Greek run is escaped")
        << u"λ & ό"_s << u"<span lang=\"grc\">λ &amp; ό</span>"_s;
    // The Latin letters of the tag end the run, so the escaped tag sits between two spans.
    QTest::newRow("a Latin tag splits the run")
        << u"λ<b>ό"_s << u"<span lang=\"grc\">λ</span>&lt;b&gt;<span lang=\"grc\">ό</span>"_s;
    QTest::newRow("a line break inside a run") << u"ἐν\r\nἀρχῇ"_s << u"<span lang=\"grc\">ἐν\r\nἀρχῇ</span>"_s;
    // A U+FEFF next to a run is kept but stays outside the span.
    QTest::newRow("a U+FEFF after a run is kept")
        << u"λόγος\uFEFF et \uFEFFθεός"_s << u"<span lang=\"grc\">λόγος</span>\uFEFF et \uFEFF<span lang=\"grc\">θεός</span>"_s;
}

void ModernPageTest::markGreek()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(qv::modern::markGreek(text), expected);
}

void ModernPageTest::langAttribute_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The attribute, with its leading space, is given only when the text has Greek and no Latin
    // letters; digits and punctuation do not count against it.
    QTest::newRow("Greek only") << u"ὁ λόγος, 2"_s << u" lang=\"grc\""_s;
    QTest::newRow("mixed") << u"ὁ λόγος, le verbe"_s << QString();
    QTest::newRow("French") << u"été"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void ModernPageTest::langAttribute()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(qv::modern::langAttribute(text), expected);
}

void ModernPageTest::dataBlockCannotBeClosedByAText()
{
    // The text holds a closing script tag, a comment opener, a quote, a backslash and Greek, which
    // are the ways a text could break out of the data block.
    const QString tricky = u"</script><script>alert(1)</script> <!-- \"\\ ἀρχῇ"_s;
    const QString block = dataBlock(QJsonObject{{u"answer"_s, tricky}});
    const QString open = u"<script type=\"application/json\" id=\"exercise-data\">"_s;
    QVERIFY(block.startsWith(open));
    QVERIFY(block.endsWith(u"</script>"_s));
    // 9 is the length of "</script>", so `json` is exactly what lies between the opening and
    // closing tags.
    const QString json = block.mid(open.size(), block.size() - open.size() - 9);
    // With no '<' in the JSON, no text can close the script element or open a comment inside it.
    QVERIFY(!json.contains(u'<'));
    // What the page's JSON.parse reads back is the text as typed.
    QCOMPARE(QJsonDocument::fromJson(json.toUtf8()).object().value(u"answer"_s).toString(), tricky);
}

void ModernPageTest::document()
{
    PageParts parts;
    parts.heading = u"Exercice : Le Puzzle"_s;
    parts.body = u"<p>corps</p>"_s;
    parts.css = u".x{color:red}"_s;
    parts.script = u"announce(\"prêt\");"_s;
    parts.data = QJsonObject{{u"rows"_s, QJsonArray{1, 2}}};
    // Empty braces give the default ModernPageOptions.
    const QString page = QString::fromUtf8(buildModernPage(parts, defaultDeploymentSettings(), {}));
    QVERIFY(page.startsWith(u"<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"_s));
    QCOMPARE(page.count(u"<style>"_s), 1);
    // Only the bare "<script>" is counted. The data block's tag has attributes, so the page has
    // one block of code plus one data block.
    QCOMPARE(page.count(u"<script>"_s), 1);
    QCOMPARE(page.count(u"id=\"exercise-data\""_s), 1);
    QCOMPARE(page.count(u"role=\"status\""_s), 1);
    QVERIFY(page.contains(u"<h1>Exercice : Le Puzzle</h1>"_s));
    // The shared style sheet, without its comments and indentation.
    QVERIFY(page.contains(u"[lang=\"grc\"],\ninput[lang=\"grc\"] {\n"
                          "font-family: \"Gentium Plus\", \"GFS Didot\", \"Noto Serif\", \"Palatino Linotype\", serif;\n}"_s));
    QVERIFY(!page.contains(u"/*"_s));
    QVERIFY(page.contains(u"@media print"_s));
    QVERIFY(page.contains(u"<main>\n<p>corps</p>"_s));
    QVERIFY(page.indexOf(u".x{color:red}"_s) < page.indexOf(u"</style>"_s));
    // The shared script comes before the exercise type's own script.
    QVERIFY(page.indexOf(u"function reportResult"_s) < page.indexOf(u"announce(\"prêt\");"_s));
    // A page has a chronometer only when `chronometer` is set.
    QVERIFY(!page.contains(u"id=\"chrono-time\""_s));
    QVERIFY(!page.contains(u"alert("_s));
    QVERIFY(page.endsWith(u"</script>\n</body>\n</html>\n"_s));
    // No resource from outside the file.
    QVERIFY(!page.contains(u" src="_s));
    QVERIFY(!page.contains(u"<link"_s));
    QVERIFY(!page.contains(u"url("_s));

    // The same parts are rebuilt with only the chronometer turned on.
    parts.chronometer = true;
    const QString timed = QString::fromUtf8(buildModernPage(parts, defaultDeploymentSettings(), {}));
    QVERIFY(timed.contains(u"<span id=\"chrono-time\" role=\"timer\">00:00:00</span>"_s));
    QVERIFY(timed.contains(u">Initialisation du chronomètre</button>"_s));

    // A page for a learning platform carries the reporting script inside its one script element.
    QVERIFY(!page.contains(scormScript()));
    // With `scorm` set, the reporting script is added at the end of the one script element, right
    // before it closes.
    const QString scorm = QString::fromUtf8(buildModernPage(parts, defaultDeploymentSettings(), {.scorm = true}));
    QVERIFY(scorm.contains(scormScript() + u"\n</script>\n</body>"_s));
    QCOMPARE(scorm.count(u"<script>"_s), 1);
}

void ModernPageTest::settingsAreEscaped()
{
    DeploymentSettings settings = defaultDeploymentSettings();
    settings.subtitle = u"<b>Grec</b> & λόγος"_s;
    // The links are set by index. Link 1 has no target, and link 4 is the fifth, past the four
    // shown by default.
    settings.links[0] = {u"https://example.org/?a=1&b=\"2\""_s, u"<i>Site</i>"_s};
    settings.links[1] = {QString(), u"sans adresse"_s};
    settings.links[4] = {u"https://example.org/5"_s, u"Cinq"_s};
    settings.authors[0] = {u"Ἀ & B"_s, u"a&b@lycee.fr"_s};
    settings.authors[1] = {QString(), QString()};
    settings.institution = u"<Lycée>"_s;
    PageParts parts;
    parts.heading = u"Exercices : Choix multiple"_s;
    const QString page = QString::fromUtf8(buildModernPage(parts, settings, {}));
    // Settings text is escaped and has its Greek marked just like exercise text.
    QVERIFY(page.contains(u"<p class=\"subtitle\">&lt;b&gt;Grec&lt;/b&gt; &amp; <span lang=\"grc\">λόγος</span></p>"_s));
    // The href is escaped for an attribute too: & and " become references.
    QVERIFY(page.contains(u"<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">&lt;i&gt;Site&lt;/i&gt;</a>"_s));
    QVERIFY(!page.contains(u"sans adresse"_s)); // a link without a target is left out
    QVERIFY(!page.contains(u"Cinq"_s));         // four links unless the type asks for more
    QVERIFY(page.contains(u"<p><a href=\"mailto:a&amp;b@lycee.fr\"><span lang=\"grc\">Ἀ</span> &amp; B</a>, &lt;Lycée&gt;</p>"_s));
    // Raising linkCount to 6 makes the fifth link appear.
    parts.linkCount = 6;
    QVERIFY(QString::fromUtf8(buildModernPage(parts, settings, {})).contains(u">Cinq</a>"_s));
}

namespace {

QString between(const QString &page, const QString &open, const QString &close)
{
    const qsizetype from = page.indexOf(open);
    // The marker "(none)" is given when the opening marker is absent, so a missing element can be
    // compared like any text.
    if (from < 0)
        return u"(none)"_s;
    const qsizetype start = from + open.size();
    // The result runs from the end of the first `open` to the first `close` after it.
    return page.mid(start, page.indexOf(close, start) - start);
}

} // namespace

void ModernPageTest::titleAndInstructions_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<QString>("documentTitle");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("shownInstructions"); // "(none)": no paragraph
    QTest::addColumn<bool>("productInBanner");

    // With no title, the document title is the product name plus the heading, and the product's
    // line appears in the banner.
    QTest::newRow("no title: the kind of exercise")
        << QString() << QString() << u"Quorvane – Exercice : Le Puzzle"_s << u"Exercice : Le Puzzle"_s << u"(none)"_s << true;
    // A title or instructions made only of blanks count as absent.
    QTest::newRow("blank title")
        << u"   "_s << u" \n "_s << u"Quorvane – Exercice : Le Puzzle"_s << u"Exercice : Le Puzzle"_s << u"(none)"_s
        << true;
    // A line break in the instructions becomes <br>. The heading marks its Greek, but the <title>
    // keeps plain text.
    QTest::newRow("title and instructions on lines")
        << u"Le verbe λύω"_s << u"Conjuguez.\r\nPuis relisez."_s << u"Le verbe λύω"_s
        << u"Le verbe <span lang=\"grc\">λύω</span>"_s << u"Conjuguez.<br>Puis relisez."_s << false;
    // The teacher's <b> and <i> are kept in the heading and the instructions, while <script> is
    // escaped. The <title> gets the text without tags, with & escaped.
    QTest::newRow("the teacher's emphasis shown; the <title> is its text")
        << u"<b>Thème</b> & version"_s << u"<i>Lisez</i> <script>alert(1)</script>"_s << u"Thème &amp; version"_s
        << u"<b>Thème</b> &amp; version"_s << u"<i>Lisez</i> &lt;script&gt;alert(1)&lt;/script&gt;"_s << false;
    QTest::newRow("instructions without title")
        << QString() << u"Choisissez."_s << u"Quorvane – Exercice : Le Puzzle"_s << u"Exercice : Le Puzzle"_s
        << u"Choisissez."_s << true;
    // A line break in the title becomes a space in both the title and the heading.
    QTest::newRow("a title on two lines is one")
        << u"Un\ntitre"_s << QString() << u"Un titre"_s << u"Un titre"_s << u"(none)"_s << false;
}

void ModernPageTest::titleAndInstructions()
{
    QFETCH(QString, title);
    QFETCH(QString, instructions);
    QFETCH(QString, documentTitle);
    QFETCH(QString, heading);
    QFETCH(QString, shownInstructions);
    QFETCH(bool, productInBanner);

    PageParts parts;
    parts.heading = u"Exercice : Le Puzzle"_s;
    parts.common.title = title;
    parts.common.instructions = instructions;
    const QString page = QString::fromUtf8(buildModernPage(parts, defaultDeploymentSettings(), {}));
    QCOMPARE(between(page, u"<title>"_s, u"</title>"_s), documentTitle);
    QCOMPARE(between(page, u"<h1>"_s, u"</h1>"_s), heading);
    QCOMPARE(between(page, u"<p class=\"instructions\">"_s, u"</p>"_s), shownInstructions);
    // The instructions come right under the heading, in the page's header.
    if (shownInstructions != u"(none)"_s)
        QVERIFY(page.contains(u"</h1><p class=\"instructions\">"_s));
    // The product's name: the banner's line without a title; a small line at the foot always.
    const QString product = u"<p class=\"product\">Quorvane</p>"_s;
    // The product's banner line appears once without a title and not at all with one. When it is
    // absent, indexOf gives -1, so the check on the next line still holds.
    QCOMPARE(page.count(product), productInBanner ? 1 : 0);
    QVERIFY(page.indexOf(product) < page.indexOf(u"<footer"_s));
    // The line at the foot is there exactly once, whatever the title.
    QCOMPARE(page.count(u"<p class=\"product\">Fait avec Quorvane</p></footer>"_s), 1);
    QVERIFY(!page.contains(u"<script>alert"_s));
}

void ModernPageTest::optionsInDataBlock_data()
{
    QTest::addColumn<PageOptions>("options");
    QTest::addColumn<QByteArray>("expected");

    // The keys come out in alphabetical order because QJsonObject keeps its keys sorted, so the
    // whole object can be compared as bytes.
    QTest::newRow("defaults") << PageOptions{}
        << QByteArray(R"({"comparison":"exact","letterHints":false,"passMark":50,"retry":false,"shuffle":false,"solution":false})");
    PageOptions all;
    all.shuffle = all.retry = all.solution = true;
    all.comparison = text::Comparison::IgnoringAccents;
    all.passMark = 80;
    all.letterHints = true;
    QTest::newRow("every option")
        << all << QByteArray(R"({"comparison":"ignoring-accents","letterHints":true,"passMark":80,"retry":true,"shuffle":true,"solution":true})");
    PageOptions capitals;
    capitals.comparison = text::Comparison::IgnoringCapitals;
    // The pass mark is clamped: 250 becomes 100 here, and -5 becomes 0 in the next row.
    capitals.passMark = 250; // out of range: the page gets a per cent
    QTest::newRow("pass mark kept within 0 to 100") << capitals
        << QByteArray(R"({"comparison":"ignoring-capitals","letterHints":false,"passMark":100,"retry":false,"shuffle":false,"solution":false})");
    PageOptions negative;
    negative.passMark = -5;
    QTest::newRow("negative pass mark") << negative
        << QByteArray(R"({"comparison":"exact","letterHints":false,"passMark":0,"retry":false,"shuffle":false,"solution":false})");
}

void ModernPageTest::optionsInDataBlock()
{
    QFETCH(PageOptions, options);
    QFETCH(QByteArray, expected);
    PageParts parts;
    parts.heading = u"Exercices : Choix multiple"_s;
    parts.common.options = options;
    parts.data = QJsonObject{{u"questions"_s, QJsonArray{}}};
    const QString page = QString::fromUtf8(buildModernPage(parts, defaultDeploymentSettings(), {}));
    const QString json = between(page, u"id=\"exercise-data\">"_s, u"</script>"_s);
    const QJsonObject data = QJsonDocument::fromJson(json.toUtf8()).object();
    // The options object is compared through its compact serialization, so every key and value is
    // checked at once.
    QCOMPARE(QJsonDocument(data.value(u"options"_s).toObject()).toJson(QJsonDocument::Compact), expected);
    QVERIFY(data.contains(u"questions"_s)); // the type's own data kept beside them
}

void ModernPageTest::printedPages_data()
{
    QTest::addColumn<int>("printedAs");
    QTest::addColumn<bool>("shuffle");   // what the data block's options say
    QTest::addColumn<bool>("answerKey"); // whether it holds "answerKey": true
    QTest::addColumn<bool>("printed");   // whether it holds "printed": true (every item built at once)
    // The students' page keeps the parts' shuffle. The worksheet and the key turn shuffle off and
    // set "printed", and only the key adds "answerKey".
    QTest::newRow("the students' page") << int(PrintedAs::Page) << true << false << false;
    QTest::newRow("the worksheet") << int(PrintedAs::Worksheet) << false << false << true;
    QTest::newRow("the answer key") << int(PrintedAs::AnswerKey) << false << true << true;
}

// The printed sheets keep the exercise's order (the worksheet and its key
// must match line for line) and are built whole at once, and only the answer
// key shows its solution at once; the students' page is the teacher's,
// shuffle and all.
void ModernPageTest::printedPages()
{
    QFETCH(int, printedAs);
    QFETCH(bool, shuffle);
    QFETCH(bool, answerKey);
    QFETCH(bool, printed);
    PageParts parts;
    parts.heading = u"Exercices : Choix multiple"_s;
    parts.common.options.shuffle = true;
    parts.common.options.solution = false;
    parts.data = QJsonObject{{u"questions"_s, QJsonArray{}}};
    ModernPageOptions options;
    options.printedAs = PrintedAs(printedAs);
    const QString page = QString::fromUtf8(buildModernPage(parts, defaultDeploymentSettings(), options));
    const QJsonObject data = QJsonDocument::fromJson(between(page, u"id=\"exercise-data\">"_s, u"</script>"_s).toUtf8()).object();
    QCOMPARE(data.value(u"options"_s).toObject().value(u"shuffle"_s).toBool(), shuffle);
    // Both presence and value are checked, so on the other pages the key is absent and not merely
    // false.
    QCOMPARE(data.contains(u"answerKey"_s), answerKey);
    QCOMPARE(data.value(u"answerKey"_s).toBool(), answerKey);
    QCOMPARE(data.contains(u"printed"_s), printed);
    QCOMPARE(data.value(u"printed"_s).toBool(), printed);
}

// No application object is created; these tests need only strings and JSON.
QTEST_APPLESS_MAIN(ModernPageTest)
#include "tst_modern_page.moc"
