#include "core/market/market_page.h"

#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/lines.h"

#include <array>

namespace qv {

namespace {

// Every value of the exercise stays on its own line of the page.
QString oneLine(const QString &value)
{
    return text::lineBreaksToSpaces(value);
}

// Text placed as it is in the page: markup kept, only the characters that a
// Windows-1252 page cannot carry become character references.
QString pageText(const QString &value)
{
    return text::windows1252CharacterReferences(oneLine(value));
}

// A value between double quotes in an attribute.
QString quoted(const QString &value)
{
    return text::attributeValue(oneLine(value));
}

// A value between apostrophes in a script call inside a double-quoted attribute,
// such as onclick="test('…')".
QString scriptArgument(const QString &value)
{
    return text::scriptStringInAttribute(oneLine(value));
}

QString marketButtons(const MarketExercise &exercise)
{
    // The market: the word list, then the exact answers that are not empty,
    // each inserted at its place in the word list's order (one sort of them all:
    // a list of millions of words is sorted in n log n steps).
    QStringList market;
    market.reserve(exercise.words.size() + 10);
    for (const QString &word : exercise.words)
        market.append(oneLine(word));
    for (const MarketRow &row : exercise.rows) {
        if (!row.exactAnswer.isEmpty())
            market.append(oneLine(row.exactAnswer));
    }
    sortMarketWords(&market);

    QString out;
    int k = 0;
    for (qsizetype i = 0; i < market.size(); ++i) {
        const QString &w = market.at(i);
        ++k;
        out += QLatin1String("<td><center><input type=\"button\" name=\"but") + QString::number(i) + QLatin1String("\" value=\"");
        out += quoted(w);
        out += QLatin1String("\" onclick=\"test('");
        out += scriptArgument(w);
        out += QLatin1String("')\"></center> </td>");
        // Five buttons to a table row.
        if (k > 4) {
            out += QLatin1String("</tr><tr>");
            k = 0;
        }
    }
    return out;
}

// The markup of sentence row i (1 to 10) around the row's four texts: the
// sentence's start, the French term (the answer field's first value), the
// sentence's end and the exact answer. The same on every page: built once.
using RowMarkup = std::array<QString, 5>;

RowMarkup rowMarkup(int i)
{
    const QString n = QString::number(i);
    const QString j = QString::number(5 * (i - 1)); // element number of the answer field in "voca"
    const auto lines = [](const QStringList &list) { return list.join(text::crlf); };
    return {
        lines({QStringLiteral("<TR><td><font color=\"black\">"), QString()}),
        lines({QString(),
               QStringLiteral("<input type='text' name='solution") + n + QStringLiteral("' size='20' onclick='ouvre(") + j
                   + QStringLiteral(")' onfocus='ouvre(") + j + QStringLiteral(")' value=\"")}),
        lines({QStringLiteral("\">"), QString()}),
        lines({QString(),
               QStringLiteral("<script language=\"Javascript\">"),
               QStringLiteral("function valider") + n + QStringLiteral("(reponse){"),
               QStringLiteral("var gains=0; var somme=0;"),
               QStringLiteral("somme=document.voca.depenses") + n + QStringLiteral(".value;"),
               QStringLiteral("somme++;"),
               QStringLiteral("if (document.voca.solution") + n + QStringLiteral(".value == reponse){"),
               QStringLiteral("document.voca.nom") + n + QStringLiteral(".value=reponse;"),
               QStringLiteral("gains=document.voca.gains") + n + QStringLiteral(".value; gains++;"),
               QStringLiteral("document.voca.gains") + n + QStringLiteral(".value=gains;"),
               QStringLiteral("document.voca.depenses") + n + QStringLiteral(".value=somme;"),
               QStringLiteral("somme=document.voca.tgains.value; somme++; document.voca.tgains.value=somme;}"),
               QStringLiteral("else { document.voca.solution") + n + QStringLiteral(".value = document.voca.fran") + n
                   + QStringLiteral(".value;"),
               QStringLiteral("document.voca.nom") + n + QStringLiteral(".value=\"--- Erreur ---\";"),
               QStringLiteral("document.voca.depenses") + n + QStringLiteral(".value=somme;}"),
               QStringLiteral("somme=document.voca.tdepenses.value; somme++;"),
               QStringLiteral("document.voca.tdepenses.value=somme;} </script>"),
               QStringLiteral("</font></td>"),
               QStringLiteral("<td><input type =\"button\" value=\"Valider\" OnClick=\"valider") + n + QStringLiteral("('")}),
        lines({QStringLiteral("')\"></td>"),
               QStringLiteral("<td><input type=\"text\" SIZE=20 name=\"nom") + n + QStringLiteral("\" value=\"\"></td>"),
               QStringLiteral("<td><input type=\"text\" size=10 name=\"gains") + n + QStringLiteral("\" value=\"0\"></td>"),
               QStringLiteral("<td><input type=\"text\" size=10 name=\"depenses") + n + QStringLiteral("\" value=\"0\"></td></tr>")}),
    };
}

const std::array<RowMarkup, 10> &allRowMarkup()
{
    static const std::array<RowMarkup, 10> markup = [] {
        std::array<RowMarkup, 10> all;
        for (int i = 1; i <= 10; ++i)
            all[size_t(i - 1)] = rowMarkup(i);
        return all;
    }();
    return markup;
}

// The row's four texts as the page holds them, in the order of the markup's gaps.
std::array<QString, 4> rowTexts(const MarketRow &row)
{
    return {pageText(row.sentenceStart), quoted(row.frenchTerm), pageText(row.sentenceEnd), scriptArgument(row.exactAnswer)};
}

// The head template, up to the market's buttons.
QString marketHeadTemplateText(const DeploymentSettings &settings)
{
    const QStringList lines = {
        QStringLiteral("<HTML><head><title>EXERCICES QUORVANE</title>"),
        QStringLiteral("<SCRIPT LANGUAGE=\"JAVASCRIPT\">"),
        QStringLiteral("<!--"),
        QStringLiteral(" function ouvre(j) { "),
        QStringLiteral("    document.voca.position.value=j;    "),
        QStringLiteral("    document.voca.elements[j].value=\"\";}        "),
        QStringLiteral(" function test(v)  {"),
        QStringLiteral("    x = document.voca.position.value;"),
        QStringLiteral("    document.voca.elements[x].value= v;  }"),
        QStringLiteral("var  timerID = null;"),
        QStringLiteral("var  hrs=0;"),
        QStringLiteral("var  min=0;"),
        QStringLiteral("var  sec=-1;"),
        QStringLiteral("var  testeur=0;"),
        QStringLiteral(" function cldt()  {"),
        QStringLiteral("   clearTimeout(timerID);"),
        QStringLiteral("   hrs=0;"),
        QStringLiteral("   min=0;"),
        QStringLiteral("   sec=-1;"),
        QStringLiteral("   testeur=0;  }"),
        QStringLiteral(" function getdt()  {"),
        QStringLiteral("    sec++;"),
        QStringLiteral("  if(sec>59)   {"),
        QStringLiteral("      min++;"),
        QStringLiteral("      sec=0;   }"),
        QStringLiteral("  if(min>59)   {"),
        QStringLiteral("     min=0;"),
        QStringLiteral("     sec=0;"),
        QStringLiteral("     hrs++;   }"),
        QStringLiteral("   tm= \" \"+((hrs<10)?\"0\":\"\")+hrs+\":\";"),
        QStringLiteral("   tm+= ((min<10)?\"0\":\"\")+min+\":\";"),
        QStringLiteral("   tm+= ((sec<10)?\"0\":\"\")+sec+\" \";"),
        QStringLiteral("   document.h.display.value=tm;"),
        QStringLiteral("   timerID=setTimeout(\"getdt()\",1000);  }"),
        QStringLiteral(" function da()  {"),
        QStringLiteral("    if (testeur==0) {"),
        QStringLiteral("       document.h.chrono.value=\"Arrêt du chronomètre\";"),
        QStringLiteral("       testeur=1;"),
        QStringLiteral("       getdt();     }"),
        QStringLiteral("    else     {"),
        QStringLiteral("       document.h.chrono.value=\"Initialisation du chronomètre\";"),
        QStringLiteral("       testeur=0;"),
        QStringLiteral("       cldt();     }"),
        QStringLiteral("   }"),
        QStringLiteral("function Ouverture()  {"),
        QStringLiteral("   open(\"../textebase.cfm?numlecon=4&numtexte=2\");  }"),
        QStringLiteral("//--></SCRIPT></head>"),
        QString(),
        QStringLiteral("<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"),
        QStringLiteral("<center>"),
        QStringLiteral("<table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\" >"),
        QStringLiteral("<tr>"),
        QStringLiteral("  <td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\" >"),
        QStringLiteral("    <font size=\"+2\" face=\"Verdana\"><b>Quorvane</b><br>"),
        QStringLiteral("       <font size=+1><i>") + pageText(settings.subtitle) + QStringLiteral("</i></font><p>"),
        QStringLiteral("     <font color=red size=+1> Exercice : Emporium, le marché des mots  </font>      <p>"),
        QStringLiteral("  </td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("</center>"),
        QStringLiteral("<hr>"),
        QStringLiteral("<p>"),
        QString(),
        QStringLiteral("<form name=\"rep\"><TABLE border bgcolor=\"blue\"><tr>"),
    };
    return text::joinWithCrLf(lines);
}

// The foot template, from the end of the rows.
QString marketFootTemplateText(const DeploymentSettings &settings)
{
    QStringList lines = {
        QStringLiteral("</TABLE>"),
        QString(),
        QStringLiteral("<input type=\"hidden\" name=\"position\" value=\"0\">"),
    };
    for (int n = 1; n <= 10; ++n)
        lines.append(QStringLiteral("<input type=\"hidden\" name=\"fran%1\" value=\"\">").arg(n));
    lines.append(QString());
    lines.append(QStringLiteral("<script language=\"javascript\">"));
    // Once, while the page loads: the answer fields' first values (the French
    // terms), put back after a wrong answer.
    for (int n = 1; n <= 10; ++n)
        lines.append(QStringLiteral("  document.voca.fran%1.value=document.voca.solution%1.value").arg(n));
    lines += {
        QStringLiteral("</script>"),
        QString(),
        QStringLiteral("<p>"),
        QStringLiteral("<table>"),
        QStringLiteral(" <tr><td>Total des gains :</tD><td><input type=\"text\" "),
        QStringLiteral("name=\"tgains\" value=\"0\"></td></tR>"),
        QStringLiteral(" <tr><td>Total des dépenses :</tD><td><input type=\"text\" "),
        QStringLiteral("name=\"tdepenses\" value=\"0\"></td></tR>"),
        QStringLiteral("</table>"),
        QString(),
        QString(),
        QStringLiteral("</FORM>"),
        QString(),
        QStringLiteral("<p>"),
        QString(),
    };

    QString credits = QStringLiteral(
        "<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\">  <TBODY>  <TR>    "
        "<TD colSpan=2 align=left><hr width=450></TD></TR>  <TR><TD vAlign=top><span style=\"font-size: 9pt\">");
    for (int k = 0; k < 4; ++k) {
        credits += QStringLiteral("<b><a href=\"") + quoted(settings.links[k].target)
            + QStringLiteral("\" style=\"color:#004080;visibility:visible;text-decoration:none;\">")
            + pageText(settings.links[k].label) + QStringLiteral("</a></b> | ");
    }
    credits += QStringLiteral("<br> Analyse, design et réalisation informatiques : ");
    for (int k = 0; k < 2; ++k) {
        if (k > 0)
            credits += QStringLiteral(" - ");
        credits += QStringLiteral("<A href=\"mailto:") + quoted(settings.authors[k].mail) + QStringLiteral("\">")
            + pageText(settings.authors[k].name) + QStringLiteral("</A>");
    }
    credits += QStringLiteral("</span> <br><span style=\"font-size: 9pt\">");
    lines.append(credits);
    lines.append(QStringLiteral("Dernière mise à jour : 08/05/2002 </span></TD><TD align=right vAlign=top>"
                                "&nbsp;&nbsp; </TD></TR></TBODY></TABLE></body></html>"));
    return text::joinWithCrLf(lines);
}

// The end of the head, after the market's buttons.
const QString &headAfterButtons()
{
    static const QString text = QStringLiteral(
        "</tr></TABLE></form><form name=\"h\"><input type=\"text\" name=\"display\" size=\"20\" value=\"\">"
        "<input type=\"button\" name=\"chrono\" value=\"Initialisation du chronomètre\" onclick=\"da()\"></form>"
        "<FORM name=\"voca\"><TABLE border>  <tr><th> Les phrases </th><th> Validation </th>"
        "<th> La réponse exacte </th><th> Gains </th><th>Dépenses</th></tr>");
    return text;
}

// The ten sentence rows, 25 lines each, every line ended by CR LF.
QString sentenceRows(const MarketExercise &exercise)
{
    const auto &markup = allRowMarkup();
    QString body;
    body.reserve(12000);
    for (size_t r = 0; r < 10; ++r) {
        const std::array<QString, 4> texts = rowTexts(exercise.rows[r]);
        for (size_t k = 0; k < 4; ++k) {
            body += markup[r][k];
            body += texts[k];
        }
        body += markup[r][4];
        body += text::crlf;
    }
    return body;
}

// The same rows as bytes, from the markup encoded once.
QByteArray sentenceRowBytes(const MarketExercise &exercise)
{
    static const std::array<std::array<QByteArray, 5>, 10> markup = [] {
        std::array<std::array<QByteArray, 5>, 10> all;
        for (size_t r = 0; r < 10; ++r) {
            for (size_t k = 0; k < 5; ++k)
                all[r][k] = text::encodeWindows1252(allRowMarkup()[r][k] + (k == 4 ? text::crlf : QString()));
        }
        return all;
    }();
    QByteArray bytes;
    bytes.reserve(12000);
    for (size_t r = 0; r < 10; ++r) {
        const std::array<QString, 4> texts = rowTexts(exercise.rows[r]);
        for (size_t k = 0; k < 4; ++k) {
            bytes += markup[r][k];
            bytes += text::encodeWindows1252(texts[k]);
        }
        bytes += markup[r][4];
    }
    return bytes;
}

} // namespace

QString marketHeadTemplate(const DeploymentSettings &settings)
{
    // Made once for a batch, which converts every page with the same settings.
    return keptForSettings(settings, [&] { return marketHeadTemplateText(settings); });
}

QString marketFootTemplate(const DeploymentSettings &settings)
{
    // Made once for a batch, which converts every page with the same settings.
    return keptForSettings(settings, [&] { return marketFootTemplateText(settings); });
}

MarketPage buildMarketPage(const MarketExercise &exercise, const DeploymentSettings &settings)
{
    MarketPage page;
    page.head = marketHeadTemplate(settings);
    page.head += marketButtons(exercise);
    page.head += headAfterButtons();
    page.body = sentenceRows(exercise);
    page.foot = marketFootTemplate(settings);
    return page;
}

QByteArray marketPageBytes(const MarketExercise &exercise, const DeploymentSettings &settings)
{
    // The templates are the same on every page made with the same settings:
    // a batch encodes them once.
    struct Fixed {
        QByteArray head, afterButtons, foot;
    };
    const Fixed &fixed = keptForSettings(settings, [&] {
        return Fixed{text::encodeWindows1252(marketHeadTemplate(settings)),
                     text::encodeWindows1252(headAfterButtons() + text::crlf),
                     text::encodeWindows1252(text::crlf + marketFootTemplate(settings) + text::crlf)};
    });
    const QByteArray buttons = text::encodeWindows1252(marketButtons(exercise));
    const QByteArray rows = sentenceRowBytes(exercise);
    return text::joinBytes({fixed.head, buttons, fixed.afterButtons, rows, fixed.foot});
}

QByteArray marketPageFile(const MarketPage &page)
{
    QString all;
    all.reserve(page.head.size() + page.body.size() + page.foot.size() + 6);
    all += page.head;
    all += text::crlf;
    all += page.body;
    all += text::crlf;
    all += page.foot;
    all += text::crlf;
    return text::encodeWindows1252(all);
}

} // namespace qv
