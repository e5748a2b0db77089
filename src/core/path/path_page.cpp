#include "core/path/path_page.h"

#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/lines.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>


using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The solution table of both script functions, one line per square.
QStringList solutionTable(const PathExercise &exercise)
{
    QStringList lines;
    lines.reserve(100);
    for (int k = 0; k < 100; ++k)
        lines << u"lettres["_s + QString::number(k) + u"]=\""_s
                + text::scriptStringInScript(exercise.cells[k]) + u"\";"_s;
    return lines;
}

// The teacher may write markup in the clues; each line feed is preceded by
// "<br>" so that the clue's lines stay lines in the page.
QString clueText(const QString &clue)
{
    QString out;
    out.reserve(clue.size() + 64);
    QStringView rest(clue);
    for (qsizetype lf; (lf = rest.indexOf(u'\n')) >= 0; rest = rest.sliced(lf + 1))
        out += rest.first(lf) + u"<br>\n"_s;
    out += rest;
    return text::windows1252CharacterReferences(out);
}

QString letterButton(const QString &letter)
{
    return u"<input type=\"button\" name=\""_s + text::attributeValue(letter) + u"\" value=\""_s
        + text::attributeValue(letter) + u"\" onclick=\"tt('"_s + text::scriptStringInAttribute(letter)
        + u"')\">"_s;
}

// The Greek capitals that look like a Latin capital, under the same index as
// that capital.
constexpr QLatin1StringView latinLookalikes("ABEZHIKMNOPTXY");
constexpr char16_t greekLookalikes[] = u"\u0391\u0392\u0395\u0396\u0397\u0399\u039A\u039C\u039D\u039F\u03A1\u03A4\u03A7\u03A5";
static_assert(std::size(greekLookalikes) == latinLookalikes.size() + 1);

// Whether the square's letter, in capitals, is a Greek capital with a Latin
// lookalike: the page then enters that Greek letter for the Latin one.
bool hasLatinLookalike(const QString &cell)
{
    const QString upper = cell.toUpper();
    return upper.size() == 1 && std::u16string_view(greekLookalikes).find(upper.at(0).unicode()) != std::u16string_view::npos;
}

// Whether the page's check takes `button` for the solution `cell`: the same
// text, or the cell's text in upper or lower case; or the Latin lookalike of
// the Greek capital of the cell.
bool buttonEnters(const QString &button, const QString &cell)
{
    if (button == cell || button == cell.toUpper() || button == cell.toLower())
        return true;
    const qsizetype latin = button.size() == 1 ? latinLookalikes.indexOf(button.at(0).toUpper()) : -1;
    return latin >= 0 && cell.toUpper() == QChar(greekLookalikes[latin]);
}

// A grid holding Greek capitals with Latin lookalikes (in either case) gets
// the script that enters them for their Latin lookalikes.
bool entersGreekForLatin(const PathExercise &exercise)
{
    return std::any_of(exercise.cells.begin(), exercise.cells.end(), hasLatinLookalike);
}

// The function of the page's script that gives the letter a square takes:
// the Greek letter (in the case of the one entered) for the Latin lookalike of
// the square's Greek capital, else the letter entered.
QString greekForLatinFunction()
{
    QString greek;
    for (const char16_t c : std::u16string_view(greekLookalikes))
        greek += u"\\u"_s + QString::number(c, 16).rightJustified(4, u'0');
    return u"function lettreGrecque(a,s){var l=\""_s + latinLookalikes + u"\";var g=\""_s + greek
        + u"\";var i=l.indexOf(a.toUpperCase());"
          "if ((a.length==1) && (i>=0) && (g.charAt(i)==(\"\"+s).toUpperCase()))"
          "{return (a==a.toUpperCase()) ? g.charAt(i) : g.charAt(i).toLowerCase();}return a;}"_s;
}

// The "A" to "Z" buttons, the same on every page (built once).
const QStringList &letterButtons()
{
    static const QStringList lines = [] {
        QStringList buttons;
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            buttons << letterButton(QString(QChar(letter)));
        }
        return buttons;
    }();
    return lines;
}

// The rows of squares, the same on every page (built once).
const QStringList &gridRows()
{
    static const QStringList lines = [] {
        QStringList rows;
        for (int row = 0; row < 10; ++row) {
            rows << u"<tr><td> "_s + QChar(u'A' + row) + u"</td>"_s;
            for (int column = 0; column < 10; ++column) {
                const QString k = QString::number(10 * row + column);
                rows << u"<td><input type=\"text\" name=\""_s + k
                        + u"\" value=\"\" size=\"1\" maxlength=\"1\"  onclick=\"vari('"_s + k
                        + u"')\" onfocus=\"vari('"_s + k + u"')\" ></td>"_s;
            }
            rows << u"</tr>"_s;
        }
        return rows;
    }();
    return lines;
}

// The test of square x, the same in both script functions.
const QString squareTest = u"if ((document.mcroise.elements[x].value==lettres[x].toLowerCase()) || "
                           "(document.mcroise.elements[x].value==lettres[x].toUpperCase()) || "
                           "(document.mcroise.elements[x].value==lettres[x]))"_s;

// The credits: one line, without its line end.
QString footer(const DeploymentSettings &settings)
{
    QString out = u"<p><p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\"><TBODY>"
                  "<TR><TD colSpan=2 align=left><hr width=450></TD></TR><TR><TD vAlign=top><span style=\"font-size: 9pt\">"_s;
    // The four links, then the two authors.
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            out += u" | "_s;
        out += u"<b><a href=\""_s + text::attributeValue(settings.links[k].target)
            + u"\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"_s
            + text::windows1252CharacterReferences(settings.links[k].label) + u"</a></b>"_s;
    }
    out += u" | <br> Analyse, design et réalisation informatiques : "_s;
    for (int k = 0; k < 2; ++k) {
        if (k > 0)
            out += u" - "_s;
        out += u"<A href=\"mailto:"_s + text::attributeValue(settings.authors[k].mail) + u"\">"_s
            + text::windows1252CharacterReferences(settings.authors[k].name) + u"</A>"_s;
    }
    out += u"</span> <br><span style=\"font-size: 9pt\">"
           "Dernière mise à jour : 29/05/2002 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; </TD></TR></TBODY></TABLE></body></html>"_s;
    return out;
}

// The page's text that does not depend on the exercise, in the pieces that
// the solution tables and the clues separate.
struct FixedText {
    QString beforeTable;      // head, up to the first solution table
    QString betweenTables;    // from the first solution table to the second
    QString afterTables;      // the rest of the head
    QString beforeButtons;    // body, up to the "Z" button (no line end)
    QString beforeHorizontal; // from the line end after the buttons up to the horizontal clues
    QString beforeVertical;   // between the two clues
    QString afterVertical;    // the rest of the body
};

// With `greekForLatin`, the script enters a Greek capital for its Latin
// lookalike, by button or when the grid is checked.
FixedText fixedText(const DeploymentSettings &settings, bool greekForLatin)
{
    FixedText t;
    // The head: the title, then the script's first function, which checks a
    // letter as it is entered, up to its solution table.
    t.beforeTable = text::joinLines({
        u"<HTML><head><title>EXERCICES QUORVANE</title>"_s,
        u""_s,
        u"<SCRIPT LANGUAGE=JAVASCRIPT><!--"_s,
        u"var erreur=0;var essai=0;"_s,
        u"function vari(a) { window.document.place.jeu.value=a;}"_s,
        u""_s,
    });
    if (greekForLatin)
        t.beforeTable += greekForLatinFunction() + text::crlf;
    t.beforeTable += text::joinLines({
        u"function tt(y){lettres= new Array();"_s,
        u""_s,
    });
    // The rest of that function, then the check of the whole grid up to its
    // solution table.
    t.betweenTables = text::joinLines({
        u""_s,
        greekForLatin ? u"var v=0;v=window.document.place.jeu.value;document.mcroise.elements[v].value=lettreGrecque(y,lettres[v]);"_s
                      : u"var v=0;v=window.document.place.jeu.value;document.mcroise.elements[v].value=y;"_s,
        u"var x=v;var t=1;"_s,
        squareTest,
        u"{t=0;}"_s,
        u"else { erreur=erreur+1;document.mcroise.elements[x].value= '';}"_s,
        u"essai++;"_s,
        u"if (t==1){alert(\"Ceci n'est pas la bonne lettre !! \\n\"+essai+\" essai(s) / 100\\n\"+erreur+\" erreur(s)\\n\")}"_s,
        u"window.document.resultat.essai.value=essai;"_s,
        u"window.document.resultat.erreurs.value=erreur;}"_s,
        u"function verif(){lettres= new Array();"_s,
        u""_s,
    });
    // The rest of the check, then the banner with the settings' subtitle.
    QStringList checkLoop = {
        u""_s,
        u"var x=0;var i=0;"_s,
        u"for (x=0; x<(document.mcroise.elements.length);x++){"_s,
    };
    if (greekForLatin)
        checkLoop << u"document.mcroise.elements[x].value=lettreGrecque(document.mcroise.elements[x].value,lettres[x]);"_s;
    t.afterTables = text::joinLines(checkLoop) + text::crlf + text::joinLines({
        squareTest,
        u"{} else{  document.mcroise.elements[x].value= lettres[x];  }"_s,
        u"}}//--></SCRIPT></head>"_s,
        u"<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"_s,
        u"<center><table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\">"_s,
        u"<tr><td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\">"_s,
        u"<font size=\"+2\" face=\"Verdana\"><b>Quorvane</b><br>"_s,
        u"<font size=+1><i>"_s + text::windows1252CharacterReferences(settings.subtitle) + u"</i></font><p>"_s,
        u"<font color=red size=+1> Exercices : Mots sur sentier </font><p>"_s,
        u"</td></tr></table></center><hr><p>"_s,
    });

    // The body: the letter buttons, up to the "Z" button.
    QStringList body;
    body.reserve(160);
    body << u""_s
         << u"<form name=\"place\">"_s
         << u"<input type=\"hidden\" name=\"jeu\" value=\"\">"_s
         << u"<center>"_s;
    body << letterButtons();
    t.beforeButtons = text::joinLines(body);
    // The grid of squares, then the title of the horizontal clues.
    body = QStringList{u""_s};
    body << u"</center></form>"_s
         << u"<form name=\"mcroise\"><table><tr><td>"_s
         << u"<table border bgcolor=\"dedede\">"_s
         << u"<tr><th> </th><th> 1 </th><th> 2 </th><th> 3 </th><th> 4 </th><th> 5 </th>"
                "<th> 6 </th><th> 7 </th><th> 8 </th><th> 9 </th><th> 10 </th></tr>"_s;
    body << gridRows();
    body << u"</table></td><td> &nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=top>"_s
         << u"<u><font color=blue>Horizontalement</font></u><br>"_s;
    t.beforeHorizontal = text::joinLines(body);
    // Between the clues: the title of the vertical ones.
    t.beforeVertical = text::joinLines({u""_s, u"</td><td> &nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=top><u><font color=blue>Verticalement</font></u><br>"_s});
    // The counts of tries and errors, and the button that shows the solution.
    t.afterVertical = text::joinLines({
        u""_s,
        u"<br></td></tr></table></form>"_s,
        u"<form name=\"resultat\">"_s,
        u"<p><table>"_s,
        u"<tr><td>Nbre d'essai(s) </td><td><input type=\"text\" name=\"essai\" value=\"\" size=4> /100</td></tr>"_s,
        u"<tr><td>Nbre d'erreur(s)</td><td><input type=\"text\" name=\"erreurs\" value=\"\" size=4></td></tr>"_s,
        u"</table></form>"_s,
        u"<form name=\"valide\"><p>"_s,
        u"<input type=\"button\" value=\"Vérification\" onclick=\"verif()\"></form>"_s,
    });
    return t;
}

} // namespace

QStringList lettersBeyondButtons(const PathExercise &exercise)
{
    QStringList letters;
    for (const QString &cell : exercise.cells) {
        if (cell.trimmed().isEmpty())
            continue;
        const auto entered = [&cell](const QString &button) { return buttonEnters(button, cell); };
        bool reachable = false;
        for (char16_t letter = u'A'; letter <= u'Z' && !reachable; ++letter)
            reachable = entered(QString(QChar(letter)));
        if (reachable || std::any_of(letters.begin(), letters.end(), entered))
            continue;
        // A capital, like the "A" to "Z" buttons, when it is one character
        // that the check takes for the cell; otherwise the cell as written.
        const QString upper = cell.toUpper();
        letters << (upper.toUcs4().size() == 1 && entered(upper) ? upper : cell);
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

namespace {

// One button for each letter beyond "A" to "Z", after the "Z" button.
QString extraLetterButtons(const PathExercise &exercise)
{
    QString out;
    for (const QString &letter : lettersBeyondButtons(exercise))
        out += text::crlf + letterButton(letter);
    return out;
}

} // namespace

PathPage buildPathPage(const PathExercise &given, const DeploymentSettings &settings)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    const FixedText fixed = fixedText(settings, entersGreekForLatin(exercise));
    const QString solutions = text::joinLines(solutionTable(exercise));
    PathPage page;
    page.head = fixed.beforeTable + solutions + fixed.betweenTables + solutions + fixed.afterTables;
    page.body = fixed.beforeButtons + extraLetterButtons(exercise) + fixed.beforeHorizontal + clueText(exercise.horizontal) + fixed.beforeVertical + clueText(exercise.vertical)
        + fixed.afterVertical;
    page.foot = footer(settings);
    return page;
}

QByteArray pathPageBytes(const PathExercise &given, const DeploymentSettings &settings)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    // What does not depend on the exercise is the same on every page made
    // with the same settings: a batch encodes it once.
    struct Fixed {
        QByteArray beforeTable, betweenTables, afterTablesToButtons, afterButtonsToHorizontal, beforeVertical, afterVertical;
    };
    const auto encoded = [&](bool greekForLatin) {
        const FixedText t = fixedText(settings, greekForLatin);
        return Fixed{text::encodeWindows1252(t.beforeTable),
                     text::encodeWindows1252(t.betweenTables),
                     text::encodeWindows1252(t.afterTables + text::crlf + t.beforeButtons),
                     text::encodeWindows1252(t.beforeHorizontal),
                     text::encodeWindows1252(t.beforeVertical),
                     text::encodeWindows1252(t.afterVertical + text::crlf + footer(settings) + text::crlf)};
    };
    const std::array<Fixed, 2> &both = keptForSettings(settings, [&] { return std::array<Fixed, 2>{encoded(false), encoded(true)}; });
    const Fixed &fixed = both[entersGreekForLatin(exercise) ? 1 : 0];
    const QByteArray solutions = text::encodeWindows1252(text::joinLines(solutionTable(exercise)));
    const QByteArray buttons = text::encodeWindows1252(extraLetterButtons(exercise));
    const QByteArray horizontal = text::encodeWindows1252(clueText(exercise.horizontal));
    const QByteArray vertical = text::encodeWindows1252(clueText(exercise.vertical));
    return text::joinBytes({fixed.beforeTable, solutions, fixed.betweenTables, solutions, fixed.afterTablesToButtons,
                            buttons, fixed.afterButtonsToHorizontal, horizontal, fixed.beforeVertical, vertical,
                            fixed.afterVertical});
}

QByteArray pathPageFile(const PathPage &page)
{
    return text::encodeWindows1252(page.head + text::crlf + page.body + text::crlf + page.foot + text::crlf);
}

} // namespace qv
