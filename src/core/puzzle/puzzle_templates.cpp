#include "core/puzzle/puzzle_page.h"

#include "core/text/lines.h"

#include <QStringView>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The head up to the banner's subtitle line: title, chronometer script, body start.
constexpr const char16_t *headBeforeSubtitle[] = {
    u"<HTML><head>",
    u"<title>EXERCICES Pelmarion</title>",
    u"<SCRIPT LANGUAGE=\"JAVASCRIPT\">",
    u"<!--",
    u" function ouvre(j) { ",
    u"//   if (document.voca.solution1.value==\"\") { document.voca.solution1.value=document.voca.fran1.value;}",
    u"//   if (document.voca.solution2.value==\"\") { document.voca.solution2.value=document.voca.fran2.value;}",
    u"//   if (document.voca.solution3.value==\"\") { document.voca.solution3.value=document.voca.fran3.value;}",
    u"//   if (document.voca.solution4.value==\"\") { document.voca.solution4.value=document.voca.fran4.value;}",
    u"//   if (document.voca.solution5.value==\"\") { document.voca.solution5.value=document.voca.fran5.value;}",
    u"//   if (document.voca.solution6.value==\"\") { document.voca.solution6.value=document.voca.fran6.value;}",
    u"//   if (document.voca.solution7.value==\"\") { document.voca.solution7.value=document.voca.fran7.value;}",
    u"//   if (document.voca.solution8.value==\"\") { document.voca.solution8.value=document.voca.fran8.value;}",
    u"//   if (document.voca.solution9.value==\"\") { document.voca.solution9.value=document.voca.fran9.value;}",
    u"//   if (document.voca.solution10.value==\"\") { document.voca.solution10.value=document.voca.fran10.value;}",
    u"  ",
    u"",
    u"//    document.voca.position.value=j;    ",
    u"//    document.voca.elements[j].value=\"\";",
    u"}        ",
    u" ",
    u"function test(v)  {",
    u"    x = document.voca.position.value;",
    u"    document.voca.elements[x].value= v;  }",
    u"",
    u"var  timerID = null;",
    u"var  hrs=0;",
    u"var  min=0;",
    u"var  sec=-1;",
    u"var  testeur=0;",
    u" function cldt()  {",
    u"   clearTimeout(timerID);",
    u"   hrs=0;",
    u"   min=0;",
    u"   sec=-1;",
    u"   testeur=0;  }",
    u" function getdt()  {",
    u"    sec++;",
    u"  if(sec>59)   {",
    u"      min++;",
    u"      sec=0;   }",
    u"  if(min>59)   {",
    u"     min=0;",
    u"     sec=0;",
    u"     hrs++;   }",
    u"   tm= \" \"+((hrs<10)?\"0\":\"\")+hrs+\":\";",
    u"   tm+= ((min<10)?\"0\":\"\")+min+\":\";",
    u"   tm+= ((sec<10)?\"0\":\"\")+sec+\" \";",
    u"   document.h.display.value=tm;",
    u"   timerID=setTimeout(\"getdt()\",1000);  }",
    u" function da()  {",
    u"    if (testeur==0) {",
    u"       document.h.chrono.value=\"Arrêt du chronomètre\";",
    u"       testeur=1;",
    u"       getdt();     }",
    u"    else     {",
    u"       document.h.chrono.value=\"Initialisation du chronomètre\";",
    u"       testeur=0;",
    u"       cldt();     }",
    u"   }",
    u"",
    u"",
    u"//--></SCRIPT></head>",
    u"",
    u"<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">",
    u"<center>",
    u"<table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\" >",
    u"<tr>",
    u"  <td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\" >",
    u"    <font size=\"+2\" face=\"Verdana\"><b>Pelmarion</b><br>",
};

// The rest of the banner after the subtitle line.
constexpr const char16_t *headAfterSubtitle[] = {
    u"     <font color=red size=+1> Exercice : Le Puzzle  </font>      <p>",
    u"  </td>",
    u"</tr>",
    u"</table>",
    u"</center>",
    u"<hr>",
    u"<p>",
};

// Hidden fields and an unused script kept as they are, the end of the form
// "test", then the start of the credits footer.
constexpr const char16_t *footBeforeCredits[] = {
    u"<input type=\"hidden\" name=\"position\" value=\"0\">",
    u"<input type=\"hidden\" name=\"fran1\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran2\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran3\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran4\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran5\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran6\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran7\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran8\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran9\" value=\"\">",
    u"<input type=\"hidden\" name=\"fran10\" value=\"\">",
    u"",
    u"<script language=\"javascript\">",
    u"//  document.voca.fran1.value=document.voca.solution1.value;",
    u"//  document.voca.fran2.value=document.voca.solution2.value;",
    u"//  document.voca.fran3.value=document.voca.solution3.value;",
    u"//  document.voca.fran4.value=document.voca.solution4.value;",
    u"//  document.voca.fran5.value=document.voca.solution5.value;",
    u"//  document.voca.fran6.value=document.voca.solution6.value;",
    u"//  document.voca.fran7.value=document.voca.solution7.value;",
    u"//  document.voca.fran8.value=document.voca.solution8.value;",
    u"//  document.voca.fran9.value=document.voca.solution9.value;",
    u"//  document.voca.fran10.value=document.voca.solution10.value;",
    u"</script>",
    u"",
    u"",
    u"</FORM>",
    u"",
    u"<p>",
    u"",
};

template<std::size_t N>
void appendLines(QString *text, const char16_t *const (&lines)[N])
{
    for (const char16_t *line : lines) {
        *text += QStringView(line);
        *text += text::crlf;
    }
}

QString creditLink(const SiteLink &link)
{
    return u"href=\""_s + link.target + u"\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"_s
        + link.label + u"</a>"_s;
}

// The head template.
QString puzzleHeadTemplateText(const DeploymentSettings &settings)
{
    QString head;
    appendLines(&head, headBeforeSubtitle);
    head += u"       <font size=+1><i>"_s + settings.subtitle + u"</i></font><p>"_s + text::crlf;
    appendLines(&head, headAfterSubtitle);
    return head;
}

// The foot template.
QString puzzleFootTemplateText(const DeploymentSettings &settings)
{
    QString foot;
    appendLines(&foot, footBeforeCredits);
    foot += u"<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\">  <TBODY>  <TR>    <TD "_s
        + text::crlf;
    // The first link completes the element opened at the end of this line.
    foot += u"colSpan=2 align=left><hr width=450></TD></TR>  <TR><TD vAlign=top><span style=\"font-size: 9pt\"><b><a "_s
        + text::crlf;
    for (std::size_t k = 0; k < 5; ++k)
        foot += creditLink(settings.links[k]) + u"</b> | <b><a "_s;
    foot += creditLink(settings.links[5]) + u" |</b> "_s + text::crlf;
    foot += u"<br> "_s + text::crlf;
    foot += u"Analyse, design et réalisation informatiques : <A href=\"mailto:"_s + settings.authors[0].mail + u"\">"_s
        + settings.authors[0].name + u"</A> - <A "_s + text::crlf;
    foot += u"href=\"mailto:"_s + settings.authors[1].mail + u"\">"_s + settings.authors[1].name
        + u"</A></span> <br><span style=\"font-size: 9pt\">"_s + text::crlf;
    foot += u"Dernière mise à jour : 24/01/2005 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; "_s + text::crlf;
    foot += u"</TD></TR></TBODY></TABLE></body></html>"_s + text::crlf;
    return foot;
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
