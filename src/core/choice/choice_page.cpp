#include "core/choice/choice_page.h"

#include "core/item_list.h"

#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/lines.h"

#include <QStringList>


using namespace Qt::StringLiterals;

namespace qv {

namespace {

// A field of the exercise as page text or markup: it stays on its line, and a
// character that the page's code page cannot hold becomes a character reference.
// "<" and "&" are kept, so markup typed by the teacher reaches the page.
QString asText(const QString &field)
{
    return text::windows1252CharacterReferences(text::lineBreaksToSpaces(field));
}

// A choice as the value of a radio button (value="…").
QString asValue(const QString &field)
{
    return text::attributeValue(text::lineBreaksToSpaces(field));
}

// The exact answer as the script string of valider«n»('…') in OnClick="…".
QString asAnswerArgument(const QString &field)
{
    return text::scriptStringInAttribute(text::lineBreaksToSpaces(field));
}

// The scoring functions of question n, after an empty line: valider«n» checks
// the chosen answer and counts the points, changement«n» and nw«n» keep the
// choice once it is checked.
QStringList scoringFunctions(const QString &n)
{
    return {
        u""_s,
        u"var k"_s + n + u"=0;"_s,
        u"var k;"_s,
        u"var i"_s + n + u"=9;"_s,
        u"var valeur"_s + n + u";"_s,
        u"function valider"_s + n + u"(latin){"_s,
        u"if (k"_s + n + u"==0){"_s,
        u"if(document.voca.repetud"_s + n + u"[0].checked == 1){i"_s + n + u"=0;}"_s,
        u"if(document.voca.repetud"_s + n + u"[1].checked == 1){i"_s + n + u"=1;}"_s,
        u"if(document.voca.repetud"_s + n + u"[2].checked == 1){i"_s + n + u"=2;}"_s,
        u"if(i"_s + n + u"==9){alert(\"choisissez une solution.\"); k"_s + n + u"--;}else{"_s,
        u"document.voca.nom"_s + n + u".value = latin;"_s,
        u"if(document.voca.repetud"_s + n + u"[i"_s + n + u"].value == latin){"_s,
        u"document.voca.app"_s + n + u".value=\"Bravo\";"_s,
        u"document.voca.point"_s + n + u".value=\"5/5\";"_s,
        u"stot=stot+5; total=total+5; document.voca.result.value= stot+'/'+total;}"_s,
        u"else{document.voca.app"_s + n + u".value=\"!Aie!\";"_s,
        u"document.voca.point"_s + n + u".value=\"0/5\";"_s,
        u"total=total+5;document.voca.result.value= stot+'/'+total;}}}k"_s + n + u"++;}"_s,
        u""_s,
        u"function changement"_s + n + u"(){if (k"_s + n + u">0){"_s,
        u"document.voca.repetud"_s + n + u"[i"_s + n + u"].checked=1;}}"_s,
        u""_s,
        u"function nw"_s + n + u"(){if (k"_s + n + u"==0){"_s,
        u"if(document.voca.repetud"_s + n + u"[0].checked == 1){i"_s + n + u"=0;}"_s,
        u"if(document.voca.repetud"_s + n + u"[1].checked == 1){i"_s + n + u"=1;}"_s,
        u"if(document.voca.repetud"_s + n + u"[2].checked == 1){i"_s + n + u"=2;}"_s,
        u"valeur"_s + n + u"=document.voca.repetud"_s + n + u"[i"_s + n + u"].value;"_s,
        u"document.voca.repetud"_s + n + u"[i"_s + n + u"].value=valeur"_s + n + u";"_s,
        u"document.rep.q"_s + n + u".value=valeur"_s + n + u";}}"_s,
    };
}

QString radioButton(const QString &before, const QString &choice, const QString &n)
{
    return before + u"<input type=\"radio\" value=\""_s + asValue(choice)
        + u"\" name=\"repetud"_s + n + u"\"  onclick=\"changement"_s + n
        + u"()\" onblur=\"nw"_s + n + u"()\"><font face=\"verdana\">"_s
        + asText(choice) + u"</font>"_s;
}

// The table row of question n: the question, the three choices, the button
// that checks the choice, and the fields of the exact answer, the comment and
// the points.
QStringList questionRow(const ChoiceQuestion &q, const QString &n)
{
    return {
        u"<TR><td><font color=\"blue\" face=\"verdana\"> "_s + asText(q.question) + u"&nbsp;</font></td>"_s,
        radioButton(u"<td>"_s, q.choices.value(0), n),
        radioButton(u"<br>"_s, q.choices.value(1), n),
        radioButton(u"<br>"_s, q.choices.value(2), n),
        u"</td><td><input type =\"button\" value=\"Valider\" OnClick=\"valider"_s + n + u"('"_s
            + asAnswerArgument(q.exactAnswer) + u"')\"></td>"_s,
        u"<td><input type=\"text\" SIZE=20 name=\"nom"_s + n + u"\" value=\"\"></td>"_s,
        u"<td><input type=\"text\" size=8 name=\"app"_s + n + u"\" value=\"\"></td>"_s,
        u"<td><input type=\"text\" size=10 name=\"point"_s + n + u"\" value=\"\"></td></tr>"_s,
    };
}

// The credits: the four links and the two authors on one line, without its
// line end.
QString footerLine(const DeploymentSettings &settings)
{
    const auto setting = [](const QString &value) { return text::windows1252CharacterReferences(value); };
    QString footer = u"<p>"
        "<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\"><TBODY><TR><TD colSpan=2 "
        "align=left><hr width=450></TD></TR><TR><TD vAlign=top><span style=\"font-size: 9pt\">"_s;
    for (int j = 0; j < 4; ++j) {
        footer += u"<b><a href=\""_s + setting(settings.links[j].target)
            + u"\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"_s
            + setting(settings.links[j].label) + u"</a></b> | "_s;
    }
    footer += u"<br> Analyse, design et réalisation informatiques : <A href=\"mailto:"_s
        + setting(settings.authors[0].mail) + u"\">"_s + setting(settings.authors[0].name)
        + u"</A> - <A href=\"mailto:"_s + setting(settings.authors[1].mail) + u"\">"_s
        + setting(settings.authors[1].name)
        + u"</A></span> <br><span style=\"font-size: 9pt\">"_s;
    footer += u"Dernière mise à jour : 22/05/2002 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; "
              "</TD></TR></TBODY></TABLE></body></html>"_s;
    return footer;
}

// The page text before the ten question rows, ending with CR LF.
QString textBeforeRows(const DeploymentSettings &settings)
{
    // The title and the script's score.
    QStringList lines = {
        u"<HTML><head><title>EXERCICES QUORVANE</title>"_s,
        u""_s,
        u"<SCRIPT LANGUAGE=JAVASCRIPT><!--"_s,
        u""_s,
        u"var stot=0; var total=0;"_s,
    };

    // The ten scoring functions are the same on every page: built once.
    static const QStringList scriptBlocks = [] {
        QStringList blocks;
        for (int n = 1; n <= 10; ++n)
            blocks += scoringFunctions(QString::number(n));
        return blocks;
    }();
    lines += scriptBlocks;

    // The banner with the settings' subtitle, then the table's head.
    lines += {
        u"//--></SCRIPT></head>"_s,
        u""_s,
        u"<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"_s,
        u"<center><table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\">"_s,
        u"<tr><td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\">"_s,
        u"<font size=\"+2\" face=\"Verdana\"><b>Quorvane</b><br>"_s,
        u"<font size=+1><i>"_s + text::windows1252CharacterReferences(settings.subtitle) + u"</i></font><p>"_s,
        u"<font color=red size=+1> Exercices : Choix multiple</font><p>"_s,
        u"</td></tr></table></center><hr><p>"_s,
        u"<FORM name=\"voca\"><TABLE border width=\"70%\" bgcolor=\"F3F0B9\">"_s,
        u"<tr><th> Questions </th><th> Choix </th><th> Validation </th>"
        "<th> La réponse exacte </th><th> Appréciation </th><th> Evaluation </th></tr>"_s,
        u""_s, // the line end before the rows
    };
    return text::joinLines(lines);
}

// The ten question rows, each line ending with CR LF.
QString questionRows(const ChoiceExercise &exercise)
{
    QStringList lines;
    lines.reserve(10 * 8 + 1);
    const QList<ChoiceQuestion> questions = firstItems(exercise.questions, ClassicItems);
    for (int n = 1; n <= ClassicItems; ++n)
        lines += questionRow(questions[n - 1], QString::number(n));
    lines.append(u""_s);
    return text::joinLines(lines);
}

// The page text after the rows; its last line has no line end.
QString textAfterRows()
{
    // The final result, the end of the form "voca", then the hidden fields of
    // the form "rep".
    QStringList lines = {
        u"<tr><td colspan=5 align=right><font face=\"verdana\"> Résultat final :</font> </td>"_s,
        u"<td><input type=\"text\" size=10 name=\"result\" value=\"\"></td></tr>"_s,
        u"</TABLE><p><center></FORM>"_s,
        u"<FORM name=\"rep\">"_s,
    };
    for (int n = 1; n <= 10; ++n)
        lines.append(u"<input type=\"hidden\"  name=\"q"_s + QString::number(n) + u"\" value=\"\">"_s);
    lines.append(u"</FORM></center><br>"_s);
    return text::joinLines(lines);
}

// The file's bytes of a text of the page: what the code page cannot hold
// becomes a character reference.
QByteArray fileBytes(const QString &text)
{
    return text::encodeWindows1252(text::windows1252CharacterReferences(text));
}

} // namespace

ChoicePage buildChoicePage(const ChoiceExercise &exercise, const DeploymentSettings &settings)
{
    return ChoicePage{textBeforeRows(settings) + questionRows(exercise) + textAfterRows(), footerLine(settings)};
}

QByteArray choicePageFile(const ChoicePage &page)
{
    // The page is built with references for what the code page cannot hold;
    // any such character left in a hand-made page gets one here too.
    return fileBytes(page.text + text::crlf + page.footer + text::crlf);
}

QByteArray choicePageBytes(const ChoiceExercise &exercise, const DeploymentSettings &settings)
{
    // What comes before and after the rows is the same on every page made
    // with the same settings: a batch encodes it once.
    struct Fixed {
        QByteArray before;
        QByteArray after;
    };
    const Fixed &fixed = keptForSettings(settings, [&] {
        return Fixed{fileBytes(textBeforeRows(settings)),
                     fileBytes(textAfterRows() + text::crlf + footerLine(settings) + text::crlf)};
    });
    const QByteArray rows = fileBytes(questionRows(exercise));
    return text::joinBytes({fixed.before, rows, fixed.after});
}

} // namespace qv
