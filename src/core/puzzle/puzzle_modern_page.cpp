#include "core/puzzle/puzzle_modern_page.h"

#include "core/text/lines.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

const QString puzzleCss = uR"css(
.hint{font-size:1rem;margin:0 0 .75rem}
.source{white-space:pre-wrap;background:#fff;border:2px solid #8a7f3a;border-radius:.5rem;padding:.75rem;margin:0 0 1.5rem;font-size:1.25rem;line-height:1.7;cursor:text;-webkit-user-select:text;user-select:text}
.rows{list-style:none;margin:0;padding:0}
.row{margin:0 0 1.25rem;padding:0 0 1rem;border-bottom:1px solid #d8d2a0}
.segment{margin:0 0 .5rem}
.row label{display:block;font-weight:bold;font-size:1rem;margin:0 0 .25rem}
.answer-line{display:flex;flex-wrap:wrap;gap:.5rem}
.answer-line input{flex:1 1 14rem;min-width:0}
.answer-line button{flex:0 1 auto}
.feedback{margin:.25rem 0 0;font-weight:bold}
.feedback:empty{display:none}
.model{margin:.25rem 0 0}
input.right{border-color:#14621a;border-width:3px}
input.wrong{border-color:#a3001b;border-width:3px}
@media print{.hint,.feedback{display:none!important}.source{border:1px solid #000}}
)css"_s;

// The script of the puzzle page, after the shared one.
const QString puzzleScript = uR"js(
var data=readExerciseData(),source=document.getElementById("source"),lastPiece="",corrected=false;
var rows=data.rows.map(function(r){return{n:r.row,answer:r.answer,input:document.getElementById("answer-"+r.row),
feedback:document.getElementById("feedback-"+r.row),model:document.getElementById("model-"+r.row)};});
function countRight(){var k=0;rows.forEach(function(r){if(trimSpaces(r.input.value)===r.answer)k++;});return k;}
reportResult(rows.length,countRight(),false);
function inSource(node){return node!==null&&source.contains(node);}
// The piece last selected in the source text: tapping or clicking a button
// elsewhere may clear the selection, the piece is kept. A selection that
// reaches out of the source text is no piece of it.
function keepPiece(){
var s=getSelection();
if(!s.rangeCount)return;
var anchor=inSource(s.anchorNode),focus=inSource(s.focusNode);
if(anchor&&focus)lastPiece=s.toString();
else if(anchor||focus)lastPiece="";
}
document.addEventListener("selectionchange",keepPiece);
source.addEventListener("dragstart",function(e){if(e.dataTransfer)e.dataTransfer.effectAllowed="copy";});
function say(r,text,wrong){r.feedback.textContent=text;r.feedback.className="feedback"+(wrong?" wrong":"");}
function place(r,piece){
piece=trimSpaces(piece);
if(piece===""){say(r,"Sélectionnez d'abord un morceau du texte source.",true);announce(r.feedback.textContent);return;}
if(piece!==r.answer){say(r,"Réponse incorrecte",true);announce("Réponse "+r.n+" : Réponse incorrecte");return;}
r.input.value=piece;say(r,"",false);
announce("Réponse "+r.n+" : "+piece);
if(!corrected)reportResult(rows.length,countRight(),false);
}
rows.forEach(function(r){
var button=document.getElementById("place-"+r.n);
button.addEventListener("mousedown",function(e){e.preventDefault();});
button.addEventListener("click",function(){keepPiece();place(r,lastPiece);});
function allow(e){e.preventDefault();if(e.dataTransfer)e.dataTransfer.dropEffect="copy";}
r.input.addEventListener("dragenter",allow);
r.input.addEventListener("dragover",allow);
r.input.addEventListener("drop",function(e){
e.preventDefault();
var t=e.dataTransfer;
place(r,t?(t.getData("text/plain")||t.getData("text")):"");
});
});
// The keyboard in the source text: arrows move an invisible caret, with
// Shift they extend the selection; Ctrl (Alt on a Mac) goes by words; up and
// down go by lines; Home and End go to the ends of the line, with Ctrl to the
// ends of the text.
var caret={anchor:0,focus:0};
function textOffset(node,offset){var range=document.createRange();range.setStart(source,0);range.setEnd(node,offset);return range.toString().length;}
function domPoint(offset){
var walker=document.createTreeWalker(source,NodeFilter.SHOW_TEXT),node,last=null;
while((node=walker.nextNode())){if(offset<=node.length)return[node,offset];offset-=node.length;last=node;}
return last?[last,last.length]:[source,0];
}
function isMark(c){return/[\u0300-\u036f\u1dc0-\u1dff]/.test(c||"");}
source.addEventListener("keydown",function(e){
var move={ArrowLeft:-1,ArrowRight:1,ArrowUp:-3,ArrowDown:3,Home:-2,End:2}[e.key];
if(move===undefined||e.metaKey)return;
var s=getSelection(),text=source.textContent,length=text.length;
if(s.rangeCount&&inSource(s.anchorNode)&&inSource(s.focusNode)){
caret.anchor=textOffset(s.anchorNode,s.anchorOffset);caret.focus=textOffset(s.focusNode,s.focusOffset);}
var f=caret.focus,lineStart=text.lastIndexOf("\n",f-1)+1,lineEnd=text.indexOf("\n",f);
if(lineEnd<0)lineEnd=length;
if(move===-2)f=e.ctrlKey?0:lineStart;
else if(move===2)f=e.ctrlKey?length:lineEnd;
else if(move===3){
if(lineEnd===length)f=length;
else{var next=lineEnd+1,nextEnd=text.indexOf("\n",next);f=Math.min(next+f-lineStart,nextEnd<0?length:nextEnd);}
}else if(move===-3){
if(lineStart===0)f=0;
else{var previous=text.lastIndexOf("\n",lineStart-2)+1;f=Math.min(previous+f-lineStart,lineStart-1);}
}else if(e.ctrlKey||e.altKey){
if(move>0){while(f<length&&/\s/.test(text[f]))f++;while(f<length&&!/\s/.test(text[f]))f++;}
else{while(f>0&&/\s/.test(text[f-1]))f--;while(f>0&&!/\s/.test(text[f-1]))f--;}
}else{
f=Math.min(length,Math.max(0,f+move));
while(f>0&&f<length&&isMark(text[f]))f+=move;
}
caret.focus=f;
if(!e.shiftKey)caret.anchor=f;
var a=domPoint(caret.anchor),b=domPoint(caret.focus);
s.setBaseAndExtent(a[0],a[1],b[0],b[1]);
// At once: the selection's change event comes later, maybe after the focus has left.
keepPiece();
e.preventDefault();
});
var correction=document.getElementById("correction");
correction.addEventListener("click",function(){
if(corrected)return;
corrected=true;
var right=0;
rows.forEach(function(r){
var value=trimSpaces(r.input.value),ok=value===r.answer;
r.input.value=value;
if(ok)right++;
r.input.classList.add(ok?"right":"wrong");
say(r,ok?"Juste":"Faux",!ok);
if(ok)r.feedback.className="feedback right";
r.model.hidden=false;
});
correction.setAttribute("aria-disabled","true");
announce("Correction : "+right+(right>1?" réponses justes":" réponse juste")+" sur "+rows.length+".");
reportResult(rows.length,right,true);
});
)js"_s;

} // namespace

QByteArray buildModernPuzzlePage(const PuzzleExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options)
{
    using modern::langAttribute;
    using modern::isBlank;
    using modern::markGreek;

    QString body;
    body.reserve(4096 + 2 * exercise.sourceText.size());
    body += u"<p class=\"hint\">Sélectionnez un morceau du texte source (à la souris, au doigt, ou au clavier avec "
            "Maj et les flèches), puis faites-le glisser dans sa réponse, ou appuyez sur « Placer la sélection », "
            "ou tapez-le.</p>\n"_s;
    // The source text keeps its line breaks; a line break is one character,
    // as the browser gives it in a selection.
    QString source = exercise.sourceText;
    source.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    body += u"<div id=\"source\" class=\"source\" role=\"region\" aria-label=\"Texte source\" tabindex=\"0\">"_s
        + markGreek(source) + u"</div>\n<ul class=\"rows\">\n"_s;

    QJsonArray rows;
    for (int i = 1; i <= int(exercise.rows.size()); ++i) {
        const PuzzleRow &row = exercise.rows[i - 1];
        if (isBlank(row.segment) && isBlank(row.answer))
            continue;
        const QString n = QString::number(i);
        const QString answer = text::trimSpaces(text::lineBreaksToSpaces(row.answer));
        rows.append(QJsonObject{{u"row"_s, i}, {u"answer"_s, answer}});

        body += u"<li class=\"row\">"_s;
        QString describedBy = u"feedback-"_s + n;
        if (!isBlank(row.segment)) {
            body += u"<p class=\"segment\" id=\"segment-"_s + n + u"\">"_s
                + markGreek(text::lineBreaksToSpaces(row.segment)) + u"</p>"_s;
            describedBy = u"segment-"_s + n + u' ' + describedBy;
        }
        body += u"<label for=\"answer-"_s + n + u"\">Réponse "_s + n + u"</label><div class=\"answer-line\">"_s
            + u"<input type=\"text\" id=\"answer-"_s + n + u"\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\""_s
            + langAttribute(answer) + u" aria-describedby=\""_s + describedBy + u"\">"_s
            + u"<button type=\"button\" id=\"place-"_s + n + u"\">Placer la sélection<span class=\"visually-hidden\"> dans la réponse "_s
            + n + u"</span></button></div>"_s
            + u"<p class=\"feedback\" id=\"feedback-"_s + n + u"\"></p>"_s
            + u"<p class=\"model\" id=\"model-"_s + n + u"\" hidden>Réponse exacte : "_s + markGreek(answer) + u"</p>"_s
            + u"</li>\n"_s;
    }
    body += u"</ul>\n<p><button type=\"button\" id=\"correction\">Correction</button></p>"_s;

    modern::PageParts parts;
    parts.heading = u"Exercice : Le Puzzle"_s;
    parts.css = puzzleCss;
    parts.body = body;
    parts.data = QJsonObject{{u"rows"_s, rows}};
    parts.script = puzzleScript;
    parts.chronometer = true;
    parts.linkCount = 6;
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
