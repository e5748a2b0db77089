#include "core/puzzle/puzzle_page.h"

#include "core/text/encoding.h"
#include "core/text/lines.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// Appends the text and closes the line with CR LF.
void addLine(QString *block, const QString &text)
{
    *block += text;
    *block += text::crlf;
}

// The box of row i is b03Target0«i»a, its model answer b03Targeta0«i»a: the
// zero stays before every number, 10 included.
QString boxId(int i)
{
    static const QStringList ids = [] {
        QStringList all;
        for (int k = 0; k <= 10; ++k)
            all << u"b03Target0"_s + QString::number(k) + u'a';
        return all;
    }();
    return i >= 0 && i <= 10 ? ids.at(i) : u"b03Target0"_s + QString::number(i) + u'a';
}

QString modelId(int i)
{
    return u"b03Targeta0"_s + QString::number(i) + u'a';
}

} // namespace

QString escapeAnswer(const QString &text)
{
    // A backslash before each backslash, apostrophe and double quote, in one
    // pass (QString::replace with a longer text is slow on a long answer full
    // of them).
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'' || c == u'"')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

PuzzlePage buildPuzzlePage(const PuzzleExercise &exercise, const DeploymentSettings &settings)
{
    QString answers[11];
    for (int i = 1; i <= 10; ++i)
        answers[i] = text::trimSpaces(escapeAnswer(text::lineBreaksToSpaces(exercise.rows[i - 1].answer)));

    QString first;
    first.reserve(32768); // the head template and the script: some 25,000 characters
    first += puzzleHeadTemplate(settings);

    addLine(&first, u"<script LANGUAGE=javascript>"_s);
    addLine(&first, u"function fnHandleDragStart()"_s);
    addLine(&first, u"{"_s);
    addLine(&first, u"  var oData = window.event.dataTransfer;"_s);
    addLine(&first, u"  oData.effectAllowed = \"copy\";"_s);
    addLine(&first, u"}"_s);
    addLine(&first, u"function fnHandleDrop()"_s);
    addLine(&first, u"{"_s);
    addLine(&first, u"  var oTarg = window.event.srcElement;"_s);
    addLine(&first, u"  var oData = window.event.dataTransfer;"_s);

    // A drop is kept only when the dragged text is exactly the box's answer;
    // the script puts it into the box itself, so the browser's own drop is
    // cancelled either way (otherwise a wrong piece would land all the same).
    for (int i = 1; i <= 10; ++i) {
        addLine(&first, u"if (oTarg.id == \""_s + boxId(i) + u"\")"_s);
        addLine(&first, u"{"_s);
        addLine(&first, u"// Si solution est correcte"_s);
        addLine(&first, u" if (oData.getData(\"text\")==\""_s + answers[i] + u"\")"_s);
        addLine(&first, u"{"_s);
        addLine(&first, u"  // Cancel default action."_s);
        addLine(&first, u"  fnCancelDefault();"_s);
        addLine(&first, u"  oTarg.value = \"\";"_s);
        addLine(&first, u"  oTarg.value += oData.getData(\"text\");"_s);
        addLine(&first, u"}"_s);
        addLine(&first, u"else"_s);
        addLine(&first, u"{"_s);
        addLine(&first, u"  fnCancelDefault();"_s);
        addLine(&first, u" alert(\"Réponse incorrecte\");"_s);
        addLine(&first, u"}}"_s);
    }

    addLine(&first, QString(32, u'/') + u" FIN TARGET "_s + QString(53, u'/'));
    addLine(&first, u"}"_s);
    addLine(&first, u"function fnHandleDragEnter()"_s);
    addLine(&first, u"{"_s);
    addLine(&first, u"  var oData = window.event.dataTransfer;"_s);
    addLine(&first, u"  fnCancelDefault();"_s);
    addLine(&first, u" oData.dropEffect = \"copy\";"_s);
    addLine(&first, u"}"_s);
    addLine(&first, u"function fnCancelDefault()"_s);
    addLine(&first, u"{"_s);
    addLine(&first, u"  var oEvent = window.event;"_s);
    addLine(&first, u"  oEvent.returnValue = false;"_s);
    addLine(&first, u"}"_s);
    addLine(&first, u"vali=0;"_s);
    addLine(&first, u"function valider()"_s);
    addLine(&first, u"{"_s);
    addLine(&first, u"if (vali==0) {"_s);

    // The ten model answers on one line, continued by the next statement.
    for (int i = 1; i <= 10; ++i)
        first += u"rep"_s + QString::number(i) + u"=\""_s + answers[i] + u"\";"_s;
    addLine(&first, u"  var oTarg = window.event.srcElement;"_s);
    addLine(&first, u"  var oData = window.event.dataTransfer;"_s);
    addLine(&first, u"function rightTrim(sString)"_s);
    addLine(&first, u"{"_s);
    addLine(&first, u"while (sString.substring(0,1) == ' '){"_s);
    addLine(&first, u"sString = sString.substring(1, sString.length);"_s);
    addLine(&first, u"}"_s);
    addLine(&first, u"while (sString.substring(sString.length-1, sString.length) == ' ')"_s);
    addLine(&first, u"{sString = sString.substring(0,sString.length-1);}"_s);
    addLine(&first, u"return sString;}"_s);

    for (int i = 1; i <= 10; ++i) {
        const QString n = QString::number(i);
        addLine(&first, u"document.test."_s + boxId(i) + u".value = rightTrim(document.test."_s + boxId(i) + u".value);"_s);
        addLine(&first, u"rep"_s + n + u" = rightTrim(rep"_s + n + u");"_s);
    }

    // One long line: the frames of the ten boxes, then the ten model answers.
    for (int i = 1; i <= 10; ++i) {
        const QString gap = i == 1 ? u" "_s : u"  "_s;
        first += u"if (document.test."_s + boxId(i) + u".value"_s + gap + u"== rep"_s + QString::number(i)
            + u") {document.getElementById('"_s + boxId(i) + u"').style.border=\"2px solid #00FF00\";} else {document.getElementById('"_s
            + boxId(i) + u"').style.border=\"2px solid #FF0000\";}"_s;
    }
    for (int i = 1; i <= 10; ++i) {
        const QString gap = (i == 1 || i == 7) ? u" "_s : u"  "_s;
        first += u" document.getElementById('"_s + modelId(i) + u"').innerHTML"_s + gap + u"= rep"_s + QString::number(i)
            + u';';
    }
    addLine(&first, u"}"_s);
    addLine(&first, u"vali=1;"_s);
    addLine(&first, u"}"_s);
    addLine(&first, u"</script>"_s);
    first += u"<form name=\"h\"><input type=\"text\" name=\"display\" size=\"20\" value=\"\"><input type=\"button\" name=\"chrono\" value=\"Initialisation du chronomètre\" onclick=\"da()\"></form>"_s;
    addLine(&first, u"<form name=\"test\"><div id=\"divers01\"><TABLE border><tr>"_s);
    first += u"<td><SPAN ID=\"o03Source01b\"  ondragstart=\"fnHandleDragStart()\" style=\"background-color: #ffffD7\"><pre><font face=\"palatino linotype\" size=\"2\">"_s;
    first += exercise.sourceText;
    first += u"</font></pre></span></td>"_s;
    first += u"</tr></TABLE>"_s;
    first += u"<TABLE border>  <tr><th> Les (segments de) phrases </th><th> Réponse exacte - Traduction <i>modèle</i></th></tr>"_s;

    QString rows;
    rows.reserve(4096);
    for (int i = 1; i <= 10; ++i) {
        addLine(&rows, u"<TR><td><font color=\"black\" face=\"palatino linotype\">"_s);
        // The box carries an id as well as a name, so that the correction can
        // find it, and the drag handlers that check what is dropped on it.
        addLine(&rows, exercise.rows[i - 1].segment + u"<br><input type=\"text\" name=\""_s + boxId(i) + u"\" id=\""_s + boxId(i)
                           + u"\" STYLE=\"background:beige; height:30;  width:500; border:solid black 1px;font-family:palatino linotype;\""
                             u" ondragenter=\"fnHandleDragEnter()\" ondragover=\"fnHandleDragEnter()\" ondrop=\"fnHandleDrop()\"> &nbsp;</SPAN>"_s);
        addLine(&rows, u"</font></td>"_s);
        addLine(&rows, u"<td><SPAN ID=\""_s + modelId(i)
                           + u"\" STYLE=\"background:beige; height:20;  width:400; border:solid black 1px; font-family:palatino linotype;\"></SPAN></td></tr>"_s);
    }
    rows += u"</table>"_s;
    addLine(&rows, u"<td><input type =\"button\" value=\"Correction\" OnClick=\"valider()\"></td>"_s);
    rows += u"</div>"_s;

    return PuzzlePage{first, rows, puzzleFootTemplate(settings)};
}

QByteArray puzzlePageFile(const PuzzlePage &page)
{
    // The byte-order mark, then each block and its CR LF in UTF-16LE, written
    // straight into the file's bytes.
    static const QString lineEnd = text::crlf;
    const QString *blocks[] = {&page.firstBlock, &page.rowBlock, &page.foot};
    qsizetype units = 0;
    for (const QString *block : blocks)
        units += block->size() + 2;
    QByteArray bytes(2 + 2 * units, Qt::Uninitialized);
    char *out = bytes.data();
    *out++ = '\xFF';
    *out++ = '\xFE';
    for (const QString *block : blocks) {
        for (const QString *part : {block, &lineEnd}) {
            qToLittleEndian<char16_t>(part->utf16(), part->size(), out);
            out += 2 * part->size();
        }
    }
    return bytes;
}

} // namespace qv
