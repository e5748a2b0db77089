#include "core/market/market_page.h"

#include "core/classic_page.h"
#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/lines.h"

#include <array>

using namespace Qt::StringLiterals;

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
        out += u"<td><center><input type=\"button\" name=\"but"_s + QString::number(i) + u"\" value=\""_s;
        out += quoted(w);
        out += u"\" onclick=\"test('"_s;
        out += scriptArgument(w);
        out += u"')\"></center> </td>"_s;
        // Five buttons to a table row.
        if (k > 4) {
            out += u"</tr><tr>"_s;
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
    return {
        // The row's start, before the sentence's start.
        text::joinLines({u"<TR><td><font color=\"black\">"_s, u""_s}),
        // The answer field, before its first value.
        text::joinLines({
            u""_s,
            u"<input type='text' name='solution"_s + n + u"' size='20' onclick='ouvre("_s + j
                + u")' onfocus='ouvre("_s + j + u")' value=\""_s,
        }),
        // The field's end, before the sentence's end.
        text::joinLines({u"\">"_s, u""_s}),
        // The row's check, and its button, before the exact answer.
        text::joinLines({
            u""_s,
            u"<script language=\"Javascript\">"_s,
            u"function valider"_s + n + u"(reponse){"_s,
            u"var gains=0; var somme=0;"_s,
            u"somme=document.voca.depenses"_s + n + u".value;"_s,
            u"somme++;"_s,
            u"if (document.voca.solution"_s + n + u".value == reponse){"_s,
            u"document.voca.nom"_s + n + u".value=reponse;"_s,
            u"gains=document.voca.gains"_s + n + u".value; gains++;"_s,
            u"document.voca.gains"_s + n + u".value=gains;"_s,
            u"document.voca.depenses"_s + n + u".value=somme;"_s,
            u"somme=document.voca.tgains.value; somme++; document.voca.tgains.value=somme;}"_s,
            u"else { document.voca.solution"_s + n + u".value = document.voca.fran"_s + n
                + u".value;"_s,
            u"document.voca.nom"_s + n + u".value=\"--- Erreur ---\";"_s,
            u"document.voca.depenses"_s + n + u".value=somme;}"_s,
            u"somme=document.voca.tdepenses.value; somme++;"_s,
            u"document.voca.tdepenses.value=somme;} </script>"_s,
            u"</font></td>"_s,
            u"<td><input type =\"button\" value=\"Valider\" OnClick=\"valider"_s + n + u"('"_s,
        }),
        // The end of the button and the row's result fields.
        text::joinLines({
            u"')\"></td>"_s,
            u"<td><input type=\"text\" SIZE=20 name=\"nom"_s + n + u"\" value=\"\"></td>"_s,
            u"<td><input type=\"text\" size=10 name=\"gains"_s + n + u"\" value=\"0\"></td>"_s,
            u"<td><input type=\"text\" size=10 name=\"depenses"_s + n + u"\" value=\"0\"></td></tr>"_s,
        }),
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
    // The chronometer's script, the banner with the settings' subtitle, and
    // the start of the market's table.
    const QStringList lines = QStringList{
        u"<HTML><head><title>EXERCICES QUORVANE</title>"_s,
        u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">"_s,
        u"<!--"_s,
        u" function ouvre(j) { "_s,
        u"    document.voca.position.value=j;    "_s,
        u"    document.voca.elements[j].value=\"\";}        "_s,
        u" function test(v)  {"_s,
        u"    x = document.voca.position.value;"_s,
        u"    document.voca.elements[x].value= v;  }"_s,
    } + classicChronometerScript() + QStringList{
        u"function Ouverture()  {"_s,
        u"   open(\"../textebase.cfm?numlecon=4&numtexte=2\");  }"_s,
        u"//--></SCRIPT></head>"_s,
        u""_s,
        u"<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"_s,
        u"<center>"_s,
        u"<table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\" >"_s,
        u"<tr>"_s,
        u"  <td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\" >"_s,
        u"    <font size=\"+2\" face=\"Verdana\"><b>Quorvane</b><br>"_s,
        u"       <font size=+1><i>"_s + pageText(settings.subtitle) + u"</i></font><p>"_s,
        u"     <font color=red size=+1> Exercice : Emporium, le marché des mots  </font>      <p>"_s,
        u"  </td>"_s,
        u"</tr>"_s,
        u"</table>"_s,
        u"</center>"_s,
        u"<hr>"_s,
        u"<p>"_s,
        u""_s,
        u"<form name=\"rep\"><TABLE border bgcolor=\"blue\"><tr>"_s,
        u""_s,
    };
    return text::joinLines(lines);
}

// The foot template, from the end of the rows.
QString marketFootTemplateText(const DeploymentSettings &settings)
{
    // The end of the sentences' table, then the hidden fields that keep the
    // answer field in use and the French terms.
    QStringList lines = {
        u"</TABLE>"_s,
        u""_s,
        u"<input type=\"hidden\" name=\"position\" value=\"0\">"_s,
    };
    for (int n = 1; n <= 10; ++n)
        lines.append(u"<input type=\"hidden\" name=\"fran"_s + QString::number(n) + u"\" value=\"\">"_s);
    lines.append(u""_s);
    lines.append(u"<script language=\"javascript\">"_s);
    // Once, while the page loads: the answer fields' first values (the French
    // terms), put back after a wrong answer.
    for (int n = 1; n <= 10; ++n)
        lines.append(u"  document.voca.fran"_s + QString::number(n) + u".value=document.voca.solution"_s + QString::number(n)
                     + u".value"_s);
    // The totals of gains and spendings, the end of the form "voca".
    lines += {
        u"</script>"_s,
        u""_s,
        u"<p>"_s,
        u"<table>"_s,
        u" <tr><td>Total des gains :</tD><td><input type=\"text\" "_s,
        u"name=\"tgains\" value=\"0\"></td></tR>"_s,
        u" <tr><td>Total des dépenses :</tD><td><input type=\"text\" "_s,
        u"name=\"tdepenses\" value=\"0\"></td></tR>"_s,
        u"</table>"_s,
        u""_s,
        u""_s,
        u"</FORM>"_s,
        u""_s,
        u"<p>"_s,
        u""_s,
    };

    // The credits: the four links and the two authors on one line.
    QString credits = u"<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\">  <TBODY>  <TR>    "
        "<TD colSpan=2 align=left><hr width=450></TD></TR>  <TR><TD vAlign=top><span style=\"font-size: 9pt\">"_s;
    for (int k = 0; k < 4; ++k) {
        credits += u"<b><a href=\""_s + quoted(settings.links[k].target)
            + u"\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"_s
            + pageText(settings.links[k].label) + u"</a></b> | "_s;
    }
    credits += u"<br> Analyse, design et réalisation informatiques : "_s;
    for (int k = 0; k < 2; ++k) {
        if (k > 0)
            credits += u" - "_s;
        credits += u"<A href=\"mailto:"_s + quoted(settings.authors[k].mail) + u"\">"_s
            + pageText(settings.authors[k].name) + u"</A>"_s;
    }
    credits += u"</span> <br><span style=\"font-size: 9pt\">"_s;
    lines.append(credits);
    lines.append(u"Dernière mise à jour : 08/05/2002 </span></TD><TD align=right vAlign=top>"
                 "&nbsp;&nbsp; </TD></TR></TBODY></TABLE></body></html>"_s);
    lines.append(u""_s);
    return text::joinLines(lines);
}

// The end of the head, after the market's buttons.
const QString &headAfterButtons()
{
    static const QString text = u"</tr></TABLE></form><form name=\"h\"><input type=\"text\" name=\"display\" size=\"20\" value=\"\">"
        "<input type=\"button\" name=\"chrono\" value=\"Initialisation du chronomètre\" onclick=\"da()\"></form>"
        "<FORM name=\"voca\"><TABLE border>  <tr><th> Les phrases </th><th> Validation </th>"
        "<th> La réponse exacte </th><th> Gains </th><th>Dépenses</th></tr>"_s;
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

MarketPage buildMarketPage(const MarketExercise &given, const DeploymentSettings &settings)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    MarketPage page;
    page.head = marketHeadTemplate(settings);
    page.head += marketButtons(exercise);
    page.head += headAfterButtons();
    page.body = sentenceRows(exercise);
    page.foot = marketFootTemplate(settings);
    return page;
}

QByteArray marketPageBytes(const MarketExercise &given, const DeploymentSettings &settings)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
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
