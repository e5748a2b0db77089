#include "core/path/path_page.h"

#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/lines.h"

#include <QStringList>

#include <algorithm>


namespace qv {

namespace {

// The solution table of both script functions, one line per square.
QStringList solutionTable(const PathExercise &exercise)
{
    QStringList lines;
    lines.reserve(100);
    for (int k = 0; k < 100; ++k)
        lines << QLatin1String("lettres[") + QString::number(k) + QLatin1String("]=\"")
                + text::scriptStringInScript(exercise.cells[k]) + QLatin1String("\";");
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
        out += rest.first(lf) + QLatin1String("<br>\n");
    out += rest;
    return text::windows1252CharacterReferences(out);
}

QString letterButton(const QString &letter)
{
    return QLatin1String("<input type=\"button\" name=\"") + text::attributeValue(letter) + QLatin1String("\" value=\"")
        + text::attributeValue(letter) + QLatin1String("\" onclick=\"tt('") + text::scriptStringInAttribute(letter)
        + QLatin1String("')\">");
}

// Whether the page's check takes `button` for the solution `cell`: the same
// text, or the cell's text in upper or lower case.
bool buttonEnters(const QString &button, const QString &cell)
{
    return button == cell || button == cell.toUpper() || button == cell.toLower();
}

// The "A" to "Z" buttons, the same on every page (built once).
const QStringList &letterButtons()
{
    static const QStringList lines = [] {
        QStringList buttons;
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            buttons << letterButton(QString(QLatin1Char(letter)));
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
            rows << QLatin1String("<tr><td> ") + QLatin1Char(char('A' + row)) + QLatin1String("</td>");
            for (int column = 0; column < 10; ++column) {
                const QString k = QString::number(10 * row + column);
                rows << QLatin1String("<td><input type=\"text\" name=\"") + k
                        + QLatin1String("\" value=\"\" size=\"1\" maxlength=\"1\"  onclick=\"vari('") + k
                        + QLatin1String("')\" onfocus=\"vari('") + k + QLatin1String("')\" ></td>");
            }
            rows << QStringLiteral("</tr>");
        }
        return rows;
    }();
    return lines;
}

const QLatin1StringView squareTest{
    "if ((document.mcroise.elements[x].value==lettres[x].toLowerCase()) || "
    "(document.mcroise.elements[x].value==lettres[x].toUpperCase()) || "
    "(document.mcroise.elements[x].value==lettres[x]))"};

QString footer(const DeploymentSettings &settings)
{
    QString out = QStringLiteral(
        "<p><p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\"><TBODY>"
        "<TR><TD colSpan=2 align=left><hr width=450></TD></TR><TR><TD vAlign=top><span style=\"font-size: 9pt\">");
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            out += QLatin1String(" | ");
        out += QStringLiteral("<b><a href=\"%1\" style=\"color:#004080;visibility:visible;text-decoration:none;\">%2</a></b>")
                   .arg(text::attributeValue(settings.links[k].target),
                        text::windows1252CharacterReferences(settings.links[k].label));
    }
    out += QStringLiteral(" | <br> Analyse, design et réalisation informatiques : ");
    for (int k = 0; k < 2; ++k) {
        if (k > 0)
            out += QLatin1String(" - ");
        out += QStringLiteral("<A href=\"mailto:%1\">%2</A>")
                   .arg(text::attributeValue(settings.authors[k].mail),
                        text::windows1252CharacterReferences(settings.authors[k].name));
    }
    out += QStringLiteral("</span> <br><span style=\"font-size: 9pt\">"
                          "Dernière mise à jour : 29/05/2002 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; </TD></TR></TBODY></TABLE></body></html>");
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

FixedText fixedText(const DeploymentSettings &settings)
{
    const auto lines = [](const QStringList &list) { return list.join(text::crlf); };
    FixedText t;
    t.beforeTable = lines({QStringLiteral("<HTML><head><title>EXERCICES QUORVANE</title>"),
                           QString(),
                           QStringLiteral("<SCRIPT LANGUAGE=JAVASCRIPT><!--"),
                           QStringLiteral("var erreur=0;var essai=0;"),
                           QStringLiteral("function vari(a) { window.document.place.jeu.value=a;}"),
                           QStringLiteral("function tt(y){lettres= new Array();"),
                           QString()});
    t.betweenTables = lines({QString(),
                             QStringLiteral("var v=0;v=window.document.place.jeu.value;document.mcroise.elements[v].value=y;"),
                             QStringLiteral("var x=v;var t=1;"),
                             squareTest,
                             QStringLiteral("{t=0;}"),
                             QStringLiteral("else { erreur=erreur+1;document.mcroise.elements[x].value= '';}"),
                             QStringLiteral("essai++;"),
                             QStringLiteral("if (t==1){alert(\"Ceci n'est pas la bonne lettre !! \\n\"+essai+\" essai(s) / 100\\n\"+erreur+\" erreur(s)\\n\")}"),
                             QStringLiteral("window.document.resultat.essai.value=essai;"),
                             QStringLiteral("window.document.resultat.erreurs.value=erreur;}"),
                             QStringLiteral("function verif(){lettres= new Array();"),
                             QString()});
    t.afterTables = lines({QString(),
                           QStringLiteral("var x=0;var i=0;"),
                           QStringLiteral("for (x=0; x<(document.mcroise.elements.length);x++){"),
                           squareTest,
                           QStringLiteral("{} else{  document.mcroise.elements[x].value= lettres[x];  }"),
                           QStringLiteral("}}//--></SCRIPT></head>"),
                           QStringLiteral("<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"),
                           QStringLiteral("<center><table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\">"),
                           QStringLiteral("<tr><td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\">"),
                           QStringLiteral("<font size=\"+2\" face=\"Verdana\"><b>Quorvane</b><br>"),
                           QStringLiteral("<font size=+1><i>%1</i></font><p>").arg(text::windows1252CharacterReferences(settings.subtitle)),
                           QStringLiteral("<font color=red size=+1> Exercices : Mots sur sentier </font><p>"),
                           QStringLiteral("</td></tr></table></center><hr><p>")});

    QStringList body;
    body.reserve(160);
    body << QString()
         << QStringLiteral("<form name=\"place\">")
         << QStringLiteral("<input type=\"hidden\" name=\"jeu\" value=\"\">")
         << QStringLiteral("<center>");
    body << letterButtons();
    t.beforeButtons = lines(body);
    body = QStringList{QString()};
    body << QStringLiteral("</center></form>")
         << QStringLiteral("<form name=\"mcroise\"><table><tr><td>")
         << QStringLiteral("<table border bgcolor=\"dedede\">")
         << QStringLiteral("<tr><th> </th><th> 1 </th><th> 2 </th><th> 3 </th><th> 4 </th><th> 5 </th>"
                           "<th> 6 </th><th> 7 </th><th> 8 </th><th> 9 </th><th> 10 </th></tr>");
    body << gridRows();
    body << QStringLiteral("</table></td><td> &nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=top>")
         << QStringLiteral("<u><font color=blue>Horizontalement</font></u><br>");
    t.beforeHorizontal = lines(body);
    t.beforeVertical = lines({QString(), QStringLiteral("</td><td> &nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=top><u><font color=blue>Verticalement</font></u><br>")});
    t.afterVertical = lines({QString(),
                             QStringLiteral("<br></td></tr></table></form>"),
                             QStringLiteral("<form name=\"resultat\">"),
                             QStringLiteral("<p><table>"),
                             QStringLiteral("<tr><td>Nbre d'essai(s) </td><td><input type=\"text\" name=\"essai\" value=\"\" size=4> /100</td></tr>"),
                             QStringLiteral("<tr><td>Nbre d'erreur(s)</td><td><input type=\"text\" name=\"erreurs\" value=\"\" size=4></td></tr>"),
                             QStringLiteral("</table></form>"),
                             QStringLiteral("<form name=\"valide\"><p>"),
                             QStringLiteral("<input type=\"button\" value=\"Vérification\" onclick=\"verif()\"></form>")});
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

PathPage buildPathPage(const PathExercise &exercise, const DeploymentSettings &settings)
{
    const FixedText fixed = fixedText(settings);
    const QString solutions = solutionTable(exercise).join(text::crlf);
    PathPage page;
    page.head = fixed.beforeTable + solutions + fixed.betweenTables + solutions + fixed.afterTables;
    page.body = fixed.beforeButtons + extraLetterButtons(exercise) + fixed.beforeHorizontal + clueText(exercise.horizontal) + fixed.beforeVertical + clueText(exercise.vertical)
        + fixed.afterVertical;
    page.foot = footer(settings);
    return page;
}

QByteArray pathPageBytes(const PathExercise &exercise, const DeploymentSettings &settings)
{
    // What does not depend on the exercise is the same on every page made
    // with the same settings: a batch encodes it once.
    struct Fixed {
        QByteArray beforeTable, betweenTables, afterTablesToButtons, afterButtonsToHorizontal, beforeVertical, afterVertical;
    };
    const Fixed &fixed = keptForSettings(settings, [&] {
        const FixedText t = fixedText(settings);
        return Fixed{text::encodeWindows1252(t.beforeTable),
                     text::encodeWindows1252(t.betweenTables),
                     text::encodeWindows1252(t.afterTables + text::crlf + t.beforeButtons),
                     text::encodeWindows1252(t.beforeHorizontal),
                     text::encodeWindows1252(t.beforeVertical),
                     text::encodeWindows1252(t.afterVertical + text::crlf + footer(settings) + text::crlf)};
    });
    const QByteArray solutions = text::encodeWindows1252(solutionTable(exercise).join(text::crlf));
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
