#include "core/puzzle/puzzle_page.h"

#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/lines.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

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
    // of them); the answers stand in the page's script element.
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'' || c == u'"')
            escaped += u'\\';
        escaped += c;
    }
    return text::scriptElementText(escaped);
}

PuzzlePage buildPuzzlePage(const PuzzleExercise &given, const DeploymentSettings &settings)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    QString answers[11];
    for (int i = 1; i <= 10; ++i)
        answers[i] = text::trimSpaces(escapeAnswer(text::lineBreaksToSpaces(exercise.rows[i - 1].answer)));

    // The script: the drag and drop handlers.
    QStringList script;
    script.reserve(400);
    script << u"<script LANGUAGE=javascript>"_s
           << u"function fnHandleDragStart()"_s
           << u"{"_s
           << u"  var oData = window.event.dataTransfer;"_s
           << u"  oData.effectAllowed = \"copy\";"_s
           << u"}"_s
           << u"function fnHandleDrop()"_s
           << u"{"_s
           << u"  var oTarg = window.event.srcElement;"_s
           << u"  var oData = window.event.dataTransfer;"_s;

    // A drop is kept only when the dragged text is exactly the box's answer;
    // the script puts it into the box itself, so the browser's own drop is
    // cancelled either way (otherwise a wrong piece would land all the same).
    for (int i = 1; i <= 10; ++i) {
        script << u"if (oTarg.id == \""_s + boxId(i) + u"\")"_s
               << u"{"_s
               << u"// Si solution est correcte"_s
               << u" if (oData.getData(\"text\")==\""_s + answers[i] + u"\")"_s
               << u"{"_s
               << u"  // Cancel default action."_s
               << u"  fnCancelDefault();"_s
               << u"  oTarg.value = \"\";"_s
               << u"  oTarg.value += oData.getData(\"text\");"_s
               << u"}"_s
               << u"else"_s
               << u"{"_s
               << u"  fnCancelDefault();"_s
               << u" alert(\"Réponse incorrecte\");"_s
               << u"}}"_s;
    }

    // The end of the drop handler, the other handlers, and the correction.
    script << QString(32, u'/') + u" FIN TARGET "_s + QString(53, u'/')
           << u"}"_s
           << u"function fnHandleDragEnter()"_s
           << u"{"_s
           << u"  var oData = window.event.dataTransfer;"_s
           << u"  fnCancelDefault();"_s
           << u" oData.dropEffect = \"copy\";"_s
           << u"}"_s
           << u"function fnCancelDefault()"_s
           << u"{"_s
           << u"  var oEvent = window.event;"_s
           << u"  oEvent.returnValue = false;"_s
           << u"}"_s
           << u"vali=0;"_s
           << u"function valider()"_s
           << u"{"_s
           << u"if (vali==0) {"_s;

    // The ten model answers on one line, continued by the next statement.
    QString models;
    for (int i = 1; i <= 10; ++i)
        models += u"rep"_s + QString::number(i) + u"=\""_s + answers[i] + u"\";"_s;
    script << models + u"  var oTarg = window.event.srcElement;"_s
           << u"  var oData = window.event.dataTransfer;"_s
           << u"function rightTrim(sString)"_s
           << u"{"_s
           << u"while (sString.substring(0,1) == ' '){"_s
           << u"sString = sString.substring(1, sString.length);"_s
           << u"}"_s
           << u"while (sString.substring(sString.length-1, sString.length) == ' ')"_s
           << u"{sString = sString.substring(0,sString.length-1);}"_s
           << u"return sString;}"_s;

    for (int i = 1; i <= 10; ++i) {
        const QString n = QString::number(i);
        script << u"document.test."_s + boxId(i) + u".value = rightTrim(document.test."_s + boxId(i) + u".value);"_s
               << u"rep"_s + n + u" = rightTrim(rep"_s + n + u");"_s;
    }

    // One long line: the frames of the ten boxes, then the ten model answers.
    QString correction;
    for (int i = 1; i <= 10; ++i) {
        const QString gap = i == 1 ? u" "_s : u"  "_s;
        correction += u"if (document.test."_s + boxId(i) + u".value"_s + gap + u"== rep"_s + QString::number(i)
            + u") {document.getElementById('"_s + boxId(i) + u"').style.border=\"2px solid #00FF00\";} else {document.getElementById('"_s
            + boxId(i) + u"').style.border=\"2px solid #FF0000\";}"_s;
    }
    for (int i = 1; i <= 10; ++i) {
        const QString gap = (i == 1 || i == 7) ? u" "_s : u"  "_s;
        correction += u" document.getElementById('"_s + modelId(i) + u"').innerHTML"_s + gap + u"= rep"_s
            + QString::number(i) + u';';
    }
    script << correction + u"}"_s
           << u"vali=1;"_s
           << u"}"_s
           << u"</script>"_s
           // The chronometer, then the source text and the head of the
           // table of rows; the first block ends there, without a line end.
           << u"<form name=\"h\"><input type=\"text\" name=\"display\" size=\"20\" value=\"\"><input type=\"button\" name=\"chrono\" value=\"Initialisation du chronomètre\" onclick=\"da()\"></form>"
              "<form name=\"test\"><div id=\"divers01\"><TABLE border><tr>"_s
           << u"<td><SPAN ID=\"o03Source01b\"  ondragstart=\"fnHandleDragStart()\" style=\"background-color: #ffffD7\"><pre><font face=\"palatino linotype\" size=\"2\">"_s
                  + exercise.sourceText
                  + u"</font></pre></span></td>"
                    "</tr></TABLE>"
                    "<TABLE border>  <tr><th> Les (segments de) phrases </th><th> Réponse exacte - Traduction <i>modèle</i></th></tr>"_s;

    // The ten rows: the segment and its box, then the place of its model answer.
    QStringList rows;
    rows.reserve(42);
    for (int i = 1; i <= 10; ++i) {
        // The box carries an id as well as a name, so that the correction can
        // find it, and the drag handlers that check what is dropped on it.
        rows << u"<TR><td><font color=\"black\" face=\"palatino linotype\">"_s
             << exercise.rows[i - 1].segment + u"<br><input type=\"text\" name=\""_s + boxId(i) + u"\" id=\""_s + boxId(i)
                    + u"\" STYLE=\"background:beige; height:30;  width:500; border:solid black 1px;font-family:palatino linotype;\""
                      u" ondragenter=\"fnHandleDragEnter()\" ondragover=\"fnHandleDragEnter()\" ondrop=\"fnHandleDrop()\"> &nbsp;</SPAN>"_s
             << u"</font></td>"_s
             << u"<td><SPAN ID=\""_s + modelId(i)
                    + u"\" STYLE=\"background:beige; height:20;  width:400; border:solid black 1px; font-family:palatino linotype;\"></SPAN></td></tr>"_s;
    }
    // The end of the table and the correction button; the block ends
    // without a line end.
    rows << u"</table><td><input type =\"button\" value=\"Correction\" OnClick=\"valider()\"></td>"_s
         << u"</div>"_s;

    return PuzzlePage{puzzleHeadTemplate(settings) + text::joinLines(script), text::joinLines(rows),
                      puzzleFootTemplate(settings)};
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
