// The multiple-choice page: its text, its footer and its bytes.
#include "core/choice/choice_exercise.h"
#include "core/choice/choice_page.h"
#include "core/text/encoding.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

using namespace qv;

namespace {

// Reads a fixture by name from the folder that QV_FIXTURES names; a missing or unreadable file
// stops the whole test program through qFatal, so no test goes on to compare against an empty
// array.
QByteArray fixture(const QString &name)
{
    // QV_FIXTURES must expand to a string literal, since it is pasted with "/" inside
    // QStringLiteral at compile time.
    QFile file(QStringLiteral(QV_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Settings shared by every test here: a subtitle, six links and two authors, so the footer and
// banner in the expected texts can be matched exactly.
DeploymentSettings testSettings()
{
    DeploymentSettings s;
    s.subtitle = QStringLiteral("Grec ancien : exercices");
    const QStringList names{QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois"),
                            QStringLiteral("quatre"), QStringLiteral("cinq"), QStringLiteral("six")};
    // All six links are filled, yet footerLine expects only the first four in the footer, each
    // followed by " | ", so a fifth or sixth link appearing there would fail that test.
    for (int j = 0; j < 6; ++j)
        s.links[j] = {QStringLiteral("http://www.exemple.fr/") + names[j], QStringLiteral("Site ") + names[j]};
    // Both authors must show in the footer as mailto links joined by " - ", in this order.
    s.authors[0] = {QStringLiteral("Élodie Martin"), QStringLiteral("emartin@exemple.fr")};
    s.authors[1] = {QStringLiteral("Jean Dupont"), QStringLiteral("jdupont@exemple.fr")};
    return s;
}

// Parses the sample exercise from its JSON fixture; if choiceFromJson refuses it, the program
// stops with the error text it reported.
ChoiceExercise sampleExercise()
{
    ChoiceExercise e;
    QString error;
    const QJsonObject json = QJsonDocument::fromJson(fixture(QStringLiteral("sample_exercise.json"))).object();
    if (!choiceFromJson(json, &e, &error))
        qFatal("sample exercise: %s", qPrintable(error));
    return e;
}

// Joins with CRLF and adds none at the end, so callers wrap the result in "\r\n" to pin a block to
// whole lines; an empty QString gives a blank line, e.g. {"a", "", "b"} becomes "a\r\n\r\nb".
QString lines(const QStringList &list)
{
    return list.join(QStringLiteral("\r\n"));
}

} // namespace

class ChoicePageTest : public QObject
{
    Q_OBJECT

private slots:
    void wholePageFile();
    void scriptBlocks();
    void tableRowsAndHiddenFields();
    void footerLine();
    void emptyExercise();
    void fieldTexts_data();
    void fieldTexts();
    void greekBecomesCharacterReferences();
};

// The whole file of a sample exercise, byte for byte: accented letters as
// single bytes, markup kept, spaces kept, blank questions, the footer.
void ChoicePageTest::wholePageFile()
{
    const ChoicePage page = buildChoicePage(sampleExercise(), testSettings());
    const QByteArray expected = fixture(QStringLiteral("sample_page.HTML"));
    const QByteArray actual = choicePageFile(page);
    // On a mismatch the bytes are compared line by line first, so the failure names the first
    // differing line instead of dumping two whole files; QCOMPARE returns at the first failure.
    if (actual != expected) {
        // Splitting on '\n' leaves each '\r' at the end of its line, so a line ending without its
        // CR still shows as a difference.
        const QList<QByteArray> a = actual.split('\n');
        const QList<QByteArray> b = expected.split('\n');
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            QCOMPARE(QString::fromLatin1(a[i]), QString::fromLatin1(b[i]));
        // Reached only when every shared line agrees; the files can then differ only by extra
        // lines at the end of one of them.
        QCOMPARE(a.size(), b.size());
    }
    // The assertion that decides the test when the bytes matched at once.
    QCOMPARE(actual, expected);

    // The text ends on the closing tags without a line break; choicePageFile adds one after the
    // text and one after the footer.
    QVERIFY(!page.text.endsWith(u'\n'));
    QVERIFY(page.text.endsWith(QStringLiteral("\r\n</FORM></center><br>")));
    // For this sample every character fits in Latin-1, so the file equals text, CRLF, footer, CRLF
    // with each character as one byte.
    QCOMPARE(actual, QByteArray(page.text.toLatin1() + "\r\n" + page.footer.toLatin1() + "\r\n"));
    // The literal is split after \xE9 because "\xE9ciation" would be read as one longer
    // hexadecimal escape; these checks show accented letters as single bytes, not as two-byte
    // UTF-8 sequences.
    QVERIFY(actual.contains("<th> La r\xE9ponse exacte </th><th> Appr\xE9""ciation </th>"));
    QVERIFY(actual.contains("> R\xE9sultat final :</font> </td>"));
    QVERIFY(actual.contains("> Quel est le g\xE9nitif de logos ?&nbsp;"));
}

void ChoicePageTest::scriptBlocks()
{
    const QString text = buildChoicePage(sampleExercise(), testSettings()).text;

    // The page opens with the title, the script start and the two running counters, then the first
    // question's block, with blank lines between them.
    const QString head = lines({QStringLiteral("<HTML><head><title>EXERCICES QUORVANE</title>"), QString(),
                                QStringLiteral("<SCRIPT LANGUAGE=JAVASCRIPT><!--"), QString(),
                                QStringLiteral("var stot=0; var total=0;"), QString(), QStringLiteral("var k1=0;")});
    QVERIFY(text.startsWith(head + QStringLiteral("\r\n")));

    // Question 1's script: valider1 grades only while k1 is 0; i1 stays 9 when no radio is
    // checked, which alerts and undoes the k1++ at the end so the question can be tried again. A
    // right answer adds 5 to stot and total, a wrong one only to total, so two right and one wrong
    // show "10/15". changement1 re-checks the graded choice; nw1 copies the chosen value into
    // hidden field q1 of form rep before grading.
    const QString first = lines({
        QString(),
        QStringLiteral("var k1=0;"),
        QStringLiteral("var k;"),
        QStringLiteral("var i1=9;"),
        QStringLiteral("var valeur1;"),
        QStringLiteral("function valider1(latin){"),
        QStringLiteral("if (k1==0){"),
        QStringLiteral("if(document.voca.repetud1[0].checked == 1){i1=0;}"),
        QStringLiteral("if(document.voca.repetud1[1].checked == 1){i1=1;}"),
        QStringLiteral("if(document.voca.repetud1[2].checked == 1){i1=2;}"),
        QStringLiteral("if(i1==9){alert(\"choisissez une solution.\"); k1--;}else{"),
        QStringLiteral("document.voca.nom1.value = latin;"),
        QStringLiteral("if(document.voca.repetud1[i1].value == latin){"),
        QStringLiteral("document.voca.app1.value=\"Bravo\";"),
        QStringLiteral("document.voca.point1.value=\"5/5\";"),
        QStringLiteral("stot=stot+5; total=total+5; document.voca.result.value= stot+'/'+total;}"),
        QStringLiteral("else{document.voca.app1.value=\"!Aie!\";"),
        QStringLiteral("document.voca.point1.value=\"0/5\";"),
        QStringLiteral("total=total+5;document.voca.result.value= stot+'/'+total;}}}k1++;}"),
        QString(),
        QStringLiteral("function changement1(){if (k1>0){"),
        QStringLiteral("document.voca.repetud1[i1].checked=1;}}"),
        QString(),
        QStringLiteral("function nw1(){if (k1==0){"),
        QStringLiteral("if(document.voca.repetud1[0].checked == 1){i1=0;}"),
        QStringLiteral("if(document.voca.repetud1[1].checked == 1){i1=1;}"),
        QStringLiteral("if(document.voca.repetud1[2].checked == 1){i1=2;}"),
        QStringLiteral("valeur1=document.voca.repetud1[i1].value;"),
        QStringLiteral("document.voca.repetud1[i1].value=valeur1;"),
        QStringLiteral("document.rep.q1.value=valeur1;}}"),
        QString(),
        QStringLiteral("var k2=0;"),
    });
    // The block starts straight after the counters and ends where question 2's block starts, so
    // blocks follow one another with nothing else between.
    QVERIFY(text.contains(QStringLiteral("var stot=0; var total=0;\r\n") + first + QStringLiteral("\r\n")));

    // The last block has no blank line after it: the script closes right away, then the body and
    // the table start.
    const QString tenth = lines({
        QStringLiteral("document.rep.q9.value=valeur9;}}"),
        QString(),
        QStringLiteral("var k10=0;"),
        QStringLiteral("var k;"),
        QStringLiteral("var i10=9;"),
        QStringLiteral("var valeur10;"),
        QStringLiteral("function valider10(latin){"),
        QStringLiteral("if (k10==0){"),
        QStringLiteral("if(document.voca.repetud10[0].checked == 1){i10=0;}"),
        QStringLiteral("if(document.voca.repetud10[1].checked == 1){i10=1;}"),
        QStringLiteral("if(document.voca.repetud10[2].checked == 1){i10=2;}"),
        QStringLiteral("if(i10==9){alert(\"choisissez une solution.\"); k10--;}else{"),
        QStringLiteral("document.voca.nom10.value = latin;"),
        QStringLiteral("if(document.voca.repetud10[i10].value == latin){"),
        QStringLiteral("document.voca.app10.value=\"Bravo\";"),
        QStringLiteral("document.voca.point10.value=\"5/5\";"),
        QStringLiteral("stot=stot+5; total=total+5; document.voca.result.value= stot+'/'+total;}"),
        QStringLiteral("else{document.voca.app10.value=\"!Aie!\";"),
        QStringLiteral("document.voca.point10.value=\"0/5\";"),
        QStringLiteral("total=total+5;document.voca.result.value= stot+'/'+total;}}}k10++;}"),
        QString(),
        QStringLiteral("function changement10(){if (k10>0){"),
        QStringLiteral("document.voca.repetud10[i10].checked=1;}}"),
        QString(),
        QStringLiteral("function nw10(){if (k10==0){"),
        QStringLiteral("if(document.voca.repetud10[0].checked == 1){i10=0;}"),
        QStringLiteral("if(document.voca.repetud10[1].checked == 1){i10=1;}"),
        QStringLiteral("if(document.voca.repetud10[2].checked == 1){i10=2;}"),
        QStringLiteral("valeur10=document.voca.repetud10[i10].value;"),
        QStringLiteral("document.voca.repetud10[i10].value=valeur10;"),
        QStringLiteral("document.rep.q10.value=valeur10;}}"),
        QStringLiteral("//--></SCRIPT></head>"),
        QString(),
        QStringLiteral("<BODY bgcolor=\"#FFFFD7\" LINK=\"blue\" VLINK=\"blue\">"),
        QStringLiteral("<center><table cellspacing=\"3\" cellpadding=\"5\"  width=\"90%\">"),
    });
    QVERIFY(text.contains(QStringLiteral("\r\n") + tenth + QStringLiteral("\r\n")));
    // Exactly ten questions get a block, whatever the sample holds.
    QCOMPARE(text.count(QStringLiteral("function valider")), 10);
}

void ChoicePageTest::tableRowsAndHiddenFields()
{
    const QString text = buildChoicePage(sampleExercise(), testSettings()).text;

    // Header row, then question 1's row: three radios whose value and label are the same text,
    // only the first without <br>, the Valider button carrying the exact answer in single quotes,
    // and the nom, app and point fields the script fills.
    const QString first = lines({
        QStringLiteral("<tr><th> Questions </th><th> Choix </th><th> Validation </th><th> La réponse exacte </th>"
                       "<th> Appréciation </th><th> Evaluation </th></tr>"),
        QStringLiteral("<TR><td><font color=\"blue\" face=\"verdana\"> Quel est le génitif de logos ?&nbsp;</font></td>"),
        QStringLiteral("<td><input type=\"radio\" value=\"logos\" name=\"repetud1\"  onclick=\"changement1()\" "
                       "onblur=\"nw1()\"><font face=\"verdana\">logos</font>"),
        QStringLiteral("<br><input type=\"radio\" value=\"logou\" name=\"repetud1\"  onclick=\"changement1()\" "
                       "onblur=\"nw1()\"><font face=\"verdana\">logou</font>"),
        QStringLiteral("<br><input type=\"radio\" value=\"logôi\" name=\"repetud1\"  onclick=\"changement1()\" "
                       "onblur=\"nw1()\"><font face=\"verdana\">logôi</font>"),
        QStringLiteral("</td><td><input type =\"button\" value=\"Valider\" OnClick=\"valider1('logou')\"></td>"),
        QStringLiteral("<td><input type=\"text\" SIZE=20 name=\"nom1\" value=\"\"></td>"),
        QStringLiteral("<td><input type=\"text\" size=8 name=\"app1\" value=\"\"></td>"),
        QStringLiteral("<td><input type=\"text\" size=10 name=\"point1\" value=\"\"></td></tr>"),
        QStringLiteral("<TR><td><font color=\"blue\" face=\"verdana\"> Traduisez <i>anthropos</i> :&nbsp;</font></td>"),
    });
    QVERIFY(text.contains(QStringLiteral("\r\n") + first + QStringLiteral("\r\n")));

    // Question 10's row ends the table; two choices may hold the same text and both are kept, and
    // accented letters stay as they are in the text. Then the total row, the end of the form and
    // form rep with its hidden fields.
    const QString tenth = lines({
        QStringLiteral("<td><input type=\"text\" size=10 name=\"point9\" value=\"\"></td></tr>"),
        QStringLiteral("<TR><td><font color=\"blue\" face=\"verdana\"> Dernière question&nbsp;</font></td>"),
        QStringLiteral("<td><input type=\"radio\" value=\"Çà et là\" name=\"repetud10\"  onclick=\"changement10()\" "
                       "onblur=\"nw10()\"><font face=\"verdana\">Çà et là</font>"),
        QStringLiteral("<br><input type=\"radio\" value=\"Ici\" name=\"repetud10\"  onclick=\"changement10()\" "
                       "onblur=\"nw10()\"><font face=\"verdana\">Ici</font>"),
        QStringLiteral("<br><input type=\"radio\" value=\"Çà et là\" name=\"repetud10\"  onclick=\"changement10()\" "
                       "onblur=\"nw10()\"><font face=\"verdana\">Çà et là</font>"),
        QStringLiteral("</td><td><input type =\"button\" value=\"Valider\" OnClick=\"valider10('Çà et là')\"></td>"),
        QStringLiteral("<td><input type=\"text\" SIZE=20 name=\"nom10\" value=\"\"></td>"),
        QStringLiteral("<td><input type=\"text\" size=8 name=\"app10\" value=\"\"></td>"),
        QStringLiteral("<td><input type=\"text\" size=10 name=\"point10\" value=\"\"></td></tr>"),
        QStringLiteral("<tr><td colspan=5 align=right><font face=\"verdana\"> Résultat final :</font> </td>"),
        QStringLiteral("<td><input type=\"text\" size=10 name=\"result\" value=\"\"></td></tr>"),
        QStringLiteral("</TABLE><p><center></FORM>"),
        QStringLiteral("<FORM name=\"rep\">"),
        QStringLiteral("<input type=\"hidden\"  name=\"q1\" value=\"\">"),
    });
    QVERIFY(text.contains(QStringLiteral("\r\n") + tenth + QStringLiteral("\r\n")));

    const QString end = lines({
        QStringLiteral("<input type=\"hidden\"  name=\"q9\" value=\"\">"),
        QStringLiteral("<input type=\"hidden\"  name=\"q10\" value=\"\">"),
        QStringLiteral("</FORM></center><br>"),
    });
    // The text ends exactly on this line, after hidden fields q1 to q10 in order.
    QVERIFY(text.endsWith(QStringLiteral("\r\n") + end));
}

void ChoicePageTest::footerLine()
{
    // Built from an empty exercise, so only the settings feed the footer here; the footer is one
    // line with no CR or LF of its own.
    const QString footer = buildChoicePage(ChoiceExercise{}, testSettings()).footer;
    const QString expected = QStringLiteral(
        "<p><p>&nbsp;<TABLE align=center border=0 cellPadding=0 cellSpacing=0 width=\"97%\"><TBODY><TR>"
        "<TD colSpan=2 align=left><hr width=450></TD></TR><TR><TD vAlign=top><span style=\"font-size: 9pt\">"
        "<b><a href=\"http://www.exemple.fr/un\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"
        "Site un</a></b> | "
        "<b><a href=\"http://www.exemple.fr/deux\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"
        "Site deux</a></b> | "
        "<b><a href=\"http://www.exemple.fr/trois\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"
        "Site trois</a></b> | "
        "<b><a href=\"http://www.exemple.fr/quatre\" style=\"color:#004080;visibility:visible;text-decoration:none;\">"
        "Site quatre</a></b> | "
        "<br> Analyse, design et réalisation informatiques : <A href=\"mailto:emartin@exemple.fr\">Élodie Martin</A>"
        " - <A href=\"mailto:jdupont@exemple.fr\">Jean Dupont</A></span> <br><span style=\"font-size: 9pt\">"
        "Dernière mise à jour : 22/05/2002 </span></TD><TD align=right vAlign=top>&nbsp;&nbsp; </TD></TR>"
        "</TBODY></TABLE></body></html>");
    QCOMPARE(footer, expected);

    // The banner carries the subtitle.
    QVERIFY(buildChoicePage(ChoiceExercise{}, testSettings())
                .text.contains(QStringLiteral("\r\n<font size=+1><i>Grec ancien : exercices</i></font><p>\r\n")));
}

void ChoicePageTest::emptyExercise()
{
    // A default ChoiceExercise still yields ten blank questions, each with a full row and script
    // block.
    const ChoicePage page = buildChoicePage(ChoiceExercise{}, testSettings());
    // The three counts agree, so each of the 410 line breaks is a CRLF pair, with no lone CR or
    // LF.
    QCOMPARE(page.text.count(QStringLiteral("\r\n")), 410);
    QCOMPARE(page.text.count(u'\n'), 410);
    QCOMPARE(page.text.count(u'\r'), 410);
    // A blank question keeps its cell, with the &nbsp; after the empty text.
    QCOMPARE(page.text.count(QStringLiteral("<TR><td><font color=\"blue\" face=\"verdana\"> &nbsp;</font></td>")), 10);
    // 10 questions times 3 choices give 30 empty radios here and 30 empty labels on the next line.
    QCOMPARE(page.text.count(QStringLiteral("<input type=\"radio\" value=\"\" name=\"repetud")), 30);
    QCOMPARE(page.text.count(QStringLiteral("<font face=\"verdana\"></font>")), 30);
    // Each of the 10 Valider buttons passes an empty string.
    QCOMPARE(page.text.count(QStringLiteral("('')\"></td>")), 10);
    QCOMPARE(page.text.count(QStringLiteral("<input type=\"hidden\"")), 10);
    QVERIFY(page.text.contains(QStringLiteral("OnClick=\"valider10('')\"")));
}

// Where each field lands, and what is escaped there. Texts without a quote,
// a backslash or a line break are copied unchanged, markup included.
void ChoicePageTest::fieldTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    // Builds the expected line of the second choice of question 3: it starts with <br> since it is
    // not the first choice, and its value and label may differ.
    const auto row = [](const QString &value, const QString &label) {
        return QStringLiteral("<br><input type=\"radio\" value=\"") + value
            + QStringLiteral("\" name=\"repetud3\"  onclick=\"changement3()\" onblur=\"nw3()\"><font face=\"verdana\">")
            + label + QStringLiteral("</font>\r\n");
    };
    // The exact answer sits in a JavaScript single-quoted string inside a double-quoted HTML
    // attribute, so an apostrophe must become \', a backslash \\, and a double quote &quot;.
    const auto valider = [](const QString &argument) {
        return QStringLiteral("OnClick=\"valider3('") + argument + QStringLiteral("')\"></td>\r\n");
    };
    // The question cell, which keeps its text as typed except for line breaks.
    const auto questionCell = [](const QString &cell) {
        return QStringLiteral("<font color=\"blue\" face=\"verdana\"> ") + cell + QStringLiteral("&nbsp;</font></td>\r\n");
    };

    QTest::newRow("apostrophe in answer") << "exactAnswer" << QStringLiteral("l'homme")
                                          << QStringList{valider(QStringLiteral("l\\'homme"))};
    QTest::newRow("double quote in answer") << "exactAnswer" << QStringLiteral("dit \"oui\"")
                                            << QStringList{valider(QStringLiteral("dit &quot;oui&quot;"))};
    // Typed a\b\' gives a\\b\\\': each backslash is doubled before the apostrophe gets its own
    // backslash, so the doubled ones are not read as escapes.
    QTest::newRow("backslash in answer") << "exactAnswer" << QStringLiteral("a\\b\\'")
                                         << QStringList{valider(QStringLiteral("a\\\\b\\\\\\'"))};
    // Markup and a bare & pass unchanged; the page carries the author's markup as it is.
    QTest::newRow("markup in answer") << "exactAnswer" << QStringLiteral("<b>a</b> & b")
                                      << QStringList{valider(QStringLiteral("<b>a</b> & b"))};
    // In a choice only the value attribute has its double quotes turned into &quot;; the label
    // keeps them as typed.
    QTest::newRow("double quote in choice")
        << "choice2" << QStringLiteral("dit \"oui\"")
        << QStringList{row(QStringLiteral("dit &quot;oui&quot;"), QStringLiteral("dit \"oui\""))};
    // A choice never sits in a script string, so its apostrophe and backslash stay as typed.
    QTest::newRow("apostrophe and backslash in choice")
        << "choice2" << QStringLiteral("l'homme \\")
        << QStringList{row(QStringLiteral("l'homme \\"), QStringLiteral("l'homme \\"))};
    QTest::newRow("markup in choice") << "choice2" << QStringLiteral("<i>x</i> &amp;")
                                      << QStringList{row(QStringLiteral("<i>x</i> &amp;"),
                                                         QStringLiteral("<i>x</i> &amp;"))};
    // Nothing in a question is escaped.
    QTest::newRow("quotes in question") << "question" << QStringLiteral("\"l'homme\" <b>\\</b> &")
                                        << QStringList{questionCell(QStringLiteral("\"l'homme\" <b>\\</b> &"))};
    // CRLF, LF and CR each become one space: "un\r\ndeux\ntrois\rquatre" gives "un deux trois
    // quatre", a CRLF giving one space, not two.
    QTest::newRow("line breaks stay on the line")
        << "question" << QStringLiteral("un\r\ndeux\ntrois\rquatre")
        << QStringList{questionCell(QStringLiteral("un deux trois quatre"))};
    QTest::newRow("line break in answer") << "exactAnswer" << QStringLiteral("a\nb")
                                          << QStringList{valider(QStringLiteral("a b"))};
}

void ChoicePageTest::fieldTexts()
{
    // field picks where typed goes: "question", "exactAnswer", or the second choice for any other
    // value.
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    ChoiceExercise e;
    // Question 3 is used, so the checked pieces carry the number 3 in repetud3, changement3, nw3
    // and valider3.
    ChoiceQuestion &q = e.questions[2];
    if (field == u"question")
        q.question = typed;
    else if (field == u"exactAnswer")
        q.exactAnswer = typed;
    else
        q.choices[1] = typed;
    const ChoicePage page = buildChoicePage(e, testSettings());
    // QVERIFY2 prints the missing piece when the check fails.
    for (const QString &piece : expected)
        QVERIFY2(page.text.contains(piece), qPrintable(piece));
    // The page keeps its line count whatever the field holds.
    QCOMPARE(page.text.count(u'\n'), 410);
    // The CR count is checked too, so a lone CR left from typed text would show.
    QCOMPARE(page.text.count(u'\r'), 410);
}

void ChoicePageTest::greekBecomesCharacterReferences()
{
    ChoiceExercise e;
    // The third choice is a character beyond the 16-bit range, held in QString as a surrogate
    // pair.
    e.questions[0] = ChoiceQuestion{QStringLiteral("Que veut dire ἀνήρ ?"), QStringLiteral("ἀνήρ"),
                                    {QStringLiteral("ἀνήρ"), QStringLiteral("homme \"é\""), QStringLiteral("𝄞")}};
    DeploymentSettings settings = testSettings();
    settings.subtitle = QStringLiteral("Ἑλληνικά");
    const ChoicePage page = buildChoicePage(e, settings);
    // The character references expected for the Greek word typed above; each place that word lands
    // must carry them.
    const QString anerRefs = QStringLiteral("&#7936;&#957;&#942;&#961;");
    QVERIFY(page.text.contains(QStringLiteral("> Que veut dire ") + anerRefs + QStringLiteral(" ?&nbsp;")));
    QVERIFY(page.text.contains(QStringLiteral("<td><input type=\"radio\" value=\"") + anerRefs
                               + QStringLiteral("\" name=\"repetud1\"")));
    QVERIFY(page.text.contains(QStringLiteral("<font face=\"verdana\">") + anerRefs + QStringLiteral("</font>")));
    // é fits the code page and stays a character; only the double quotes around it are escaped, as
    // for any choice value.
    QVERIFY(page.text.contains(QStringLiteral("value=\"homme &quot;é&quot;\"")));
    // The surrogate pair gives a single reference for the whole character, not one per half.
    QVERIFY(page.text.contains(QStringLiteral("value=\"&#119070;\"")));
    QVERIFY(page.text.contains(QStringLiteral("OnClick=\"valider1('") + anerRefs + QStringLiteral("')\"")));
    // The subtitle goes through the same conversion in the banner.
    QVERIFY(page.text.contains(QStringLiteral("<i>&#7961;&#955;&#955;&#951;&#957;&#953;&#954;&#940;</i>")));

    const QByteArray bytes = choicePageFile(page);
    // Nothing was lost to the code page.
    QCOMPARE(text::decodeWindows1252(bytes), page.text + QStringLiteral("\r\n") + page.footer + QStringLiteral("\r\n"));
    // In the bytes, é is a single byte while &quot; stays an entity.
    QVERIFY(bytes.contains("value=\"homme &quot;\xE9&quot;\""));
    // The references are plain ASCII, so they reach the bytes unchanged.
    QVERIFY(bytes.contains("valider1('&#7936;&#957;&#942;&#961;')"));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(ChoicePageTest)
#include "tst_choice_page.moc"
