#include "core/choice/choice_modern_page.h"

#include "core/text/lines.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

const QString choiceCss = uR"css(
.question{border:2px solid #c9c28a;border-radius:.5rem;background:#fffdf0;margin:0 0 1.25rem;padding:.5rem 1rem 1rem;min-width:0}
.question legend{font-weight:bold;padding:0 .25rem}
.choice{display:flex;align-items:center;gap:.75rem;min-height:2.75rem;padding:.25rem .5rem;margin:.25rem 0;border-radius:.375rem;cursor:pointer}
.choice:hover{background:#f3f0b9}
.choice:has(input:checked){background:#e3ebf7;font-weight:bold}
.choice input{width:1.5rem;height:1.5rem;margin:0;flex:none;accent-color:#1f4e8c}
.validate{margin:.5rem 0 0}
.verdict{margin:.5rem 0 0}
.verdict:empty{display:none}
.score{font-weight:bold;font-size:1.25rem}
@media print{.verdict,.score{display:none!important}.question{background:none;border:1px solid #000;break-inside:avoid}}
)css"_s;

// The script of the choice page, after the shared one.
const QString choiceScript = uR"js(
var data=readExerciseData(),stot=0,total=0,right=0,validated=0,scoreLine=document.getElementById("score");
function validate(q){
if(q.done)return;
var chosen=q.group.querySelector("input[type=radio]:checked");
if(!chosen){q.verdict.textContent="choisissez une solution.";announce("Question "+q.n+" : choisissez une solution.");return;}
q.done=true;
var ok=q.choices[Number(chosen.value)]===q.answer;
total+=5;validated++;
if(ok){stot+=5;right++;}
q.verdict.textContent="";
var word=document.createElement("strong");
word.className=ok?"right":"wrong";
word.textContent=ok?"Bravo":"!Aie!";
q.verdict.appendChild(word);
q.verdict.appendChild(document.createTextNode(" "+(ok?"5/5":"0/5")+" — La réponse exacte : "));
var exact=document.createElement("span");
exact.textContent=q.answer;
if(q.lang)exact.lang=q.lang;
q.verdict.appendChild(exact);
Array.prototype.forEach.call(q.group.querySelectorAll("input[type=radio]"),function(r){r.disabled=true;});
q.button.setAttribute("aria-disabled","true");
scoreLine.textContent=stot+"/"+total;
announce("Question "+q.n+" : "+(ok?"Bravo":"!Aie!")+" "+(ok?"5/5":"0/5")+". Résultat final : "+stot+"/"+total);
reportResult(data.questions.length,right,validated===data.questions.length);
}
data.questions.forEach(function(d){
var q={n:d.question,answer:d.answer,choices:d.choices,lang:d.lang||"",done:false,
group:document.getElementById("question-"+d.question),verdict:document.getElementById("verdict-"+d.question),
button:document.getElementById("validate-"+d.question)};
q.button.addEventListener("click",function(){validate(q);});
});
reportResult(data.questions.length,0,false);
)js"_s;

} // namespace

QByteArray buildModernChoicePage(const ChoiceExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options)
{
    using modern::isBlank;
    using modern::markGreek;

    QString body;
    body.reserve(8192);
    QJsonArray questions;
    for (int i = 1; i <= int(exercise.questions.size()); ++i) {
        const ChoiceQuestion &question = exercise.questions[i - 1];
        // The choices as the page compares them: on one line, otherwise as typed.
        QStringList choices;
        for (const QString *choice : {&question.choice1, &question.choice2, &question.choice3})
            if (!isBlank(*choice))
                choices << text::lineBreaksToSpaces(*choice);
        if (choices.isEmpty())
            continue; // nothing to choose: not a question
        const QString n = QString::number(i);
        const QString answer = text::lineBreaksToSpaces(question.exactAnswer);
        QJsonObject data{{u"question"_s, i}, {u"answer"_s, answer}, {u"choices"_s, QJsonArray::fromStringList(choices)}};
        if (!modern::langAttribute(answer).isEmpty())
            data.insert(u"lang"_s, u"grc"_s);
        questions.append(data);

        const QString legend = isBlank(question.question) ? u"Question "_s + n
                                                          : markGreek(text::lineBreaksToSpaces(question.question));
        body += u"<fieldset class=\"question\" id=\"question-"_s + n + u"\"><legend>"_s + legend + u"</legend>"_s;
        for (int k = 0; k < choices.size(); ++k)
            body += u"<label class=\"choice\"><input type=\"radio\" name=\"choice-"_s + n + u"\" value=\""_s
                + QString::number(k) + u"\"><span>"_s + markGreek(choices[k]) + u"</span></label>"_s;
        body += u"<p class=\"validate\"><button type=\"button\" id=\"validate-"_s + n
            + u"\">Valider<span class=\"visually-hidden\"> la question "_s + n + u"</span></button></p>"_s
            + u"<p class=\"verdict\" id=\"verdict-"_s + n + u"\"></p></fieldset>\n"_s;
    }
    body += u"<p class=\"score\">Résultat final : <span id=\"score\"></span></p>"_s;

    modern::PageParts parts;
    parts.heading = u"Exercices : Choix multiple"_s;
    parts.css = choiceCss;
    parts.body = body;
    parts.data = QJsonObject{{u"questions"_s, questions}};
    parts.script = choiceScript;
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
