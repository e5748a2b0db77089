#include "core/market/market_modern_page.h"

#include "core/text/lines.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// A value of the exercise on one line, as the classic page holds it.
QString oneLine(const QString &value)
{
    return text::lineBreaksToSpaces(value);
}

bool holdsSomething(const MarketRow &row)
{
    return !row.sentenceStart.trimmed().isEmpty() || !row.frenchTerm.trimmed().isEmpty()
        || !row.sentenceEnd.trimmed().isEmpty() || !row.exactAnswer.trimmed().isEmpty();
}

// The market: the word list and the exact answers, in the word list's order,
// each word once.
QStringList marketWords(const MarketExercise &exercise)
{
    QStringList words;
    words.reserve(exercise.words.size() + 10);
    for (const QString &word : exercise.words)
        words.append(oneLine(word));
    for (const MarketRow &row : exercise.rows) {
        if (holdsSomething(row))
            words.append(oneLine(row.exactAnswer));
    }
    words.removeIf([](const QString &word) { return word.trimmed().isEmpty(); });
    sortMarketWords(&words);
    words.removeDuplicates();
    return words;
}

// Text shown as it is, with its Greek marked: as a whole when it holds Greek
// and no Latin letter, else run by run.
QString shownText(const QString &text, const QString &lang)
{
    return lang.isEmpty() ? modern::markGreek(text) : modern::escapeHtml(text);
}

const QString marketCss = uR"css(
.hint{margin:0 0 1rem}
h2{font-size:1.125rem;margin:1.5rem 0 .5rem}
.words{display:flex;flex-wrap:wrap;gap:.5rem;margin:0;padding:0}
button.word{background:#fff;color:#1f4e8c;padding:.5rem .75rem}
button.word:hover{background:#e6eef8}
button.word[aria-pressed=true]{background:#1f4e8c;color:#fff;box-shadow:0 0 0 3px #b35900}
.rows{margin:0;padding:0 0 0 2rem}
.row{margin:0 0 1.25rem;padding:.5rem 0 0;border-top:1px solid #c9c28a}
.sentence{margin:0 0 .5rem}
.sentence input.gap{display:inline-block;width:12em;max-width:100%;vertical-align:middle}
input.gap[data-greek]{font-family:"Gentium Plus","GFS Didot","Noto Serif","Palatino Linotype",serif}
input.gap.chosen{border-color:#b35900;border-width:3px;background:#fff3e0}
.check{display:flex;flex-wrap:wrap;align-items:center;gap:.5rem 1rem;margin:0}
.outcome{font-weight:bold}
.outcome:empty{display:none}
.score{margin:.25rem 0 0}
.totals{margin:1.5rem 0 0;font-weight:bold}
.totals p{margin:0}
@media print{
.words button.word{display:inline-block!important;min-height:0;min-width:0;padding:0 .25em;border:1px solid #000;background:none;color:#000;box-shadow:none}
.row{break-inside:avoid}
.check,.score,.totals,.hint{display:none}
input.gap,input.gap.chosen{border:0;border-bottom:1px solid #000;background:none}
input.gap::placeholder{color:#000}
}
)css"_s;

// After the shared script, in its scope.
const QString marketScript = uR"js(
(function(){
var data=readExerciseData();
var words=data.words,rows={},numbers=[];
var totalGains=0,totalExpenses=0;
var chosenGap=null,chosenWord=null,touching=false;
function byId(id){return document.getElementById(id);}
function same(a,b){return a.normalize("NFC")===b.normalize("NFC");}
data.rows.forEach(function(r){
rows[r.n]={answer:r.answer,gains:0,expenses:0,validated:false,right:false,field:byId("answer-"+r.n)};
numbers.push(r.n);
});
function report(){
var right=0,validated=0;
numbers.forEach(function(n){if(rows[n].right)right++;if(rows[n].validated)validated++;});
reportResult(numbers.length,right,numbers.length>0&&validated===numbers.length);
}
function forgetChoices(){
if(chosenGap)chosenGap.classList.remove("chosen");
if(chosenWord)chosenWord.setAttribute("aria-pressed","false");
chosenGap=null;chosenWord=null;
}
function place(field,button){
var word=words[Number(button.getAttribute("data-word"))];
forgetChoices();
field.value=word;
announce(field.getAttribute("aria-label")+" : "+word);
}
function chooseGap(field){
forgetChoices();
chosenGap=field;
field.classList.add("chosen");
announce(field.getAttribute("aria-label")+" choisie : choisissez un mot.");
}
function chooseWord(button){
var again=chosenWord===button;
forgetChoices();
if(again){announce("");return;}
chosenWord=button;
button.setAttribute("aria-pressed","true");
announce("Mot choisi : "+words[Number(button.getAttribute("data-word"))]+". Choisissez une réponse.");
}
Array.prototype.forEach.call(document.querySelectorAll("button.word"),function(button){
button.addEventListener("click",function(){
if(chosenGap)place(chosenGap,button);else chooseWord(button);
});
});
numbers.forEach(function(n){
var field=rows[n].field;
field.addEventListener("pointerdown",function(e){touching=e.pointerType==="touch"&&chosenGap!==field;});
field.addEventListener("click",function(){
var touch=touching;touching=false;
if(chosenWord)place(field,chosenWord);
else if(chosenGap!==field)chooseGap(field);
else return;
// A tap chooses the gap without bringing up the phone's keyboard; a second tap types.
if(touch)field.blur();
});
field.addEventListener("keydown",function(e){
if(e.key!=="Enter")return;
e.preventDefault();
if(chosenWord)place(field,chosenWord);else chooseGap(field);
});
});
document.addEventListener("keydown",function(e){if(e.key==="Escape"&&(chosenGap||chosenWord)){forgetChoices();announce("");}});
function validate(n){
var row=rows[n],outcome=byId("outcome-"+n),text;
row.expenses++;totalExpenses++;
row.right=same(row.field.value,row.answer);
if(row.right){row.gains++;totalGains++;text=row.answer;outcome.className="outcome right";}
else{row.field.value="";text="--- Erreur ---";outcome.className="outcome wrong";}
row.validated=true;
outcome.textContent=text;
if(row.right&&row.field.hasAttribute("data-greek"))outcome.lang="grc";else outcome.removeAttribute("lang");
byId("gains-"+n).textContent=row.gains;
byId("expenses-"+n).textContent=row.expenses;
byId("total-gains").textContent=totalGains;
byId("total-expenses").textContent=totalExpenses;
announce("Ligne "+n+" : "+text+". Gains : "+row.gains+", dépenses : "+row.expenses+".");
report();
}
Array.prototype.forEach.call(document.querySelectorAll("button.validate"),function(button){
button.addEventListener("click",function(){validate(Number(button.getAttribute("data-row")));});
});
report();
})();
)js"_s;

} // namespace

QByteArray buildModernMarketPage(const MarketExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options)
{
    const QStringList words = marketWords(exercise);

    modern::PageParts parts;
    parts.heading = u"Exercice : Emporium, le marché des mots"_s;
    parts.css = marketCss;
    parts.script = marketScript;
    parts.chronometer = true;

    QString body;
    body.reserve(8192);
    body += u"<p class=\"hint\">Choisissez un mot puis une réponse, ou une réponse puis un mot ; "
            "vous pouvez aussi écrire dans la réponse.</p>\n"
            "<section aria-labelledby=\"market-heading\"><h2 id=\"market-heading\">Le marché des mots</h2>\n"
            "<div class=\"words\">"_s;
    QJsonArray wordData;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        const QString lang = modern::langAttribute(word);
        body += u"<button type=\"button\" class=\"word\" aria-pressed=\"false\" data-word=\""_s + QString::number(i)
            + u'"' + lang + u'>' + shownText(word, lang) + u"</button>"_s;
        wordData.append(word);
    }
    body += u"</div></section>\n"
            "<section aria-labelledby=\"rows-heading\"><h2 id=\"rows-heading\">Les phrases</h2>\n"
            "<ol class=\"rows\">\n"_s;

    QJsonArray rowData;
    for (int r = 0; r < 10; ++r) {
        const MarketRow &row = exercise.rows[size_t(r)];
        if (!holdsSomething(row))
            continue;
        const QString n = QString::number(r + 1);
        const QString answer = oneLine(row.exactAnswer);
        body += u"<li class=\"row\" value=\""_s + n + u"\"><p class=\"sentence\">"_s
            + modern::markGreek(oneLine(row.sentenceStart)) + u" <input type=\"text\" class=\"gap\" id=\"answer-"_s + n
            + u"\" aria-label=\"Réponse "_s + n + u'"'
            + (modern::langAttribute(answer).isEmpty() ? QString() : u" data-greek"_s);
        const QString term = oneLine(row.frenchTerm);
        if (!term.isEmpty())
            body += u" placeholder=\""_s + modern::escapeHtml(term) + u'"';
        body += u" autocomplete=\"off\" autocapitalize=\"none\" spellcheck=\"false\"> "_s
            + modern::markGreek(oneLine(row.sentenceEnd)) + u"</p>\n<p class=\"check\">"
            "<button type=\"button\" class=\"validate\" data-row=\""_s + n
            + u"\">Valider<span class=\"visually-hidden\"> la ligne "_s + n + u"</span></button>"
            "<span class=\"outcome\" id=\"outcome-"_s + n + u"\"></span></p>\n"
            "<p class=\"score\">Gains : <span id=\"gains-"_s + n + u"\">0</span> · Dépenses : <span id=\"expenses-"_s + n
            + u"\">0</span></p></li>\n"_s;
        rowData.append(QJsonObject{{u"n"_s, r + 1}, {u"answer"_s, answer}});
    }
    body += u"</ol></section>\n"
            "<div class=\"totals\"><p>Total des gains : <span id=\"total-gains\">0</span></p>"
            "<p>Total des dépenses : <span id=\"total-expenses\">0</span></p></div>"_s;

    parts.body = body;
    parts.data = QJsonObject{{u"rows"_s, rowData}, {u"words"_s, wordData}};
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
