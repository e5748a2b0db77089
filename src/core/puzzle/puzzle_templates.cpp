/*
 * Builds the head and foot templates of the classic puzzle page from the deployment settings and
 * keeps each one through keptForSettings. The head holds the title, a small script with the lines
 * of classicChronometerScript spliced into it, and the banner with settings.subtitle. The foot
 * holds hidden fields, closes the form "test" that buildPuzzlePage opens, and adds the credit
 * links and the two authors' mail links. Each template is a list of lines joined by
 * text::joinLines. buildPuzzlePage puts the head before its own script in the first block and uses
 * the foot as the page's third block.
 */
#include "core/puzzle/puzzle_page.h"

#include "core/classic_page.h"
#include "core/text/lines.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// Gives only the tail of an anchor, starting at href and ending with "</a>"; the text written
// before it must supply the opening "<a ". For example, a target "x.html" labelled "Accueil" gives
// href="x.html" style="…">Accueil</a>.
QString creditLink(const SiteLink &link)
{
    return u"href=\""_s + link.target + u"\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"_s
        + link.label + u"</a>"_s;
}

// The head template.
QString puzzleHeadTemplateText(const DeploymentSettings &settings)
{
    // The chronometer lines go between the two literal lists, so they land inside the same SCRIPT
    // element and the "<!--" … "//-->" pair that hides it; each empty string gives a blank line.
    return text::joinLines(QStringList{
        // The title and the chronometer's script.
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
    } + classicChronometerScript() + QStringList{
        u""_s,
        u""_s,
        u"//--></SCRIPT></head>"_s,
        // The body's start: the banner with the settings' subtitle.
        u""_s,
        u"<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"_s,
        u"<center>"_s,
        u"<table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\" >"_s,
        u"<tr>"_s,
        u"  <td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\" >"_s,
        u"    <font size=\"+2\" face=\"Verdana\"><b>Pelmarion</b><br>"_s,
        u"       <font size=+1><i>"_s + settings.subtitle + u"</i></font><p>"_s,
        u"     <font color=red size=+1> Exercice : Le Puzzle  </font>      <p>"_s,
        u"  </td>"_s,
        u"</tr>"_s,
        u"</table>"_s,
        u"</center>"_s,
        u"<hr>"_s,
        u"<p>"_s,
        u""_s,
    });
}

// The foot template.
QString puzzleFootTemplateText(const DeploymentSettings &settings)
{
    // The credit links, all on one line: the line above opens the first one.
    QString links;
    // Each of the first five links ends by closing its bold, writing the separator and opening the
    // next anchor with "<b><a ", which the next creditLink completes. settings.links is read at
    // indexes 0 to 5, so it needs at least six entries.
    for (std::size_t k = 0; k < 5; ++k)
        links += creditLink(settings.links[k]) + u"</b> | <b><a "_s;
    // The sixth link closes the bold after a final " |" and opens no further anchor.
    links += creditLink(settings.links[5]) + u" |</b> "_s;

    // The whole chain of links is a single line, between the line that opens the first anchor and
    // the line break after it. The author lines read authors[0] and authors[1], so two authors are
    // required.
    return text::joinLines({
        // Hidden fields and an unused script kept as they are, the end of the
        // form "test".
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
        // The credits: the links and the two authors.
        u"<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\">  <TBODY>  <TR>    <TD "_s,
        u"colSpan=2 align=left><hr width=450></TD></TR>  <TR><TD vAlign=top><span style=\"font-size: 9pt\"><b><a "_s,
        links,
        u"<br> "_s,
        u"Analyse, design et réalisation informatiques : <A href=\"mailto:"_s + settings.authors[0].mail + u"\">"_s
            + settings.authors[0].name + u"</A> - <A "_s,
        u"href=\"mailto:"_s + settings.authors[1].mail + u"\">"_s + settings.authors[1].name
            + u"</A></span> <br><span style=\"font-size: 9pt\">"_s,
        u"Dernière mise à jour : 24/01/2005 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; "_s,
        u"</TD></TR></TBODY></TABLE></body></html>"_s,
        u""_s,
    });
}

} // namespace

QString puzzleHeadTemplate(const DeploymentSettings &settings)
{
    // Made once for a batch, which converts every page with the same settings.
    return keptForSettings(settings, [&] { return puzzleHeadTemplateText(settings); });
}

QString puzzleFootTemplate(const DeploymentSettings &settings)
{
    // Made once for a batch, which converts every page with the same settings.
    return keptForSettings(settings, [&] { return puzzleFootTemplateText(settings); });
}

} // namespace qv
