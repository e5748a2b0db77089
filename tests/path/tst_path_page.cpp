/*
 * Tests the classic words-on-path page, which buildPathPage builds as a head, a body and a foot
 * whose lines are joined by CR LF. The head holds the script with two identical 100-entry solution
 * tables. The body holds the letter buttons, the 10 by 10 grid of inputs and the two clue columns,
 * and the foot holds the links and authors from the deployment settings. Most tests split a part
 * into lines and check fixed indexes, so any added line shifts the expected indexes. pathPageFile
 * joins the parts into Windows-1252 bytes, and pathPageBytes must give the same bytes straight
 * from an exercise.
 */
#include "core/path/path_page.h"

#include <QTest>

using namespace qv;

namespace {

// Splits on CR LF only, so a lone CR or LF stays inside its line, as the clue conversion rows
// need.
QStringList linesOf(const QString &text)
{
    return text.split(QStringLiteral("\r\n"));
}

DeploymentSettings testSettings()
{
    DeploymentSettings s = defaultDeploymentSettings();
    s.subtitle = QStringLiteral("Grec ancien");
    const char *targets[6] = {"http://a.example/", "http://b.example/", "http://c.example/",
                              "http://d.example/", "http://e.example/", "http://f.example/"};
    for (int k = 0; k < 6; ++k)
        s.links[k] = {QString::fromLatin1(targets[k]), QStringLiteral("Site %1").arg(QChar(u'A' + k))};
    s.authors[0] = {QStringLiteral("Marie Dupont"), QStringLiteral("marie@example.org")};
    s.authors[1] = {QStringLiteral("Jean Martin"), QStringLiteral("jean@example.org")};
    return s;
}

// The condition that both tt and verif use to accept a square equal to its solution in lower case,
// in upper case or as written.
const QString squareTest = QStringLiteral(
    "if ((document.mcroise.elements[x].value==lettres[x].toLowerCase()) || "
    "(document.mcroise.elements[x].value==lettres[x].toUpperCase()) || "
    "(document.mcroise.elements[x].value==lettres[x]))");

} // namespace

class PathPageTest : public QObject {
    Q_OBJECT
private slots:
    void headFixedLines_data();
    void headFixedLines();
    void bodyFixedLines_data();
    void bodyFixedLines();
    void solutionTables();
    void letterButtons();
    void extraLetterButtons_data();
    void extraLetterButtons();
    void extraButtonEscaping();
    void greekForLatinScript();
    void classicScriptKept_data();
    void classicScriptKept();
    void gridLines();
    void clueConversion_data();
    void clueConversion();
    void emptyExercise();
    void squareEscaping_data();
    void squareEscaping();
    void footer();
    void pageFile();
};

void PathPageTest::headFixedLines_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    // Indexes 6 to 105 and 116 to 215 are the two solution tables, left out here. The grid has no
    // Greek capital with a Latin lookalike, so these lines stay fixed.
    const QList<std::pair<int, QString>> lines = {
        {0, QStringLiteral("<HTML><head><title>EXERCICES QUORVANE</title>")},
        {1, QString()},
        {2, QStringLiteral("<SCRIPT LANGUAGE=JAVASCRIPT><!--")},
        {3, QStringLiteral("var erreur=0;var essai=0;")},
        {4, QStringLiteral("function vari(a) { window.document.place.jeu.value=a;}")},
        {5, QStringLiteral("function tt(y){lettres= new Array();")},
        {106, QStringLiteral("var v=0;v=window.document.place.jeu.value;document.mcroise.elements[v].value=y;")},
        {107, QStringLiteral("var x=v;var t=1;")},
        {108, squareTest},
        {109, QStringLiteral("{t=0;}")},
        {110, QStringLiteral("else { erreur=erreur+1;document.mcroise.elements[x].value= '';}")},
        {111, QStringLiteral("essai++;")},
        {112, QStringLiteral("if (t==1){alert(\"Ceci n'est pas la bonne lettre !! \\n\"+essai+\" essai(s) / 100\\n\"+erreur+\" erreur(s)\\n\")}")},
        {113, QStringLiteral("window.document.resultat.essai.value=essai;")},
        {114, QStringLiteral("window.document.resultat.erreurs.value=erreur;}")},
        {115, QStringLiteral("function verif(){lettres= new Array();")},
        {216, QStringLiteral("var x=0;var i=0;")},
        {217, QStringLiteral("for (x=0; x<(document.mcroise.elements.length);x++){")},
        {218, squareTest},
        {219, QStringLiteral("{} else{  document.mcroise.elements[x].value= lettres[x];  }")},
        {220, QStringLiteral("}}//--></SCRIPT></head>")},
        {221, QStringLiteral("<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">")},
        {222, QStringLiteral("<center><table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\">")},
        {223, QStringLiteral("<tr><td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\">")},
        {224, QStringLiteral("<font size=\"+2\" face=\"Verdana\"><b>Quorvane</b><br>")},
        {225, QStringLiteral("<font size=+1><i>Grec ancien</i></font><p>")},
        {226, QStringLiteral("<font color=red size=+1> Exercices : Mots sur sentier </font><p>")},
        {227, QStringLiteral("</td></tr></table></center><hr><p>")},
    };
    // Row names count lines from 1, while indexes count from 0.
    for (const auto &[index, line] : lines)
        QTest::addRow("head line %d", index + 1) << index << line;
}

void PathPageTest::headFixedLines()
{
    QFETCH(int, index);
    QFETCH(QString, line);
    const QStringList head = linesOf(buildPathPage(PathExercise{}, testSettings()).head);
    // The head has 228 lines: 6 before the first table, 100 for it, 10 between, 100 for the second
    // table and 12 after.
    QCOMPARE(head.size(), 228);
    QCOMPARE(head.at(index), line);
}

void PathPageTest::bodyFixedLines_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    const QList<std::pair<int, QString>> lines = {
        {0, QString()},
        {1, QStringLiteral("<form name=\"place\">")},
        {2, QStringLiteral("<input type=\"hidden\" name=\"jeu\" value=\"\">")},
        {3, QStringLiteral("<center>")},
        {30, QStringLiteral("</center></form>")},
        {31, QStringLiteral("<form name=\"mcroise\"><table><tr><td>")},
        {32, QStringLiteral("<table border bgcolor=\"dedede\">")},
        {33, QStringLiteral("<tr><th> </th><th> 1 </th><th> 2 </th><th> 3 </th><th> 4 </th><th> 5 </th><th> 6 </th>"
                            "<th> 7 </th><th> 8 </th><th> 9 </th><th> 10 </th></tr>")},
        {34, QStringLiteral("<tr><td> A</td>")},
        {45, QStringLiteral("</tr>")},
        {46, QStringLiteral("<tr><td> B</td>")},
        {142, QStringLiteral("<tr><td> J</td>")},
        {153, QStringLiteral("</tr>")},
        {154, QStringLiteral("</table></td><td> &nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=top>")},
        {155, QStringLiteral("<u><font color=blue>Horizontalement</font></u><br>")},
        {156, QStringLiteral("</td><td> &nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=top><u><font color=blue>Verticalement</font></u><br>")},
        {157, QStringLiteral("<br></td></tr></table></form>")},
        {158, QStringLiteral("<form name=\"resultat\">")},
        {159, QStringLiteral("<p><table>")},
        {160, QStringLiteral("<tr><td>Nbre d'essai(s) </td><td><input type=\"text\" name=\"essai\" value=\"\" size=4> /100</td></tr>")},
        {161, QStringLiteral("<tr><td>Nbre d'erreur(s)</td><td><input type=\"text\" name=\"erreurs\" value=\"\" size=4></td></tr>")},
        {162, QStringLiteral("</table></form>")},
        {163, QStringLiteral("<form name=\"valide\"><p>")},
        {164, QStringLiteral("<input type=\"button\" value=\"Vérification\" onclick=\"verif()\"></form>")},
    };
    for (const auto &[index, line] : lines)
        QTest::addRow("body line %d", index + 1) << index << line;
}

void PathPageTest::bodyFixedLines()
{
    QFETCH(int, index);
    QFETCH(QString, line);
    const QStringList body = linesOf(buildPathPage(PathExercise{}, testSettings()).body);
    // The body has 165 lines when no square needs an extra button; each extra button adds one
    // line.
    QCOMPARE(body.size(), 165);
    QCOMPARE(body.at(index), line);
}

void PathPageTest::solutionTables()
{
    PathExercise e;
    e.cells[0] = QStringLiteral("L");
    e.cells[1] = QStringLiteral("o");
    e.cells[9] = QStringLiteral("é");
    e.cells[42] = QStringLiteral(" ");
    e.cells[57] = QStringLiteral("ab");
    e.cells[99] = QStringLiteral("Z");
    const QStringList head = linesOf(buildPathPage(e, testSettings()).head);
    for (int first : {6, 116}) {
        QCOMPARE(head.at(first + 0), QStringLiteral("lettres[0]=\"L\";"));
        QCOMPARE(head.at(first + 1), QStringLiteral("lettres[1]=\"o\";"));
        QCOMPARE(head.at(first + 2), QStringLiteral("lettres[2]=\"\";"));
        QCOMPARE(head.at(first + 9), QStringLiteral("lettres[9]=\"é\";"));
        QCOMPARE(head.at(first + 42), QStringLiteral("lettres[42]=\" \";"));
        QCOMPARE(head.at(first + 57), QStringLiteral("lettres[57]=\"ab\";"));
        QCOMPARE(head.at(first + 98), QStringLiteral("lettres[98]=\"\";"));
        QCOMPARE(head.at(first + 99), QStringLiteral("lettres[99]=\"Z\";"));
    }
    QCOMPARE(head.mid(6, 100), head.mid(116, 100));
}

void PathPageTest::letterButtons()
{
    const QStringList body = linesOf(buildPathPage(PathExercise{}, testSettings()).body);
    QCOMPARE(body.at(4), QStringLiteral("<input type=\"button\" name=\"A\" value=\"A\" onclick=\"tt('A')\">"));
    QCOMPARE(body.at(16), QStringLiteral("<input type=\"button\" name=\"M\" value=\"M\" onclick=\"tt('M')\">"));
    QCOMPARE(body.at(29), QStringLiteral("<input type=\"button\" name=\"Z\" value=\"Z\" onclick=\"tt('Z')\">"));
    QCOMPARE(body.filter(QStringLiteral("<input type=\"button\" name=")).size(), 26);
}

void PathPageTest::extraLetterButtons_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("buttons"); // name, value and letter of each button after "Z"
    QTest::newRow("A to Z in either case: no button added")
        << QStringList{"L", "o", "g", "O", "s", "z", "A", "i"} << QStringList{};
    QTest::newRow("blank squares: no button") << QStringList{" ", "", "\t"} << QStringList{};
    // ς and σ share the Σ button, and the two cases of a letter give one button. Greek capitals
    // are written as decimal character references, in ascending order.
    QTest::newRow("Greek, in capitals, sorted, one button for both cases")
        << QStringList{"λ", "ό", "γ", "ω", "Λ", "ς", "σ"}
        << QStringList{"&#908;", "&#915;", "&#923;", "&#931;", "&#937;"};
    // Α, ο, Ρ, κ, ϐ and υ get no button of their own, because the Latin buttons stand for them;
    // only λ adds one.
    QTest::newRow("Greek capitals with a Latin lookalike, in either case: the Latin button")
        << QStringList{"Α", "ο", "Ρ", "κ", "ϐ", "υ", "λ"} << QStringList{"&#923;"};
    QTest::newRow("polytonic: a capital of one character, or the letter as written")
        << QStringList{"ἀ", "ᾳ", "ῥ"} << QStringList{"&#7944;", "&#8115;", "&#8172;"};
    // é and É merge into one É button, ç gives Ç, and plain e uses the Latin E. Accented Latin
    // stays as characters, sorted Ç before É.
    QTest::newRow("accented Latin, written as such")
        << QStringList{"é", "É", "ç", "e"} << QStringList{"Ç", "É"};
    // ß has no one-character capital, so it stays as written, and the digit 7 sorts before it.
    QTest::newRow("final sharp s and digits as written") << QStringList{"ß", "7"} << QStringList{"7", "ß"};
}

void PathPageTest::extraLetterButtons()
{
    QFETCH(QStringList, cells);
    QFETCH(QStringList, buttons);
    PathExercise e;
    for (int k = 0; k < cells.size(); ++k)
        e.cells[7 * k] = cells.at(k);
    e.horizontal = QStringLiteral("A. <b>λόγος</b>");

    // The empty grid's body with one line for each added button after "Z".
    PathExercise empty;
    // The empty grid gets the same Greek clue, which shows that clue letters add no buttons and
    // leaves the two bodies differing only by the inserted lines.
    empty.horizontal = e.horizontal;
    QStringList expected = linesOf(buildPathPage(empty, testSettings()).body);
    for (qsizetype k = 0; k < buttons.size(); ++k) {
        const QString &l = buttons.at(k);
        expected.insert(30 + k, QStringLiteral("<input type=\"button\" name=\"%1\" value=\"%1\" onclick=\"tt('%1')\">").arg(l));
    }
    const PathPage page = buildPathPage(e, testSettings());
    QCOMPARE(linesOf(page.body), expected);
    // The batch's bytes are the editor's.
    QCOMPARE(pathPageBytes(e, testSettings()), pathPageFile(page));
}

void PathPageTest::extraButtonEscaping()
{
    // Signs go into the attributes and the script string of the button safely.
    PathExercise e;
    e.cells[3] = QStringLiteral("\"");
    e.cells[4] = QStringLiteral("\\");
    e.cells[5] = QStringLiteral("'");
    const QStringList body = linesOf(buildPathPage(e, testSettings()).body);
    QCOMPARE(body.mid(30, 3), (QStringList{
        QStringLiteral("<input type=\"button\" name=\"&quot;\" value=\"&quot;\" onclick=\"tt('&quot;')\">"),
        QStringLiteral("<input type=\"button\" name=\"'\" value=\"'\" onclick=\"tt('\\'')\">"),
        QStringLiteral("<input type=\"button\" name=\"\\\" value=\"\\\" onclick=\"tt('\\\\')\">")}));
    // Three extra buttons move the closing line from 30 to 33.
    QCOMPARE(body.at(33), QStringLiteral("</center></form>"));
}

// A grid holding Greek capitals with a Latin lookalike (in either case): the
// script enters the Greek letter for the Latin one, from a button and in the
// check of the grid.
void PathPageTest::greekForLatinScript()
{
    PathExercise e;
    e.cells[0] = QStringLiteral("ο");
    e.cells[1] = QStringLiteral("λ");
    const QStringList head = linesOf(buildPathPage(e, testSettings()).head);
    QCOMPARE(head.size(), 230);
    QCOMPARE(head.at(4), QStringLiteral("function vari(a) { window.document.place.jeu.value=a;}"));
    QCOMPARE(head.at(5), QStringLiteral(
        "function lettreGrecque(a,s){var l=\"ABEZHIKMNOPTXY\";"
        "var g=\"\\u0391\\u0392\\u0395\\u0396\\u0397\\u0399\\u039a\\u039c\\u039d\\u039f\\u03a1\\u03a4\\u03a7\\u03a5\";"
        "var i=l.indexOf(a.toUpperCase());"
        "if ((a.length==1) && (i>=0) && (g.charAt(i)==(\"\"+s).toUpperCase()))"
        "{return (a==a.toUpperCase()) ? g.charAt(i) : g.charAt(i).toLowerCase();}return a;}"));
    QCOMPARE(head.at(6), QStringLiteral("function tt(y){lettres= new Array();"));
    QCOMPARE(head.at(7), QStringLiteral("lettres[0]=\"\\u03bf\";"));
    // A letter from a button goes through the helper, with the square's solution, before it
    // reaches the square.
    QCOMPARE(head.at(107), QStringLiteral("var v=0;v=window.document.place.jeu.value;"
                                          "document.mcroise.elements[v].value=lettreGrecque(y,lettres[v]);"));
    QCOMPARE(head.at(108), QStringLiteral("var x=v;var t=1;"));
    QCOMPARE(head.at(116), QStringLiteral("function verif(){lettres= new Array();"));
    QCOMPARE(head.mid(7, 100), head.mid(117, 100));
    QCOMPARE(head.at(218), QStringLiteral("for (x=0; x<(document.mcroise.elements.length);x++){"));
    QCOMPARE(head.at(219), QStringLiteral("document.mcroise.elements[x].value="
                                          "lettreGrecque(document.mcroise.elements[x].value,lettres[x]);"));
    QCOMPARE(head.at(220), squareTest);
    QCOMPARE(head.at(222), QStringLiteral("}}//--></SCRIPT></head>"));
    // The batch's bytes are the editor's, from the same kept fixed parts
    // whatever the grid before.
    PathExercise latin;
    latin.cells[0] = QStringLiteral("O");
    for (const PathExercise &grid : {e, latin, e, latin})
        QCOMPARE(pathPageBytes(grid, testSettings()), pathPageFile(buildPathPage(grid, testSettings())));
    // Without a Greek lookalike in the grid, the helper is left out of the page entirely.
    QVERIFY(!pathPageBytes(latin, testSettings()).contains("lettreGrecque"));
}

// A grid without a Greek capital that looks like a Latin one keeps the script
// as it always was: the fixed lines of the head are those of the empty grid.
void PathPageTest::classicScriptKept_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("Latin, in either case") << QStringList{"A", "o", "P", "x", "Y"};
    QTest::newRow("accented Latin and signs") << QStringList{"é", "Ç", "7", "\"", "ab"};
    QTest::newRow("Greek without a Latin lookalike") << QStringList{"λ", "γ", "Σ", "ω", "ά", "ᾳ", "ἰ"};
}

void PathPageTest::classicScriptKept()
{
    QFETCH(QStringList, cells);
    PathExercise e;
    for (int k = 0; k < cells.size(); ++k)
        e.cells[11 * k] = cells.at(k);
    QStringList head = linesOf(buildPathPage(e, testSettings()).head);
    QStringList empty = linesOf(buildPathPage(PathExercise{}, testSettings()).head);
    QCOMPARE(head.size(), empty.size());
    // Without the two solution tables.
    head.remove(116, 100);
    head.remove(6, 100);
    empty.remove(116, 100);
    empty.remove(6, 100);
    QCOMPARE(head, empty);
}

void PathPageTest::gridLines()
{
    PathExercise e;
    e.cells[0] = QStringLiteral("Q");
    const QStringList body = linesOf(buildPathPage(e, testSettings()).body);
    // The squares start empty whatever the solution.
    QCOMPARE(body.at(35), QStringLiteral("<td><input type=\"text\" name=\"0\" value=\"\" size=\"1\" maxlength=\"1\"  "
                                         "onclick=\"vari('0')\" onfocus=\"vari('0')\" ></td>"));
    QCOMPARE(body.at(48), QStringLiteral("<td><input type=\"text\" name=\"11\" value=\"\" size=\"1\" maxlength=\"1\"  "
                                         "onclick=\"vari('11')\" onfocus=\"vari('11')\" ></td>"));
    QCOMPARE(body.at(152), QStringLiteral("<td><input type=\"text\" name=\"99\" value=\"\" size=\"1\" maxlength=\"1\"  "
                                          "onclick=\"vari('99')\" onfocus=\"vari('99')\" ></td>"));
    // There is one single-character input for each square, 100 in all.
    QCOMPARE(body.filter(QStringLiteral("size=\"1\" maxlength=\"1\"")).size(), 100);
}

void PathPageTest::clueConversion_data()
{
    QTest::addColumn<QString>("clue");
    QTest::addColumn<QString>("converted");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one line") << QStringLiteral("A. mot") << QStringLiteral("A. mot");
    // Each LF gets <br> before it, so CR LF becomes CR, <br>, LF, while a lone CR gets nothing.
    QTest::newRow("CR LF") << QStringLiteral("A. un\r\nB. deux") << QStringLiteral("A. un\r<br>\nB. deux");
    QTest::newRow("final line break") << QStringLiteral("A. un\r\n") << QStringLiteral("A. un\r<br>\n");
    QTest::newRow("lone LF and lone CR") << QStringLiteral("a\nb\rc") << QStringLiteral("a<br>\nb\rc");
    // Markup in clues is copied as it is, unlike square text in the script.
    QTest::newRow("markup kept") << QStringLiteral("<b>gras</b> & <i>x</i>") << QStringLiteral("<b>gras</b> & <i>x</i>");
    // Characters outside Windows-1252 become decimal references, one per code point, while é and €
    // stay as characters.
    QTest::newRow("outside Windows-1252") << QStringLiteral("ὁ λόγος, été €")
                                          << QStringLiteral("&#8001; &#955;&#972;&#947;&#959;&#962;, été €");
    // An emoji gives one reference for the whole code point, not one for each UTF-16 unit.
    QTest::newRow("outside the BMP") << QStringLiteral("x😀") << QStringLiteral("x&#128512;");
}

void PathPageTest::clueConversion()
{
    QFETCH(QString, clue);
    QFETCH(QString, converted);
    PathExercise e;
    e.horizontal = clue;
    e.vertical = clue;
    const QString body = buildPathPage(e, testSettings()).body;
    // Each clue sits between fixed text: the horizontal one is followed by CR LF and the spacer
    // cell, the vertical one by CR LF and the end of the form.
    QVERIFY(body.contains(QStringLiteral("<td valign=top>\r\n<u><font color=blue>Horizontalement</font></u><br>")
                          + converted + QStringLiteral("\r\n</td><td> &nbsp;")));
    QVERIFY(body.contains(QStringLiteral("<u><font color=blue>Verticalement</font></u><br>")
                          + converted + QStringLiteral("\r\n<br></td></tr></table></form>")));
}

void PathPageTest::emptyExercise()
{
    const PathPage page = buildPathPage(PathExercise{}, testSettings());
    const QStringList head = linesOf(page.head);
    for (int k = 0; k < 100; ++k) {
        const QString line = QStringLiteral("lettres[%1]=\"\";").arg(k);
        // Each table line names its index, and an empty exercise leaves every solution empty.
        QCOMPARE(head.at(6 + k), line);
        QCOMPARE(head.at(116 + k), line);
    }
    // The body starts with an empty line, which puts a blank line between head and body in the
    // file.
    QVERIFY(page.body.startsWith(QStringLiteral("\r\n<form name=\"place\">\r\n")));
    QVERIFY(page.body.contains(QStringLiteral("Horizontalement</font></u><br>\r\n</td>")));
    QVERIFY(page.body.contains(QStringLiteral("Verticalement</font></u><br>\r\n<br></td>")));
}

void PathPageTest::squareEscaping_data()
{
    QTest::addColumn<QString>("square");
    QTest::addColumn<QString>("scriptText");
    QTest::newRow("double quote") << QStringLiteral("\"") << QStringLiteral("\\\"");
    QTest::newRow("backslash") << QStringLiteral("\\") << QStringLiteral("\\\\");
    QTest::newRow("apostrophe kept") << QStringLiteral("'") << QStringLiteral("'");
    QTest::newRow("Windows-1252 kept") << QStringLiteral("é") << QStringLiteral("é");
    QTest::newRow("euro kept") << QStringLiteral("€") << QStringLiteral("€");
    QTest::newRow("Greek") << QStringLiteral("λ") << QStringLiteral("\\u03bb");
    QTest::newRow("Greek with breathing") << QStringLiteral("ἀ") << QStringLiteral("\\u1f00");
    QTest::newRow("outside the BMP") << QStringLiteral("😀") << QStringLiteral("\\ud83d\\ude00");
    QTest::newRow("mixed") << QStringLiteral("a\"λ\\") << QStringLiteral("a\\\"\\u03bb\\\\");
}

void PathPageTest::squareEscaping()
{
    QFETCH(QString, square);
    QFETCH(QString, scriptText);
    PathExercise e;
    e.cells[37] = square;
    const QStringList head = linesOf(buildPathPage(e, testSettings()).head);
    const QString line = QStringLiteral("lettres[37]=\"") + scriptText + QStringLiteral("\";");
    QCOMPARE(head.at(6 + 37), line);
    QCOMPARE(head.at(116 + 37), line);
}

void PathPageTest::footer()
{
    // The foot is a single line: the first four links joined by " | ", then the two authors as
    // mailto links and a fixed last-update text.
    const QString expected = QStringLiteral(
        "<p><p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\"><TBODY><TR><TD colSpan=2 align=left>"
        "<hr width=450></TD></TR><TR><TD vAlign=top><span style=\"font-size: 9pt\">"
        "<b><a href=\"http://a.example/\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Site A</a></b> | "
        "<b><a href=\"http://b.example/\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Site B</a></b> | "
        "<b><a href=\"http://c.example/\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Site C</a></b> | "
        "<b><a href=\"http://d.example/\" style=\"color:#004080;visibility:visible;text-decoration:none;\">Site D</a></b>"
        " | <br> Analyse, design et réalisation informatiques : "
        "<A href=\"mailto:marie@example.org\">Marie Dupont</A> - <A href=\"mailto:jean@example.org\">Jean Martin</A>"
        "</span> <br><span style=\"font-size: 9pt\">"
        "Dernière mise à jour : 29/05/2002 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; </TD></TR></TBODY></TABLE></body></html>");
    QCOMPARE(buildPathPage(PathExercise{}, testSettings()).foot, expected);
}

void PathPageTest::pageFile()
{
    PathExercise e;
    e.cells[0] = QStringLiteral("é");
    e.horizontal = QStringLiteral("ἀ");
    const PathPage page = buildPathPage(e, testSettings());
    const QByteArray bytes = pathPageFile(page);
    QVERIFY(bytes.startsWith("<HTML><head><title>EXERCICES QUORVANE</title>\r\n\r\n<SCRIPT"));
    // é is written as one Windows-1252 byte in the solution table.
    QVERIFY(bytes.contains("lettres[0]=\"\xE9\";\r\n"));
    QVERIFY(bytes.contains("</td></tr></table></center><hr><p>\r\n\r\n<form name=\"place\">\r\n"));
    // The clue's ἀ is outside Windows-1252, so it becomes a decimal reference.
    QVERIFY(bytes.contains("Horizontalement</font></u><br>&#7936;\r\n"));
    QVERIFY(bytes.contains("value=\"V\xE9rification\" onclick=\"verif()\"></form>\r\n<p><p>&nbsp;<TABLE"));
    QVERIFY(bytes.endsWith("</TABLE></body></html>\r\n"));
    // The é square adds an É button after Z, also written as one byte.
    QVERIFY(bytes.contains("<input type=\"button\" name=\"\xC9\" value=\"\xC9\" onclick=\"tt('\xC9')\">\r\n</center>"));
    // The head's 228 lines hold 227 CR LF, and the body's 166 lines (one more for the É button)
    // hold 165. Joining head to body, joining body to foot and ending the foot add 3, which makes
    // 395.
    QCOMPARE(bytes.count("\r\n"), 228 + 166 + 1);
    // No character fell back to a question mark in the encoding.
    QVERIFY(!bytes.contains('?'));
}

QTEST_GUILESS_MAIN(PathPageTest)
#include "tst_path_page.moc"
