// The word-market page: head and foot templates, market buttons, sentence rows, file bytes.
#include "core/market/market_page.h"

#include "core/text/encoding.h"

#include <QTest>

using namespace qv;

namespace {

// Splits on CR LF only, so a lone CR or LF stays inside a line. A text that ends with CR LF gives
// a last empty element, which the callers take off and check, and that proves the ending is there.
QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    return lines;
}

// The line written right after the head template: buttons, chronometer form, answer table header.
QString buttonsLine(const MarketExercise &e)
{
    // The head holds the 64 template lines and then the market line, so index 64 is the market
    // line. value() returns an empty string when the head is shorter, so the comparison fails
    // instead of reading out of range.
    const MarketPage page = buildMarketPage(e, defaultDeploymentSettings());
    const QStringList head = linesOf(page.head);
    return head.value(64);
}

// Builds the table cell of market button i. value is the label written in the attribute and
// argument is the text inside test('…'). They differ when the script string needs more escaping,
// as with aujourd'hui, which is shown as is but passed as aujourd\'hui. The two-argument arg()
// fills %2 and %3 in one pass, so a % sequence inside the label is not substituted again.
QString button(int i, const QString &value, const QString &argument)
{
    return QStringLiteral("<td><center><input type=\"button\" name=\"but%1\" value=\"%2\" onclick=\"test('%3')\"></center> </td>")
        .arg(i)
        .arg(value, argument);
}

// For words whose label and script argument are written alike.
QString button(int i, const QString &w)
{
    return button(i, w, w);
}

// The fixed end of the market line after the last button. It closes the button row and the rep
// form, writes the chronometer form (a display field and a button calling da()), then opens the
// voca form and the five-column answer table. Every market-line expectation appends it, so the
// whole line is compared exactly.
const QString afterButtons = QStringLiteral(
    "</tr></TABLE></form><form name=\"h\"><input type=\"text\" name=\"display\" size=\"20\" value=\"\">"
    "<input type=\"button\" name=\"chrono\" value=\"Initialisation du chronomètre\" onclick=\"da()\"></form>"
    "<FORM name=\"voca\"><TABLE border>  <tr><th> Les phrases </th><th> Validation </th>"
    "<th> La réponse exacte </th><th> Gains </th><th>Dépenses</th></tr>");

DeploymentSettings sampleSettings()
{
    DeploymentSettings s = defaultDeploymentSettings();
    s.subtitle = QStringLiteral("Grec ancien");
    // There are four names for six links. The k < 4 test keeps names[k] in range and gives links 5
    // and 6 the label X. The expected foot in footTemplate names only the first four. fromUtf8 is
    // needed because Faculté has a non-ASCII letter.
    const char *names[] = {"Institut", "Faculté", "Accueil", "Collection"};
    for (int k = 0; k < 6; ++k)
        s.links[k] = {QStringLiteral("https://ex.org/%1").arg(k + 1), k < 4 ? QString::fromUtf8(names[k]) : QStringLiteral("X")};
    s.authors[0] = {QStringLiteral("Anne Alpha"), QStringLiteral("anne@ex.org")};
    s.authors[1] = {QStringLiteral("Bruno Bêta"), QStringLiteral("bruno@ex.org")};
    return s;
}

} // namespace

// Each test builds a MarketPage and checks its head, body and foot one by one, or checks the file
// bytes that join them with CR LF.
class MarketPageTest : public QObject
{
    Q_OBJECT

private slots:
    void headTemplateLines_data();
    void headTemplateLines();

    void marketButtons_data();
    void marketButtons();

    void sentenceRows_data();
    void sentenceRows();
    void emptyRowsStillScored();

    void footTemplate();

    void escapingInPage_data();
    void escapingInPage();
    void lineBreaksKeepOneLine();

    void fileLineStructure();
};

void MarketPageTest::headTemplateLines_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("line");

    QTest::newRow("1") << 1 << QStringLiteral("<HTML><head><title>EXERCICES QUORVANE</title>");
    QTest::newRow("4, 1 trailing space") << 4 << QStringLiteral(" function ouvre(j) { ");
    QTest::newRow("5, 4 trailing spaces") << 5 << QStringLiteral("    document.voca.position.value=j;    ");
    QTest::newRow("6, 8 trailing spaces") << 6 << QStringLiteral("    document.voca.elements[j].value=\"\";}        ");
    QTest::newRow("9") << 9 << QStringLiteral("    document.voca.elements[x].value= v;  }");
    QTest::newRow("10") << 10 << QStringLiteral("var  timerID = null;");
    QTest::newRow("13") << 13 << QStringLiteral("var  sec=-1;");
    QTest::newRow("30") << 30 << QStringLiteral("   tm= \" \"+((hrs<10)?\"0\":\"\")+hrs+\":\";");
    QTest::newRow("32") << 32 << QStringLiteral("   tm+= ((sec<10)?\"0\":\"\")+sec+\" \";");
    QTest::newRow("34") << 34 << QStringLiteral("   timerID=setTimeout(\"getdt()\",1000);  }");
    QTest::newRow("37") << 37 << QStringLiteral("       document.h.chrono.value=\"Arrêt du chronomètre\";");
    QTest::newRow("46") << 46 << QStringLiteral("   open(\"../textebase.cfm?numlecon=4&numtexte=2\");  }");
    QTest::newRow("47") << 47 << QStringLiteral("//--></SCRIPT></head>");
    QTest::newRow("48 empty") << 48 << QString();
    QTest::newRow("49") << 49 << QStringLiteral("<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">");
    QTest::newRow("51") << 51 << QStringLiteral("<table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\" >");
    QTest::newRow("53") << 53 << QStringLiteral("  <td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\" >");
    QTest::newRow("55 subtitle") << 55 << QStringLiteral("       <font size=+1><i>Grec ancien</i></font><p>");
    QTest::newRow("56") << 56
                        << QStringLiteral("     <font color=red size=+1> Exercice : Emporium, le marché des mots  </font>      <p>");
    QTest::newRow("63 empty") << 63 << QString();
    QTest::newRow("64") << 64 << QStringLiteral("<form name=\"rep\"><TABLE border bgcolor=\"blue\"><tr>");
}

void MarketPageTest::headTemplateLines()
{
    QFETCH(int, number);
    QFETCH(QString, line);
    const QString head = marketHeadTemplate(sampleSettings());
    // The template ends with CR LF, so splitting leaves a last empty element. Taking it off leaves
    // exactly 64 lines, and number - 1 turns the 1-based line number into an index.
    QVERIFY(head.endsWith(QStringLiteral("\r\n")));
    QStringList lines = linesOf(head);
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), 64);
    QCOMPARE(lines.at(number - 1), line);
    // The page starts with the template, followed by the market on the next line.
    QVERIFY(buildMarketPage(MarketExercise(), sampleSettings()).head.startsWith(head));
}

// Answer r goes to row r + 1. An empty answer makes no button, so b, "" and a with three words
// give five buttons. Words and answers are sorted together, case ignored, and a duplicate is kept.
// The table row closes with </tr><tr> after every fifth button even when none follow: the five-
// and ten-button cases end with it, the seven-button case does not.
void MarketPageTest::marketButtons_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("answers"); // rows 1, 2, ...
    QTest::addColumn<QString>("buttons");

    QTest::newRow("no entries") << QStringList() << QStringList() << QString();
    QTest::newRow("five entries, empty last table row")
        << QStringList{"e", "d", "c"} << QStringList{"b", "", "a"}
        << button(0, "a") + button(1, "b") + button(2, "c") + button(3, "d") + button(4, "e") + "</tr><tr>";
    QTest::newRow("seven entries")
        << QStringList{"g", "f", "e", "d", "c", "b", "a"} << QStringList()
        << button(0, "a") + button(1, "b") + button(2, "c") + button(3, "d") + button(4, "e") + "</tr><tr>"
               + button(5, "f") + button(6, "g");
    QTest::newRow("ten entries") << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"} << QStringList()
                                 << button(0, "0") + button(1, "1") + button(2, "2") + button(3, "3") + button(4, "4")
                                        + "</tr><tr>" + button(5, "5") + button(6, "6") + button(7, "7")
                                        + button(8, "8") + button(9, "9") + "</tr><tr>";
    QTest::newRow("words and answers sorted together")
        << QStringList{"zeta", "Alpha"} << QStringList{"beta"}
        << button(0, "Alpha") + button(1, "beta") + button(2, "zeta");
    QTest::newRow("answer also in the word list gives two buttons")
        << QStringList{"amo", "rosa"} << QStringList{"", "", "rosa", "", "", "", "", "", "", "amat"}
        << button(0, "amat") + button(1, "amo") + button(2, "rosa") + button(3, "rosa");
    // Same order as the word list: accents beside their letter, case ignored.
    QTest::newRow("French order") << QStringList{"zèbre", "Été", "eux"} << QStringList{"école"}
                                  << button(0, "école") + button(1, "Été") + button(2, "eux") + button(3, "zèbre");
    QTest::newRow("unsorted word list") << QStringList{"vinum", "Aqua", "panem"} << QStringList()
                                        << button(0, "Aqua") + button(1, "panem") + button(2, "vinum");
}

void MarketPageTest::marketButtons()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, answers);
    QFETCH(QString, buttons);
    MarketExercise e;
    e.words = words;
    // r indexes the exercise's rows directly; the ten answers of one case fill rows 1 to 10.
    for (qsizetype r = 0; r < answers.size(); ++r)
        e.rows[r].exactAnswer = answers.at(r);
    QCOMPARE(buttonsLine(e), buttons + afterButtons);
}

void MarketPageTest::sentenceRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("row 3") << 3 << QStringList{
        "<TR><td><font color=\"black\">",
        "Le poète",
        "<input type='text' name='solution3' size='20' onclick='ouvre(10)' onfocus='ouvre(10)' value=\"chante\">",
        "les dieux.",
        "<script language=\"Javascript\">",
        "function valider3(reponse){",
        "var gains=0; var somme=0;",
        "somme=document.voca.depenses3.value;",
        "somme++;",
        "if (document.voca.solution3.value == reponse){",
        "document.voca.nom3.value=reponse;",
        "gains=document.voca.gains3.value; gains++;",
        "document.voca.gains3.value=gains;",
        "document.voca.depenses3.value=somme;",
        "somme=document.voca.tgains.value; somme++; document.voca.tgains.value=somme;}",
        "else { document.voca.solution3.value = document.voca.fran3.value;",
        "document.voca.nom3.value=\"--- Erreur ---\";",
        "document.voca.depenses3.value=somme;}",
        "somme=document.voca.tdepenses.value; somme++;",
        "document.voca.tdepenses.value=somme;} </script>",
        "</font></td>",
        "<td><input type =\"button\" value=\"Valider\" OnClick=\"valider3('aeidei')\"></td>",
        "<td><input type=\"text\" SIZE=20 name=\"nom3\" value=\"\"></td>",
        "<td><input type=\"text\" size=10 name=\"gains3\" value=\"0\"></td>",
        "<td><input type=\"text\" size=10 name=\"depenses3\" value=\"0\"></td></tr>",
    };
    QTest::newRow("row 10") << 10 << QStringList{
        "<TR><td><font color=\"black\">",
        "",
        "<input type='text' name='solution10' size='20' onclick='ouvre(45)' onfocus='ouvre(45)' value=\"\">",
        "fin <b>gras</b> & co",
        "<script language=\"Javascript\">",
        "function valider10(reponse){",
        "var gains=0; var somme=0;",
        "somme=document.voca.depenses10.value;",
        "somme++;",
        "if (document.voca.solution10.value == reponse){",
        "document.voca.nom10.value=reponse;",
        "gains=document.voca.gains10.value; gains++;",
        "document.voca.gains10.value=gains;",
        "document.voca.depenses10.value=somme;",
        "somme=document.voca.tgains.value; somme++; document.voca.tgains.value=somme;}",
        "else { document.voca.solution10.value = document.voca.fran10.value;",
        "document.voca.nom10.value=\"--- Erreur ---\";",
        "document.voca.depenses10.value=somme;}",
        "somme=document.voca.tdepenses.value; somme++;",
        "document.voca.tdepenses.value=somme;} </script>",
        "</font></td>",
        "<td><input type =\"button\" value=\"Valider\" OnClick=\"valider10('logos')\"></td>",
        "<td><input type=\"text\" SIZE=20 name=\"nom10\" value=\"\"></td>",
        "<td><input type=\"text\" size=10 name=\"gains10\" value=\"0\"></td>",
        "<td><input type=\"text\" size=10 name=\"depenses10\" value=\"0\"></td></tr>",
    };
}

void MarketPageTest::sentenceRows()
{
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    MarketExercise e;
    // rows[2] is row 3. Its four texts are start, term, end and exact answer, in the order the
    // expected lines use them.
    e.rows[2] = {QStringLiteral("Le poète"), QStringLiteral("chante"), QStringLiteral("les dieux."), QStringLiteral("aeidei")};
    // Markup and ampersands in the sentence texts are the teacher's own and stay as they are.
    e.rows[9] = {QString(), QString(), QStringLiteral("fin <b>gras</b> & co"), QStringLiteral("logos")};
    QStringList body = linesOf(buildMarketPage(e, defaultDeploymentSettings()).body);
    QCOMPARE(body.takeLast(), QString()); // the body ends with CR LF
    QCOMPARE(body.size(), 250);
    QCOMPARE(body.mid(25 * (row - 1), 25), expected);
}

// With nothing filled in, each of the ten rows is still written. It has its scoring function, an
// empty start and end around the answer field, and a Valider button that passes an empty answer. j
// is the field index 5 × (i − 1): 0 for row 1 and 45 for row 10.
void MarketPageTest::emptyRowsStillScored()
{
    const QString body = buildMarketPage(MarketExercise(), defaultDeploymentSettings()).body;
    for (int i = 1; i <= 10; ++i) {
        const QString j = QString::number(5 * (i - 1));
        QVERIFY(body.contains(QStringLiteral("function valider%1(reponse){\r\n").arg(i)));
        QVERIFY(body.contains(QStringLiteral("<TR><td><font color=\"black\">\r\n\r\n<input type='text' name='solution%1' "
                                             "size='20' onclick='ouvre(%2)' onfocus='ouvre(%2)' value=\"\">\r\n\r\n")
                                  .arg(i)
                                  .arg(j)));
        QVERIFY(body.contains(QStringLiteral("OnClick=\"valider%1('')\"></td>\r\n").arg(i)));
    }
}

void MarketPageTest::footTemplate()
{
    const QString foot = marketFootTemplate(sampleSettings());
    QCOMPARE(buildMarketPage(MarketExercise(), sampleSettings()).foot, foot);
    QStringList lines = linesOf(foot);
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), 42);

    QCOMPARE(lines.at(0), QStringLiteral("</TABLE>"));
    QCOMPARE(lines.at(2), QStringLiteral("<input type=\"hidden\" name=\"position\" value=\"0\">"));
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(lines.at(2 + n), QStringLiteral("<input type=\"hidden\" name=\"fran%1\" value=\"\">").arg(n));
        QCOMPARE(lines.at(14 + n), QStringLiteral("  document.voca.fran%1.value=document.voca.solution%1.value").arg(n));
    }
    QCOMPARE(lines.mid(13, 2), (QStringList{"", "<script language=\"javascript\">"}));
    QCOMPARE(lines.mid(25, 16), (QStringList{
                                    "</script>",
                                    "",
                                    "<p>",
                                    "<table>",
                                    " <tr><td>Total des gains :</tD><td><input type=\"text\" ",
                                    "name=\"tgains\" value=\"0\"></td></tR>",
                                    " <tr><td>Total des dépenses :</tD><td><input type=\"text\" ",
                                    "name=\"tdepenses\" value=\"0\"></td></tR>",
                                    "</table>",
                                    "",
                                    "",
                                    "</FORM>",
                                    "",
                                    "<p>",
                                    "",
                                    lines.at(40),
                                }));
    // Only the first four links appear, each followed by " | ", then both authors as mailto links,
    // all taken from sampleSettings.
    QCOMPARE(lines.at(40),
             QStringLiteral(
                 "<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\">  <TBODY>  <TR>    "
                 "<TD colSpan=2 align=left><hr width=450></TD></TR>  <TR><TD vAlign=top><span style=\"font-size: 9pt\">"
                 "<b><a href=\"https://ex.org/1\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Institut</a></b> | "
                 "<b><a href=\"https://ex.org/2\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Faculté</a></b> | "
                 "<b><a href=\"https://ex.org/3\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Accueil</a></b> | "
                 "<b><a href=\"https://ex.org/4\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Collection</a></b> | "
                 "<br> Analyse, design et réalisation informatiques : "
                 "<A href=\"mailto:anne@ex.org\">Anne Alpha</A> - <A href=\"mailto:bruno@ex.org\">Bruno Bêta</A>"
                 "</span> <br><span style=\"font-size: 9pt\">"));
    // The last foot line closes the document; the file adds one more CR LF after it, as
    // fileLineStructure counts.
    QCOMPARE(lines.at(41),
             QStringLiteral("Dernière mise à jour : 08/05/2002 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; "
                            "</TD></TR></TBODY></TABLE></body></html>"));
}

void MarketPageTest::escapingInPage_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("frenchTerm");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answerField");
    QTest::addColumn<QString>("valider");

    QTest::newRow("apostrophe")
        << QStringLiteral("aujourd'hui") << QStringLiteral("l'autre")
        << button(0, "aujourd'hui", "aujourd\\'hui") << QStringLiteral("value=\"l'autre\">")
        << QStringLiteral("valider1('aujourd\\'hui')");
    QTest::newRow("double quote")
        << QStringLiteral("dit \"oui\"") << QStringLiteral("le \"mot\"")
        << button(0, "dit &quot;oui&quot;", "dit &quot;oui&quot;") << QStringLiteral("value=\"le &quot;mot&quot;\">")
        << QStringLiteral("valider1('dit &quot;oui&quot;')");
    QTest::newRow("backslash")
        << QStringLiteral("a\\b") << QStringLiteral("c\\d")
        << button(0, "a\\b", "a\\\\b") << QStringLiteral("value=\"c\\d\">") << QStringLiteral("valider1('a\\\\b')");
    QTest::newRow("Greek letters")
        << QStringLiteral("\u1F00\u03B3\u03B1\u03B8\u03CC\u03C2") << QStringLiteral("\u03BB\u03CC\u03B3\u03BF\u03C2 é")
        << button(0, "&#7936;&#947;&#945;&#952;&#972;&#962;", "&#7936;&#947;&#945;&#952;&#972;&#962;")
        << QStringLiteral("value=\"&#955;&#972;&#947;&#959;&#962; é\">")
        << QStringLiteral("valider1('&#7936;&#947;&#945;&#952;&#972;&#962;')");
    QTest::newRow("beyond the BMP")
        << QStringLiteral("\U0001D11E") << QString() << button(0, "&#119070;", "&#119070;") << QStringLiteral("value=\"\">")
        << QStringLiteral("valider1('&#119070;')");
}

void MarketPageTest::escapingInPage()
{
    QFETCH(QString, word);
    QFETCH(QString, frenchTerm);
    QFETCH(QString, button);
    QFETCH(QString, answerField);
    QFETCH(QString, valider);

    // The word is the first row's exact answer.
    MarketExercise e;
    // The word goes into the sentence start and into row 1's exact answer, so it reaches both the
    // market button and the Valider call; the French term fills the answer field.
    e.rows[0] = {QStringLiteral("Il vient %1 ?").arg(word), frenchTerm, QString(), word};
    const MarketPage page = buildMarketPage(e, defaultDeploymentSettings());
    QCOMPARE(buttonsLine(e), button + afterButtons);
    const QStringList body = linesOf(page.body);
    QVERIFY2(body.at(2).endsWith(answerField), qPrintable(body.at(2)));
    QCOMPARE(body.at(21), QStringLiteral("<td><input type =\"button\" value=\"Valider\" OnClick=\"%1\"></td>").arg(valider));

    // Nothing is lost when the page is written as Windows-1252.
    QVERIFY(text::fitsWindows1252(page.head + page.body + page.foot));
}

void MarketPageTest::lineBreaksKeepOneLine()
{
    MarketExercise e;
    // Each field uses a different line break: CR LF, LF and a lone CR each come out as one space,
    // in sentences, answers and words alike.
    e.rows[0] = {QStringLiteral("Une\r\nphrase"), QStringLiteral("un\nterme"), QStringLiteral("la\rfin"), QStringLiteral("deux\nmots")};
    e.words = {QStringLiteral("mot\r\nlong")};
    const MarketPage page = buildMarketPage(e, defaultDeploymentSettings());
    QCOMPARE(buttonsLine(e), button(0, "deux mots") + button(1, "mot long") + afterButtons);
    const QStringList body = linesOf(page.body);
    // 251 is the 250 body lines plus the empty element after the final CR LF, which is not taken
    // off here. No break added a line.
    QCOMPARE(body.size(), 251);
    QCOMPARE(body.at(1), QStringLiteral("Une phrase"));
    QVERIFY(body.at(2).endsWith(QStringLiteral("value=\"un terme\">")));
    QCOMPARE(body.at(3), QStringLiteral("la fin"));
    QVERIFY(body.at(21).contains(QStringLiteral("valider1('deux mots')")));
}

void MarketPageTest::fileLineStructure()
{
    MarketExercise e;
    e.words = {QStringLiteral("vinum"), QStringLiteral("Aqua")};
    e.rows[0] = {QStringLiteral("Début"), QStringLiteral("terme"), QStringLiteral("fin"), QStringLiteral("panem")};
    const MarketPage page = buildMarketPage(e, sampleSettings());
    const QByteArray bytes = marketPageFile(page);

    // Single-byte Windows-1252 text, no byte-order mark, every line ended by CR LF.
    QVERIFY(bytes.startsWith("<HTML><head><title>EXERCICES QUORVANE</title>\r\n"));
    // In Windows-1252 é is the single byte 0xE9; the next check makes sure its two-byte UTF-8 form
    // is absent.
    QVERIFY(bytes.contains("Exercice : Emporium, le march\xe9 des mots"));
    QVERIFY(!bytes.contains("\xc3\xa9"));
    // There are as many LF bytes and as many CR bytes as CR LF pairs, so no bare LF or CR appears
    // anywhere.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    // The foot's own last CR LF plus the one the file adds after it.
    QVERIFY(bytes.endsWith("</body></html>\r\n\r\n"));

    QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    // 64 head template lines, the market line, 250 body lines, an empty line,
    // 42 foot lines and a last empty line.
    QCOMPARE(lines.size(), 64 + 1 + 250 + 1 + 42 + 1);
    // Index 63 is the last template line and 64 is the market line, which starts with Aqua because
    // it sorts before panem and vinum, case ignored.
    QCOMPARE(lines.at(63), QByteArray("<form name=\"rep\"><TABLE border bgcolor=\"blue\"><tr>\r"));
    QVERIFY(lines.at(64).startsWith("<td><center><input type=\"button\" name=\"but0\" value=\"Aqua\""));
    QVERIFY(lines.at(64).endsWith("<th>D\xe9penses</th></tr>\r"));
    QCOMPARE(lines.at(65), QByteArray("<TR><td><font color=\"black\">\r"));
    QCOMPARE(lines.at(66), QByteArray("D\xe9" "but\r"));
    // 314 = 65 + 249 is the last body line, 315 the empty line between body and foot, and 316 the
    // first foot line.
    QCOMPARE(lines.at(314), QByteArray("<td><input type=\"text\" size=10 name=\"depenses10\" value=\"0\"></td></tr>\r"));
    QCOMPARE(lines.at(315), QByteArray("\r"));
    QCOMPARE(lines.at(316), QByteArray("</TABLE>\r"));
    // 357 = 316 + 41 is the last foot line, and 358 the empty line from the CR LF written after
    // the foot.
    QVERIFY(lines.at(357).startsWith("Derni\xe8re mise \xe0 jour : 08/05/2002 "));
    QCOMPARE(lines.at(358), QByteArray("\r"));

    // The whole file must equal this exact join, encoded as Windows-1252.
    QCOMPARE(bytes, text::encodeWindows1252(page.head + "\r\n" + page.body + "\r\n" + page.foot + "\r\n"));
}

QTEST_GUILESS_MAIN(MarketPageTest)
#include "tst_market_page.moc"
