/*
 * Checks the puzzle page builder against exact expected text: the head and foot templates, the
 * answer escaper, and the script, row block and file that buildPuzzlePage and puzzlePageFile
 * produce from one sample exercise and one deployment. Every script check goes through
 * scriptLines, which strips the head template from the page's first block and splits the rest at
 * CR LF, so the fixed offsets declared in the class index that list. The offsets follow from ten
 * rows of fifteen drop-test lines each, so one extra or missing line in the generated script
 * shifts every later offset and fails the comparisons after it. sampleSettings and sampleExercise
 * give each text a distinct value with markup, quotes and Greek, so a text written at the wrong
 * place, or altered on its way, shows in the diff.
 */
#include "core/puzzle/puzzle_page.h"

#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every generated line ends with CR LF; the joins and splits below use it, so a bare LF in the
// output would leave two lines inside one list element.
const QString crlf = u"\r\n"_s;

// Appends CR LF after every line, the last one included, so {"a", "b"} gives "a\r\nb\r\n" and an
// empty list gives an empty string; this matches templates whose every line is closed.
QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + crlf;
    return text;
}

// A deployment whose every text is distinct, with markup and Greek, so that
// each one is seen at its place and inserted raw.
qv::DeploymentSettings sampleSettings()
{
    // Starts from the defaults, so the fields not set here keep their default values; only the
    // subtitle, the six links and the first two authors are replaced.
    qv::DeploymentSettings s = qv::defaultDeploymentSettings();
    s.subtitle = u"Grec <b>ancien</b> & ἑλληνική"_s;
    // k runs 0 to 5, so targets and labels are numbered 1 to 6, the order in which footLines
    // expects the six links.
    for (int k = 0; k < 6; ++k) {
        s.links[k].target = u"https://ex.test/p%1.html"_s.arg(k + 1);
        s.links[k].label = u"Page %1 é"_s.arg(k + 1);
    }
    // An author entry is a name then an address; the foot writes each as a mailto link around the
    // name.
    s.authors[0] = {u"Anne Ἀθηνᾶ"_s, u"anne@ex.test"_s};
    s.authors[1] = {u"Basile"_s, u"basile@ex.test"_s};
    return s;
}

qv::PuzzleExercise sampleExercise()
{
    qv::PuzzleExercise e;
    // Row 1's segment carries outer spaces, markup and an ampersand, to show it is written as
    // held, while its answer has outer spaces, an apostrophe, double quotes and a backslash, so
    // the drop test and rep1 show both trimming and escaping.
    e.rows[0] = {u"  Ἐν ἀρχῇ <i>ἦν</i> & "_s, u"  l'a \"b\" c\\d  "_s};
    // Index 2 is left default, and indices 3 to 9 get "Segment 4" to "Segment 10" with "réponse 4"
    // to "réponse 10", so each text carries its own row number, which the checks on row 10 rely
    // on.
    e.rows[1] = {u"Segment 2"_s, u"ὁ λόγος"_s};
    // row 3 stays empty
    for (int r = 3; r < 10; ++r)
        e.rows[r] = {u"Segment %1"_s.arg(r + 1), u"réponse %1"_s.arg(r + 1)};
    // The source text keeps its CR LF breaks, an angle-bracketed word and an ampersand;
    // formAndSourceText expects it split over three lines and written raw.
    e.sourceText = u"Ἐν ἀρχῇ ἦν ὁ λόγος,\r\n<καὶ> ὁ λόγος & θεός\r\nfin"_s;
    return e;
}

// The expected head, line by line: a fixed script block, then a banner in which the subtitle of
// sampleSettings appears as it stands, tags and ampersand included; joinLines closes every line
// with CR LF, the blank ones too.
const QStringList headLines = {
        u"<HTML><head>"_s,
        u"<title>EXERCICES Pelmarion</title>"_s,
        u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">"_s,
        u"<!--"_s,
        u" function ouvre(j) { "_s,
        u"//   if (document.voca.solution1.value==\"\") { document.voca.solution1.value=document.voca.fran1.value;}"_s,
        u"//   if (document.voca.solution2.value==\"\") { document.voca.solution2.value=document.voca.fran2.value;}"_s,
        u"//   if (document.voca.solution3.value==\"\") { document.voca.solution3.value=document.voca.fran3.value;}"_s,
        u"//   if (document.voca.solution4.value==\"\") { document.voca.solution4.value=document.voca.fran4.value;}"_s,
        u"//   if (document.voca.solution5.value==\"\") { document.voca.solution5.value=document.voca.fran5.value;}"_s,
        u"//   if (document.voca.solution6.value==\"\") { document.voca.solution6.value=document.voca.fran6.value;}"_s,
        u"//   if (document.voca.solution7.value==\"\") { document.voca.solution7.value=document.voca.fran7.value;}"_s,
        u"//   if (document.voca.solution8.value==\"\") { document.voca.solution8.value=document.voca.fran8.value;}"_s,
        u"//   if (document.voca.solution9.value==\"\") { document.voca.solution9.value=document.voca.fran9.value;}"_s,
        u"//   if (document.voca.solution10.value==\"\") { document.voca.solution10.value=document.voca.fran10.value;}"_s,
        u"  "_s,
        u""_s,
        u"//    document.voca.position.value=j;    "_s,
        u"//    document.voca.elements[j].value=\"\";"_s,
        u"}        "_s,
        u" "_s,
        u"function test(v)  {"_s,
        u"    x = document.voca.position.value;"_s,
        u"    document.voca.elements[x].value= v;  }"_s,
        u""_s,
        u"var  timerID = null;"_s,
        u"var  hrs=0;"_s,
        u"var  min=0;"_s,
        u"var  sec=-1;"_s,
        u"var  testeur=0;"_s,
        u" function cldt()  {"_s,
        u"   clearTimeout(timerID);"_s,
        u"   hrs=0;"_s,
        u"   min=0;"_s,
        u"   sec=-1;"_s,
        u"   testeur=0;  }"_s,
        u" function getdt()  {"_s,
        u"    sec++;"_s,
        u"  if(sec>59)   {"_s,
        u"      min++;"_s,
        u"      sec=0;   }"_s,
        u"  if(min>59)   {"_s,
        u"     min=0;"_s,
        u"     sec=0;"_s,
        u"     hrs++;   }"_s,
        u"   tm= \" \"+((hrs<10)?\"0\":\"\")+hrs+\":\";"_s,
        u"   tm+= ((min<10)?\"0\":\"\")+min+\":\";"_s,
        u"   tm+= ((sec<10)?\"0\":\"\")+sec+\" \";"_s,
        u"   document.h.display.value=tm;"_s,
        u"   timerID=setTimeout(\"getdt()\",1000);  }"_s,
        u" function da()  {"_s,
        u"    if (testeur==0) {"_s,
        u"       document.h.chrono.value=\"Arrêt du chronomètre\";"_s,
        u"       testeur=1;"_s,
        u"       getdt();     }"_s,
        u"    else     {"_s,
        u"       document.h.chrono.value=\"Initialisation du chronomètre\";"_s,
        u"       testeur=0;"_s,
        u"       cldt();     }"_s,
        u"   }"_s,
        u""_s,
        u""_s,
        u"//--></SCRIPT></head>"_s,
        u""_s,
        u"<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"_s,
        u"<center>"_s,
        u"<table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\" >"_s,
        u"<tr>"_s,
        u"  <td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\" >"_s,
        u"    <font size=\"+2\" face=\"Verdana\"><b>Pelmarion</b><br>"_s,
        u"       <font size=+1><i>Grec <b>ancien</b> & ἑλληνική</i></font><p>"_s,
        u"     <font color=red size=+1> Exercice : Le Puzzle  </font>      <p>"_s,
        u"  </td>"_s,
        u"</tr>"_s,
        u"</table>"_s,
        u"</center>"_s,
        u"<hr>"_s,
        u"<p>"_s,
};

// The expected foot: eleven hidden fields, a script of commented lines, the form end, then the
// credits. The six link strings have no comma between them, so the adjacent literals join into one
// list element and all six links sit on a single output line.
const QStringList footLines = {
        u"<input type=\"hidden\" name=\"position\" value=\"0\">"_s,
        u"<input type=\"hidden\" name=\"fran1\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran2\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran3\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran4\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran5\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran6\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran7\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran8\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran9\" value=\"\">"_s,
        u"<input type=\"hidden\" name=\"fran10\" value=\"\">"_s,
        u""_s,
        u"<script language=\"javascript\">"_s,
        u"//  document.voca.fran1.value=document.voca.solution1.value;"_s,
        u"//  document.voca.fran2.value=document.voca.solution2.value;"_s,
        u"//  document.voca.fran3.value=document.voca.solution3.value;"_s,
        u"//  document.voca.fran4.value=document.voca.solution4.value;"_s,
        u"//  document.voca.fran5.value=document.voca.solution5.value;"_s,
        u"//  document.voca.fran6.value=document.voca.solution6.value;"_s,
        u"//  document.voca.fran7.value=document.voca.solution7.value;"_s,
        u"//  document.voca.fran8.value=document.voca.solution8.value;"_s,
        u"//  document.voca.fran9.value=document.voca.solution9.value;"_s,
        u"//  document.voca.fran10.value=document.voca.solution10.value;"_s,
        u"</script>"_s,
        u""_s,
        u""_s,
        u"</FORM>"_s,
        u""_s,
        u"<p>"_s,
        u""_s,
    // credits footer, for sampleSettings()
        u"<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\">  <TBODY>  <TR>    <TD "_s,
        u"colSpan=2 align=left><hr width=450></TD></TR>  <TR><TD vAlign=top><span style=\"font-size: 9pt\"><b><a "_s,
        u"href=\"https://ex.test/p1.html\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Page 1 é</a></b> | <b><a "_s
        u"href=\"https://ex.test/p2.html\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Page 2 é</a></b> | <b><a "_s
        u"href=\"https://ex.test/p3.html\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Page 3 é</a></b> | <b><a "_s
        u"href=\"https://ex.test/p4.html\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Page 4 é</a></b> | <b><a "_s
        u"href=\"https://ex.test/p5.html\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Page 5 é</a></b> | <b><a "_s
        u"href=\"https://ex.test/p6.html\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Page 6 é</a> |</b> "_s,
        u"<br> "_s,
        u"Analyse, design et réalisation informatiques : <A href=\"mailto:anne@ex.test\">Anne Ἀθηνᾶ</A> - <A "_s,
        u"href=\"mailto:basile@ex.test\">Basile</A></span> <br><span style=\"font-size: 9pt\">"_s,
        u"Dernière mise à jour : 24/01/2005 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; "_s,
        u"</TD></TR></TBODY></TABLE></body></html>"_s,
};

} // namespace

// Each slot builds its page afresh from the sample data, so no state passes between slots and they
// may run in any order.
class PuzzlePageTest : public QObject
{
    Q_OBJECT

    // The first block after the head, cut at its line ends (the last line has none).
    static QStringList scriptLines(const qv::PuzzlePage &page, const qv::DeploymentSettings &settings)
    {
        // The head depends on the settings, so it must be built from the same settings as the
        // page; if the first block does not start with it, an empty list is returned and every
        // later comparison fails instead of checking shifted text.
        const QString head = qv::puzzleHeadTemplate(settings);
        if (!page.firstBlock.startsWith(head))
            return {};
        // mid drops the head, which itself ends with CR LF, so element 0 is the first script line;
        // the block's last line carries no CR LF, so the list has no empty trailing element.
        return page.firstBlock.mid(head.size()).split(crlf);
    }

    // Builds the fifteen lines expected for drop target i, 1 to 10: the id is "b03Target0" then i
    // then "a", so i = 10 gives b03Target010a, and the answer is placed between double quotes
    // already escaped, as the page holds it.
    static QStringList dropTest(int i, const QString &answer)
    {
        return {
            u"if (oTarg.id == \"b03Target0%1a\")"_s.arg(i),
            u"{"_s,
            u"// Si solution est correcte"_s,
            u" if (oData.getData(\"text\")==\""_s + answer + u"\")"_s,
            u"{"_s,
            u"  // Cancel default action."_s,
            u"  fnCancelDefault();"_s,
            u"  oTarg.value = \"\";"_s,
            u"  oTarg.value += oData.getData(\"text\");"_s,
            u"}"_s,
            u"else"_s,
            u"{"_s,
            u"  fnCancelDefault();"_s,
            u" alert(\"Réponse incorrecte\");"_s,
            u"}}"_s,
        };
    }

    // Line numbers inside the script (0-based), fixed by the ten rows.
    static constexpr int firstDropLine = 10;
    // Matches the fifteen elements of dropTest's list.
    static constexpr int dropTestLines = 15;
    // 10 + 10 × 15 = 160: the FIN TARGET line comes right after the last drop test.
    static constexpr int finTargetLine = firstDropLine + 10 * dropTestLines;
    // 160 + 17 = 177: the answers line comes right after the 17 lines of afterDrops in
    // scriptFrame.
    static constexpr int answersLine = finTargetLine + 17;
    // 177 + 1 + 9 = 187: after the answers line come the nine lines of correctionStart, then the
    // trim lines.
    static constexpr int firstTrimLine = answersLine + 10;
    // 187 + 20 = 207: two trim lines for each of the ten boxes, then the single correction line.
    static constexpr int correctionLine = firstTrimLine + 20;

private slots:
    void headTemplate()
    {
        // Compares the whole head at once, so any change of spacing, case or line end shows here.
        QCOMPARE(qv::puzzleHeadTemplate(sampleSettings()), joinLines(headLines));
    }

    void footTemplate()
    {
        // With sampleSettings each link label, target and author lands at a fixed place in the
        // credits.
        QCOMPARE(qv::puzzleFootTemplate(sampleSettings()), joinLines(footLines));
    }

    // Each row pairs an input with its exact escape. The rows with a backslash before a quote fix
    // the order: a backslash then an apostrophe becomes three backslashes then the apostrophe,
    // which only happens when backslashes are doubled before quotes get theirs; the other order
    // would double the added backslash too and give four.
    void escapeAnswer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain Greek") << u"ὁ λόγος"_s << u"ὁ λόγος"_s;
        // A null QString must come back empty; QString equality treats null and empty strings
        // alike, so either passes.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("apostrophes") << u"l'eau d'ici"_s << u"l\\'eau d\\'ici"_s;
        QTest::newRow("double quotes") << u"dit \"oui\""_s << u"dit \\\"oui\\\""_s;
        QTest::newRow("backslash doubled") << u"a\\b"_s << u"a\\\\b"_s;
        QTest::newRow("backslash before apostrophe") << u"\\'"_s << u"\\\\\\'"_s;
        QTest::newRow("backslash before double quote") << u"\\\""_s << u"\\\\\\\""_s;
        // The escaper trims nothing; the trimming that row 1's drop test shows is done when the
        // page is built.
        QTest::newRow("spaces kept") << u"  x  "_s << u"  x  "_s;
        // Only the slash of a closing "</" gets a backslash in front of it; the entity and the
        // opening tag are left as they are.
        QTest::newRow("markup kept, its end tags written so as not to end the script")
            << u"<b>&amp;</b>"_s << u"<b>&amp;<\\/b>"_s;
        // Both "</" and "<!" get a backslash after the "<", so neither a script end nor a comment
        // opener remains in the answer; "<SCRIPT>" has no slash and is left alone.
        QTest::newRow("the end of the script") << u"</script><!--<SCRIPT>"_s << u"<\\/script><\\!--<SCRIPT>"_s;
    }

    void escapeAnswer()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(qv::escapeAnswer(text), expected);
    }

    // The script around the drop tests and the correction, line by line.
    void scriptFrame()
    {
        // The same settings object goes to buildPuzzlePage and to scriptLines, so the stripped
        // head is the one the page starts with.
        const qv::DeploymentSettings settings = sampleSettings();
        const QStringList lines = scriptLines(qv::buildPuzzlePage(sampleExercise(), settings), settings);

        const QStringList dragScript = {
            u"<script LANGUAGE=javascript>"_s,
            u"function fnHandleDragStart()"_s,
            u"{"_s,
            u"  var oData = window.event.dataTransfer;"_s,
            u"  oData.effectAllowed = \"copy\";"_s,
            u"}"_s,
            u"function fnHandleDrop()"_s,
            u"{"_s,
            u"  var oTarg = window.event.srcElement;"_s,
            u"  var oData = window.event.dataTransfer;"_s,
        };
        QCOMPARE(lines.mid(0, firstDropLine), dragScript);

        const QStringList afterDrops = {
            u"//////////////////////////////// FIN TARGET /////////////////////////////////////////////////////"_s,
            u"}"_s,
            u"function fnHandleDragEnter()"_s,
            u"{"_s,
            u"  var oData = window.event.dataTransfer;"_s,
            u"  fnCancelDefault();"_s,
            u" oData.dropEffect = \"copy\";"_s,
            u"}"_s,
            u"function fnCancelDefault()"_s,
            u"{"_s,
            u"  var oEvent = window.event;"_s,
            u"  oEvent.returnValue = false;"_s,
            u"}"_s,
            u"vali=0;"_s,
            u"function valider()"_s,
            u"{"_s,
            u"if (vali==0) {"_s,
        };
        // Seventeen lines from 160 close the drop handler, define the drag-enter and cancel
        // helpers and open valider; the last one opens a block that the answers and correction
        // lines continue.
        QCOMPARE(lines.mid(finTargetLine, 17), afterDrops);
        // The separator is also checked by its slash count, 32 before the words and 53 after, 85
        // in all.
        QCOMPARE(lines.at(finTargetLine).count(u'/'), 32 + 53);

        const QStringList correctionStart = {
            u"  var oData = window.event.dataTransfer;"_s,
            u"function rightTrim(sString)"_s,
            u"{"_s,
            u"while (sString.substring(0,1) == ' '){"_s,
            u"sString = sString.substring(1, sString.length);"_s,
            u"}"_s,
            u"while (sString.substring(sString.length-1, sString.length) == ' ')"_s,
            u"{sString = sString.substring(0,sString.length-1);}"_s,
            u"return sString;}"_s,
        };
        // The answers line ends with a declaration on the same line, so only its end is checked
        // here; answerAssignments checks it whole.
        QVERIFY(lines.at(answersLine).endsWith(u"\";  var oTarg = window.event.srcElement;"_s));
        // The nine lines after it: a declaration, then the rightTrim helper, which removes spaces
        // at both ends, one character at a time.
        QCOMPARE(lines.mid(answersLine + 1, 9), correctionStart);

        const QStringList scriptEnd = {u"vali=1;"_s, u"}"_s, u"</script>"_s};
        // The correction line must end with ";}", closing the if of valider; then vali is set,
        // valider closes and the script element ends.
        QVERIFY(lines.at(correctionLine).endsWith(u";}"_s));
        QCOMPARE(lines.mid(correctionLine + 1, 3), scriptEnd);
    }

    void dropTests_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer");
        // Row 1's answer loses its outer spaces and gets its apostrophe, quotes and backslash
        // escaped.
        QTest::newRow("escaped and trimmed") << 1 << u"l\\'a \\\"b\\\" c\\\\d"_s;
        QTest::newRow("Greek") << 2 << u"ὁ λόγος"_s;
        // Row 3 is empty, so its drop test compares the dragged text with an empty string.
        QTest::newRow("empty row") << 3 << QString();
        // Row 10 checks the last block, which starts at 10 + 15 × 9 = 145.
        QTest::newRow("row 10") << 10 << u"réponse 10"_s;
    }

    void dropTests()
    {
        QFETCH(int, row);
        QFETCH(QString, answer);
        const qv::DeploymentSettings settings = sampleSettings();
        const QStringList lines = scriptLines(qv::buildPuzzlePage(sampleExercise(), settings), settings);
        // Row r's block starts at 10 + 15 × (r − 1), so row 2 starts at 25 and row 10 at 145.
        QCOMPARE(lines.mid(firstDropLine + dropTestLines * (row - 1), dropTestLines), dropTest(row, answer));
    }

    // The ten model answers form one line that the next statement continues.
    void answerAssignments()
    {
        const qv::DeploymentSettings settings = sampleSettings();
        const QStringList lines = scriptLines(qv::buildPuzzlePage(sampleExercise(), settings), settings);
        // All ten assignments share one line with no break before the declaration that follows;
        // rep3 is empty, and rep1 is trimmed and escaped exactly as in its drop test.
        QCOMPARE(lines.at(answersLine),
                 u"rep1=\"l\\'a \\\"b\\\" c\\\\d\";rep2=\"ὁ λόγος\";rep3=\"\";rep4=\"réponse 4\";rep5=\"réponse 5\";"
                 u"rep6=\"réponse 6\";rep7=\"réponse 7\";rep8=\"réponse 8\";rep9=\"réponse 9\";rep10=\"réponse 10\";"
                 u"  var oTarg = window.event.srcElement;"_s);
    }

    // The frames of the ten boxes then the ten model answers, on one line:
    // one space before "==" for box 1 only, one before "= rep" for answers 1 and 7 only.
    void correctionOneLine()
    {
        const qv::DeploymentSettings settings = sampleSettings();
        const QStringList lines = scriptLines(qv::buildPuzzlePage(sampleExercise(), settings), settings);
        // The gap before "==" in each box's test, indexed by box number − 1: one space for box 1,
        // two for the others.
        const char *frameGaps[10] = {" ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  "};
        // The gap before "= rep" in each model-answer assignment: one space for answers 1 and 7,
        // two for the others.
        const char *modelGaps[10] = {" ", "  ", "  ", "  ", "  ", "  ", " ", "  ", "  ", "  "};
        QString expected;
        // .arg(i) fills every %1 first, after which %2 is the lowest placeholder left and
        // .arg(gap) fills it; for i = 10 the id becomes b03Target010a.
        for (int i = 1; i <= 10; ++i)
            expected += u"if (document.test.b03Target0%1a.value%2== rep%1) "
                        u"{document.getElementById('b03Target0%1a').style.border=\"2px solid #00FF00\";} "
                        u"else {document.getElementById('b03Target0%1a').style.border=\"2px solid #FF0000\";}"_s
                            .arg(i)
                            .arg(QLatin1StringView(frameGaps[i - 1]));
        // The ten innerHTML assignments follow the ten tests on the same line, each led by one
        // space.
        for (int i = 1; i <= 10; ++i)
            expected += u" document.getElementById('b03Targeta0%1a').innerHTML%2= rep%1;"_s.arg(i).arg(
                QLatin1StringView(modelGaps[i - 1]));
        // One closing brace ends the line, ending the block opened on the last line of afterDrops.
        expected += u'}';
        QCOMPARE(lines.at(correctionLine), expected);
        // Spot checks on box 1, answer 7 and answer 10 name the spacing rules directly when the
        // full comparison fails.
        QVERIFY(lines.at(correctionLine).startsWith(u"if (document.test.b03Target01a.value == rep1) {"_s));
        QVERIFY(lines.at(correctionLine).contains(u"b03Targeta07a').innerHTML = rep7;"_s));
        QVERIFY(lines.at(correctionLine).endsWith(u" document.getElementById('b03Targeta010a').innerHTML  = rep10;}"_s));
    }

    // Every identifier keeps the zero before the row number, 10 included.
    void rowTenIdentifiers()
    {
        const qv::DeploymentSettings settings = sampleSettings();
        const qv::PuzzlePage page = qv::buildPuzzlePage(sampleExercise(), settings);
        const QStringList lines = scriptLines(page, settings);
        // Row 10's drop test starts at 10 + 15 × 9 = 145.
        QCOMPARE(lines.at(firstDropLine + dropTestLines * 9), u"if (oTarg.id == \"b03Target010a\")"_s);
        // Offsets 18 and 19 from firstTrimLine are the last pair, for box 10.
        QCOMPARE(lines.at(firstTrimLine + 18),
                 u"document.test.b03Target010a.value = rightTrim(document.test.b03Target010a.value);"_s);
        QCOMPARE(lines.at(firstTrimLine + 19), u"rep10 = rightTrim(rep10);"_s);
        // The input box and the model-answer span of row 10 in the row block use the same
        // zero-padded ids as the script.
        QVERIFY(page.rowBlock.contains(u"<input type=\"text\" name=\"b03Target010a\" id=\"b03Target010a\" STYLE="_s));
        QVERIFY(page.rowBlock.contains(u"<td><SPAN ID=\"b03Targeta010a\" STYLE="_s));
        // The first block and the row block are searched together, so an id written without the
        // zero in either one is caught.
        const QString all = page.firstBlock + page.rowBlock;
        QVERIFY(!all.contains(u"b03Target10a"_s));
        QVERIFY(!all.contains(u"b03Targeta10a"_s));
    }

    void trimLines()
    {
        const qv::DeploymentSettings settings = sampleSettings();
        const QStringList lines = scriptLines(qv::buildPuzzlePage(sampleExercise(), settings), settings);
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(lines.at(firstTrimLine + 2 * (i - 1)),
                     u"document.test.b03Target0%1a.value = rightTrim(document.test.b03Target0%1a.value);"_s.arg(i));
            QCOMPARE(lines.at(firstTrimLine + 2 * (i - 1) + 1), u"rep%1 = rightTrim(rep%1);"_s.arg(i));
        }
    }

    // The chronometer's form, the exercise form and the source text, raw, with its line breaks.
    void formAndSourceText()
    {
        const qv::DeploymentSettings settings = sampleSettings();
        const QStringList lines = scriptLines(qv::buildPuzzlePage(sampleExercise(), settings), settings);
        const QStringList expected = {
            u"<form name=\"h\"><input type=\"text\" name=\"display\" size=\"20\" value=\"\"><input type=\"button\" "
            u"name=\"chrono\" value=\"Initialisation du chronomètre\" onclick=\"da()\"></form>"
            u"<form name=\"test\"><div id=\"divers01\"><TABLE border><tr>"_s,
            u"<td><SPAN ID=\"o03Source01b\"  ondragstart=\"fnHandleDragStart()\" style=\"background-color: #ffffD7\">"
            u"<pre><font face=\"palatino linotype\" size=\"2\">Ἐν ἀρχῇ ἦν ὁ λόγος,"_s,
            u"<καὶ> ὁ λόγος & θεός"_s,
            u"fin</font></pre></span></td></tr></TABLE>"
            u"<TABLE border>  <tr><th> Les (segments de) phrases </th><th> Réponse exacte - Traduction <i>modèle</i></th></tr>"_s,
        };
        // Everything from 207 + 4 = 211 on is the two forms and the source text. The source text's
        // two CR LF breaks split it over three elements, its angle brackets and ampersand kept;
        // the last element has no line end because it ends the first block.
        QCOMPARE(lines.mid(correctionLine + 4), expected);
    }

    // Segments go in as held: outer spaces and markup kept; an empty one leaves the box alone.
    void rowBlock()
    {
        // The exercise is kept so that each expected row can reuse its segment as held.
        const qv::PuzzleExercise exercise = sampleExercise();
        const qv::PuzzlePage page = qv::buildPuzzlePage(exercise, sampleSettings());
        QStringList expected;
        for (int i = 1; i <= 10; ++i) {
            // Each row is four lines; the segment opens the second line and the box follows it, so
            // an empty segment leaves "<br><input" at the start of a line.
            expected << u"<TR><td><font color=\"black\" face=\"palatino linotype\">"_s
                     << exercise.rows[i - 1].segment
                            + u"<br><input type=\"text\" name=\"b03Target0%1a\" id=\"b03Target0%1a\" STYLE=\"background:beige; "
                              u"height:30;  width:500; border:solid black 1px;font-family:palatino linotype;\" ondragenter=\"fnHandleDragEnter()\" "
                              u"ondragover=\"fnHandleDragEnter()\" ondrop=\"fnHandleDrop()\"> &nbsp;</SPAN>"_s.arg(i)
                     << u"</font></td>"_s
                     << u"<td><SPAN ID=\"b03Targeta0%1a\" STYLE=\"background:beige; height:20;  width:400; border:solid "
                        u"black 1px; font-family:palatino linotype;\"></SPAN></td></tr>"_s.arg(i);
        }
        // After the ten rows come the table end with the Correction button that calls valider,
        // then the div end: 42 lines in all.
        expected << u"</table><td><input type =\"button\" value=\"Correction\" OnClick=\"valider()\"></td>"_s << u"</div>"_s;
        // Split at CR LF; the row block's last line carries no line end, since one would add an
        // empty last element and fail the comparison.
        QCOMPARE(page.rowBlock.split(crlf), expected);
        // Row 1's segment is written with its outer spaces, tags and ampersand.
        QVERIFY(page.rowBlock.contains(u"\r\n  Ἐν ἀρχῇ <i>ἦν</i> & <br><input"_s));
        // Row 3 is empty, so its line starts directly with the input.
        QVERIFY(page.rowBlock.contains(u"\r\n<br><input type=\"text\" name=\"b03Target03a\""_s));
    }

    // An exercise with nothing in it still gives all ten rows, with empty strings.
    void emptyExercise()
    {
        // Default settings here: the head that scriptLines strips must come from the settings the
        // page was built with.
        const qv::DeploymentSettings settings = qv::defaultDeploymentSettings();
        const qv::PuzzlePage page = qv::buildPuzzlePage(qv::PuzzleExercise{}, settings);
        const QStringList lines = scriptLines(page, settings);
        // All ten drop tests still appear, each comparing with an empty string.
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(lines.mid(firstDropLine + dropTestLines * (i - 1), dropTestLines), dropTest(i, QString()));
        QCOMPARE(lines.at(answersLine),
                 u"rep1=\"\";rep2=\"\";rep3=\"\";rep4=\"\";rep5=\"\";rep6=\"\";rep7=\"\";rep8=\"\";rep9=\"\";rep10=\"\";"
                 u"  var oTarg = window.event.srcElement;"_s);
        // Ten rows in the row block, and since every segment is empty, each row's input starts a
        // line.
        QCOMPARE(page.rowBlock.count(u"<TR><td>"_s), 10);
        QCOMPARE(page.rowBlock.count(u"\r\n<br><input type=\"text\""_s), 10);
        // With an empty source text the first block ends with the pre and font tags closed back to
        // back, then the table header, without a line end.
        QVERIFY(page.firstBlock.endsWith(u"size=\"2\"></font></pre></span></td></tr></TABLE><TABLE border>"
                                         u"  <tr><th> Les (segments de) phrases </th><th> Réponse exacte - Traduction <i>modèle</i></th></tr>"_s));
    }

    // UTF-16LE with its mark; the three blocks each closed by CR LF, so the
    // file ends with two line ends; head once at the start, foot once at the end.
    void pageFile()
    {
        const qv::DeploymentSettings settings = sampleSettings();
        const qv::PuzzlePage page = qv::buildPuzzlePage(sampleExercise(), settings);
        const QByteArray bytes = qv::puzzlePageFile(page);

        // The file starts with the UTF-16LE byte order mark FF FE, and its size is even, so the
        // rest is whole 16-bit units.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QCOMPARE(bytes.size() % 2, 0);
        // Reads the bytes after the mark as 16-bit units, giving the text to compare.
        const QString text = QString(reinterpret_cast<const QChar *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        // Each of the three blocks is followed by CR LF; the foot already ends with one, so the
        // file ends with two.
        QCOMPARE(text, page.firstBlock + crlf + page.rowBlock + crlf + page.foot + crlf);

        const QString head = joinLines(headLines);
        const QString foot = joinLines(footLines);
        QVERIFY(text.startsWith(head));
        QVERIFY(text.endsWith(foot + crlf));
        QVERIFY(text.endsWith(u"</body></html>\r\n\r\n"_s));
        // Head and foot markers appear once each, so no block repeats another.
        QCOMPARE(text.count(u"<HTML><head>"_s), 1);
        QCOMPARE(text.count(u"</body></html>"_s), 1);

        // Greek is written as UTF-16 code units, never as character references.
        QVERIFY(bytes.contains(QByteArray("\x18\x1F\xBD\x03", 4))); // Ἐν
        // No numeric character reference appears anywhere: non-ASCII text is stored as code units.
        QVERIFY(!text.contains(u"&#"_s));
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(PuzzlePageTest)
#include "tst_puzzle_page.moc"
