#include "core/choice/choice_page.h"

#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/lines.h"

#include <QStringList>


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

void appendScriptBlock(QStringList &lines, const QString &n)
{
    // Each "@" of the line becomes the question number.
    const auto line = [&](QStringView l) {
        QString out;
        out.reserve(l.size() + 8 * n.size());
        for (qsizetype at; (at = l.indexOf(u'@')) >= 0; l = l.sliced(at + 1))
            out += l.first(at) + n;
        out += l;
        lines.append(out);
    };
    lines.append(QString());
    line(QStringLiteral("var k@=0;"));
    line(QStringLiteral("var k;"));
    line(QStringLiteral("var i@=9;"));
    line(QStringLiteral("var valeur@;"));
    line(QStringLiteral("function valider@(latin){"));
    line(QStringLiteral("if (k@==0){"));
    line(QStringLiteral("if(document.voca.repetud@[0].checked == 1){i@=0;}"));
    line(QStringLiteral("if(document.voca.repetud@[1].checked == 1){i@=1;}"));
    line(QStringLiteral("if(document.voca.repetud@[2].checked == 1){i@=2;}"));
    line(QStringLiteral("if(i@==9){alert(\"choisissez une solution.\"); k@--;}else{"));
    line(QStringLiteral("document.voca.nom@.value = latin;"));
    line(QStringLiteral("if(document.voca.repetud@[i@].value == latin){"));
    line(QStringLiteral("document.voca.app@.value=\"Bravo\";"));
    line(QStringLiteral("document.voca.point@.value=\"5/5\";"));
    line(QStringLiteral("stot=stot+5; total=total+5; document.voca.result.value= stot+'/'+total;}"));
    line(QStringLiteral("else{document.voca.app@.value=\"!Aie!\";"));
    line(QStringLiteral("document.voca.point@.value=\"0/5\";"));
    line(QStringLiteral("total=total+5;document.voca.result.value= stot+'/'+total;}}}k@++;}"));
    lines.append(QString());
    line(QStringLiteral("function changement@(){if (k@>0){"));
    line(QStringLiteral("document.voca.repetud@[i@].checked=1;}}"));
    lines.append(QString());
    line(QStringLiteral("function nw@(){if (k@==0){"));
    line(QStringLiteral("if(document.voca.repetud@[0].checked == 1){i@=0;}"));
    line(QStringLiteral("if(document.voca.repetud@[1].checked == 1){i@=1;}"));
    line(QStringLiteral("if(document.voca.repetud@[2].checked == 1){i@=2;}"));
    line(QStringLiteral("valeur@=document.voca.repetud@[i@].value;"));
    line(QStringLiteral("document.voca.repetud@[i@].value=valeur@;"));
    line(QStringLiteral("document.rep.q@.value=valeur@;}}"));
}

QString radioButton(const QString &before, const QString &choice, const QString &n)
{
    return before + QStringLiteral("<input type=\"radio\" value=\"") + asValue(choice)
        + QStringLiteral("\" name=\"repetud") + n + QStringLiteral("\"  onclick=\"changement") + n
        + QStringLiteral("()\" onblur=\"nw") + n + QStringLiteral("()\"><font face=\"verdana\">")
        + asText(choice) + QStringLiteral("</font>");
}

void appendTableRow(QStringList &lines, const ChoiceQuestion &q, const QString &n)
{
    lines.append(QStringLiteral("<TR><td><font color=\"blue\" face=\"verdana\"> ") + asText(q.question)
                 + QStringLiteral("&nbsp;</font></td>"));
    lines.append(radioButton(QStringLiteral("<td>"), q.choice1, n));
    lines.append(radioButton(QStringLiteral("<br>"), q.choice2, n));
    lines.append(radioButton(QStringLiteral("<br>"), q.choice3, n));
    lines.append(QStringLiteral("</td><td><input type =\"button\" value=\"Valider\" OnClick=\"valider") + n
                 + QStringLiteral("('") + asAnswerArgument(q.exactAnswer) + QStringLiteral("')\"></td>"));
    lines.append(QStringLiteral("<td><input type=\"text\" SIZE=20 name=\"nom") + n
                 + QStringLiteral("\" value=\"\"></td>"));
    lines.append(QStringLiteral("<td><input type=\"text\" size=8 name=\"app") + n
                 + QStringLiteral("\" value=\"\"></td>"));
    lines.append(QStringLiteral("<td><input type=\"text\" size=10 name=\"point") + n
                 + QStringLiteral("\" value=\"\"></td></tr>"));
}

QString footerLine(const DeploymentSettings &settings)
{
    const auto setting = [](const QString &value) { return text::windows1252CharacterReferences(value); };
    QString footer = QStringLiteral(
        "<p>"
        "<p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\"><TBODY><TR><TD colSpan=2 "
        "align=left><hr width=450></TD></TR><TR><TD vAlign=top><span style=\"font-size: 9pt\">");
    for (int j = 0; j < 4; ++j) {
        footer += QStringLiteral("<b><a href=\"") + setting(settings.links[j].target)
            + QStringLiteral("\" style=\"color:#004080;visibility:visible;text-decoration:none;\">")
            + setting(settings.links[j].label) + QStringLiteral("</a></b> | ");
    }
    footer += QStringLiteral("<br> Analyse, design et réalisation informatiques : <A href=\"mailto:")
        + setting(settings.authors[0].mail) + QStringLiteral("\">") + setting(settings.authors[0].name)
        + QStringLiteral("</A> - <A href=\"mailto:") + setting(settings.authors[1].mail) + QStringLiteral("\">")
        + setting(settings.authors[1].name)
        + QStringLiteral("</A></span> <br><span style=\"font-size: 9pt\">");
    footer += QStringLiteral("Dernière mise à jour : 22/05/2002 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; "
                             "</TD></TR></TBODY></TABLE></body></html>");
    return footer;
}

// The page text before the ten question rows, ending with CR LF.
QString textBeforeRows(const DeploymentSettings &settings)
{
    QStringList lines;
    lines.reserve(10 * 30 + 20);

    lines.append(QStringLiteral("<HTML><head><title>EXERCICES QUORVANE</title>"));
    lines.append(QString());
    lines.append(QStringLiteral("<SCRIPT LANGUAGE=JAVASCRIPT><!--"));
    lines.append(QString());
    lines.append(QStringLiteral("var stot=0; var total=0;"));

    // The ten scoring functions are the same on every page: built once.
    static const QStringList scriptBlocks = [] {
        QStringList blocks;
        for (int n = 1; n <= 10; ++n)
            appendScriptBlock(blocks, QString::number(n));
        return blocks;
    }();
    lines.append(scriptBlocks);

    lines.append(QStringLiteral("//--></SCRIPT></head>"));
    lines.append(QString());
    lines.append(QStringLiteral("<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"));
    lines.append(QStringLiteral("<center><table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\">"));
    lines.append(QStringLiteral("<tr><td valign=\"top\" NOWRAP bgcolor=\"F3F0B9\" align=\"center\" width=\"90%\">"));
    lines.append(QStringLiteral("<font size=\"+2\" face=\"Verdana\"><b>Quorvane</b><br>"));
    lines.append(QStringLiteral("<font size=+1><i>") + text::windows1252CharacterReferences(settings.subtitle)
                 + QStringLiteral("</i></font><p>"));
    lines.append(QStringLiteral("<font color=red size=+1> Exercices : Choix multiple</font><p>"));
    lines.append(QStringLiteral("</td></tr></table></center><hr><p>"));
    lines.append(QStringLiteral("<FORM name=\"voca\"><TABLE border width=\"70%\" bgcolor=\"F3F0B9\">"));
    lines.append(QStringLiteral("<tr><th> Questions </th><th> Choix </th><th> Validation </th>"
                                "<th> La réponse exacte </th><th> Appréciation </th><th> Evaluation </th></tr>"));
    lines.append(QString()); // the line end before the rows
    return lines.join(text::crlf);
}

// The ten question rows, each line ending with CR LF.
QString questionRows(const ChoiceExercise &exercise)
{
    QStringList lines;
    lines.reserve(10 * 8 + 1);
    for (int n = 1; n <= 10; ++n)
        appendTableRow(lines, exercise.questions[n - 1], QString::number(n));
    lines.append(QString());
    return lines.join(text::crlf);
}

// The page text after the rows; its last line has no line end.
QString textAfterRows()
{
    QStringList lines;
    lines.append(QStringLiteral("<tr><td colspan=5 align=right><font face=\"verdana\"> Résultat final :</font> </td>"));
    lines.append(QStringLiteral("<td><input type=\"text\" size=10 name=\"result\" value=\"\"></td></tr>"));
    lines.append(QStringLiteral("</TABLE><p><center></FORM>"));
    lines.append(QStringLiteral("<FORM name=\"rep\">"));
    for (int n = 1; n <= 10; ++n)
        lines.append(QLatin1String("<input type=\"hidden\"  name=\"q") + QString::number(n) + QLatin1String("\" value=\"\">"));
    lines.append(QStringLiteral("</FORM></center><br>"));
    return lines.join(text::crlf);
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
