#include "core/path/path_modern_page.h"

#include "core/text/lines.h"

#include <QJsonArray>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The letter of a square as the page checks it: composed (NFC), and none
// for a square of spaces.
QString squareLetter(const QString &cell)
{
    return cell.trimmed().isEmpty() ? QString() : cell.normalized(QString::NormalizationForm_C);
}

bool isAsciiLetter(const QString &text)
{
    return text.size() == 1 && text.at(0).isLetter() && text.at(0).unicode() < 128;
}

QString squareName(int k)
{
    return QChar(u'A' + k / 10) + QString::number(k % 10 + 1);
}

// The clue text on lines, its Greek marked.
QString clueMarkup(const QString &clue)
{
    QStringList lines = text::readLines(clue);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = modern::markGreek(line);
    return lines.join(u"<br>"_s);
}

const QString pathCss = uR"css(
.hint{margin:0 0 1rem}
.letters{display:flex;flex-wrap:wrap;gap:.375rem;margin:0 0 1rem}
.letters button{padding:.25rem .5rem;min-width:2.75rem}
.grid-wrap{margin:0 -1rem}
.grid{border-collapse:collapse;table-layout:fixed;width:100%;max-width:34rem;margin:0 auto}
.grid col.heads{width:1rem}
.grid th{padding:0;font-size:1rem;line-height:1.75rem;text-align:center;font-weight:bold}
.grid td{padding:0;border:0}
.grid input{display:block;width:100%;aspect-ratio:1/1;height:auto;min-height:0;margin:0;padding:0;border:0;border-radius:0;background:#fff;color:#1a1a1a;font:inherit;font-size:clamp(1.125rem,4.5vw,1.5rem);text-align:center;box-shadow:inset 0 0 0 1px #555}
.grid.greek input{font-family:"Gentium Plus","GFS Didot","Noto Serif","Palatino Linotype",serif}
.grid input:focus-visible{outline:3px solid #b35900;outline-offset:-3px}
.grid input.current{background:#fff3e0;box-shadow:inset 0 0 0 3px #b35900}
.grid input.revealed{color:#a3001b;font-style:italic;text-decoration:underline}
.counts{display:flex;flex-wrap:wrap;gap:.25rem 1.5rem;margin:1rem 0 0}
.counts p{margin:0}
#status{white-space:pre-line}
.clues{display:flex;flex-wrap:wrap;gap:0 2rem}
.clues section{flex:1 1 15rem}
.clues h2{font-size:1.125rem;margin:1.5rem 0 .5rem;color:#1f4e8c;text-decoration:underline}
.clues p{margin:0}
@media (min-width:36rem){.grid-wrap{margin:0}}
@media print{
.grid-wrap{margin:0}
.grid{max-width:16cm}
.grid input,.grid input.current{background:none;box-shadow:inset 0 0 0 1px #000}
.counts,.hint{display:none}
.clues h2{color:#000}
}
)css"_s;

// After the shared script, in its scope.
const QString pathScript = uR"js(
(function(){
var data=readExerciseData();
var cells=data.cells,squares=[],revealed=[],current=0,across=true,tries=0,errors=0,finished=false,touching=false;
var total=0;
function byId(id){return document.getElementById(id);}
for(var k=0;k<100;k++){
squares.push(byId("q"+k));revealed.push(false);
if(cells[k]!=="")total++;
}
// The message of a wrong letter shows under the grid, where the student looks.
byId("counts").insertAdjacentElement("afterend",statusLine);
function fits(value,letter){
value=value.normalize("NFC");
return value===letter||value===letter.toLowerCase()||value===letter.toUpperCase();
}
function report(){
var right=0;
for(var k=0;k<100;k++)if(cells[k]!==""&&!revealed[k]&&squares[k].value!==""&&fits(squares[k].value,cells[k]))right++;
reportResult(total,right,finished);
}
function setCurrent(k,focus){
squares[current].classList.remove("current");
squares[current].tabIndex=-1;
current=k;
squares[k].classList.add("current");
squares[k].tabIndex=0;
if(focus){squares[k].focus();squares[k].select();}
}
function next(k){
if(across)return k%10<9?k+1:k;
return k<90?k+10:k;
}
// A letter entered into square k, by the keyboard or a letter button.
function enter(k,letter){
var square=squares[k];
square.value=letter;
square.setAttribute("data-entered",letter);
tries++;
if(fits(letter,cells[k])){
statusLine.textContent="";
setCurrent(next(k),document.activeElement===square);
}else{
errors++;
square.value="";
square.setAttribute("data-entered","");
announce("Ceci n'est pas la bonne lettre !! \n"+tries+" essai(s) / 100\n"+errors+" erreur(s)");
}
byId("tries").textContent=tries;
byId("errors").textContent=errors;
report();
}
function typed(k){
var square=squares[k],before=square.getAttribute("data-entered")||"",value=square.value;
if(value===""){square.setAttribute("data-entered","");report();return;}
// The same event twice (some browsers send input after compositionend) is one letter.
if(value===before)return;
var letter=value;
if(before!==""&&value!==before){
if(value.indexOf(before)===0)letter=value.slice(before.length);
else if(value.slice(-before.length)===before)letter=value.slice(0,value.length-before.length);
}
enter(k,letter.normalize("NFC"));
}
squares.forEach(function(square,k){
square.setAttribute("autocomplete","off");
square.setAttribute("autocapitalize","none");
square.setAttribute("spellcheck","false");
square.addEventListener("focus",function(){setCurrent(k,false);square.select();});
square.addEventListener("pointerdown",function(e){touching=e.pointerType==="touch"&&current!==k;});
square.addEventListener("click",function(){
// A tap chooses the square without bringing up the phone's keyboard; a second tap types.
if(touching){touching=false;square.blur();}
});
// A dead key's accent waits for its letter; a phone keyboard that composes
// whole words gives its letters at once.
square.addEventListener("input",function(e){if(!e.isComposing||/\p{L}/u.test(square.value))typed(k);});
square.addEventListener("compositionend",function(){typed(k);});
square.addEventListener("keydown",function(e){
var to=-1,row=Math.floor(k/10),column=k%10;
if(e.key==="ArrowLeft"&&column>0)to=k-1;
else if(e.key==="ArrowRight"&&column<9)to=k+1;
else if(e.key==="ArrowUp"&&row>0)to=k-10;
else if(e.key==="ArrowDown"&&row<9)to=k+10;
else if(e.key.indexOf("Arrow")!==0)return;
e.preventDefault();
across=e.key==="ArrowLeft"||e.key==="ArrowRight";
if(to>=0)setCurrent(to,true);
});
});
Array.prototype.forEach.call(document.querySelectorAll(".letters button"),function(button){
button.addEventListener("click",function(){enter(current,data.letters[Number(button.getAttribute("data-letter"))]);});
});
byId("verify").addEventListener("click",function(){
var corrected=[],right=0;
for(var k=0;k<100;k++){
var square=squares[k];
if(fits(square.value,cells[k])){if(cells[k]!==""&&!revealed[k])right++;continue;}
square.value=cells[k];
square.setAttribute("data-entered",cells[k]);
revealed[k]=true;
square.classList.add("revealed");
square.setAttribute("aria-describedby","revealed-note");
corrected.push(square.getAttribute("aria-label").slice(5));
}
finished=true;
report();
announce("Vérification : "+right+" lettre(s) juste(s) sur "+total+"."+(corrected.length?"\nCases corrigées : "+corrected.join(", ")+".":""));
});
setCurrent(0,false);
report();
})();
)js"_s;

} // namespace

QStringList modernPathLetters(const PathExercise &exercise)
{
    QStringList letters;
    for (const QString &cell : exercise.cells) {
        const QString letter = squareLetter(cell);
        if (letter.isEmpty())
            continue;
        // The buttons are checked like a typed letter: the square's letter,
        // its lower case or its upper case.
        const QString button = isAsciiLetter(letter) ? letter.toUpper() : letter.toLower();
        if (!letters.contains(button))
            letters.append(button);
    }
    // Accented letters after their base letter, final sigma after sigma.
    const auto key = [](const QString &letter) {
        QString decomposed = letter.normalized(QString::NormalizationForm_D).toLower();
        decomposed.replace(u'ς', u"σ\uffff"_s);
        return std::make_tuple(!isAsciiLetter(letter), decomposed, letter);
    };
    std::sort(letters.begin(), letters.end(), [&](const QString &a, const QString &b) { return key(a) < key(b); });
    return letters;
}

QByteArray buildModernPathPage(const PathExercise &exercise, const DeploymentSettings &settings,
                               const ModernPageOptions &options)
{
    const QStringList letters = modernPathLetters(exercise);
    QJsonArray cellData;
    bool greek = false;
    for (const QString &cell : exercise.cells) {
        const QString letter = squareLetter(cell);
        greek = greek || modern::hasGreek(letter);
        cellData.append(letter);
    }

    modern::PageParts parts;
    parts.heading = u"Exercices : Mots sur sentier"_s;
    parts.css = pathCss;
    parts.script = pathScript;

    QString body;
    body.reserve(12000);
    body += u"<p class=\"hint\">Choisissez une case, puis une lettre, ou écrivez la lettre dans la case ; "
            "les flèches mènent d'une case à l'autre.</p>\n<div class=\"letters\" role=\"group\" aria-label=\"Lettres\">"_s;
    QJsonArray letterData;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        body += u"<button type=\"button\" data-letter=\""_s + QString::number(i) + u'"'
            + modern::langAttribute(letters.at(i)) + u'>' + modern::escapeHtml(letters.at(i)) + u"</button>"_s;
        letterData.append(letters.at(i));
    }
    body += u"</div>\n<div class=\"grid-wrap\"><table class=\"grid"_s + (greek ? u" greek"_s : QString())
        + u"\"><colgroup><col class=\"heads\"><col span=\"10\"></colgroup>\n<thead><tr><td></td>"_s;
    for (int column = 1; column <= 10; ++column)
        body += u"<th scope=\"col\">"_s + QString::number(column) + u"</th>"_s;
    body += u"</tr></thead>\n<tbody>\n"_s;
    for (int row = 0; row < 10; ++row) {
        body += u"<tr><th scope=\"row\">"_s + QChar(u'A' + row) + u"</th>"_s;
        for (int column = 0; column < 10; ++column) {
            const int k = 10 * row + column;
            body += u"<td><input id=\"q"_s + QString::number(k) + u"\" aria-label=\"Case "_s + squareName(k)
                + u"\" tabindex=\"-1\"></td>"_s;
        }
        body += u"</tr>\n"_s;
    }
    body += u"</tbody></table></div>\n"
            "<div class=\"counts\" id=\"counts\"><p>Nbre d'essai(s) <span id=\"tries\">0</span> /100</p>"
            "<p>Nbre d'erreur(s) <span id=\"errors\">0</span></p></div>\n"
            "<p><button type=\"button\" id=\"verify\">Vérification</button>"
            "<span id=\"revealed-note\" hidden>lettre donnée par la vérification</span></p>\n"
            "<div class=\"clues\"><section aria-labelledby=\"across-heading\"><h2 id=\"across-heading\">Horizontalement</h2><p>"_s
        + clueMarkup(exercise.horizontal)
        + u"</p></section>\n<section aria-labelledby=\"down-heading\"><h2 id=\"down-heading\">Verticalement</h2><p>"_s
        + clueMarkup(exercise.vertical) + u"</p></section></div>"_s;

    parts.body = body;
    parts.data = QJsonObject{{u"cells"_s, cellData}, {u"letters"_s, letterData}};
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
