#include "core/modern_page.h"

#include <QJsonDocument>

#include "core/scorm_script.h"

using namespace Qt::StringLiterals;

namespace qv::modern {

namespace {

bool isGreekLetter(char32_t c)
{
    return (c >= 0x0370 && c <= 0x03FF && c != 0x037E && c != 0x0387) || (c >= 0x1F00 && c <= 0x1FFF);
}

bool isCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF);
}

bool isLetterOrDigit(char32_t c)
{
    return QChar::isLetterOrNumber(c);
}

// The style sheet of every modern page. Body text is at least 16 CSS px and
// every control at least 44 by 44 CSS px; nothing is wider than a 320 px screen.
const QString sharedCss = uR"css(
*,*::before,*::after{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;background:#ffffd7;color:#1a1a1a;font:1.125rem/1.5 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans",sans-serif;overflow-wrap:anywhere}
.banner{background:#f3f0b9;text-align:center;padding:.75rem 1rem;border-bottom:1px solid #c9c28a}
.banner p{margin:0}
.product{font-weight:bold;font-size:1.5rem}
.subtitle{font-style:italic}
h1{margin:.25rem 0 0;font-size:1.25rem;color:#8b1a1a}
main{max-width:48rem;margin:0 auto;padding:1rem}
input,select,textarea{font:inherit}
button{font:inherit;font-size:1rem;min-height:2.75rem;min-width:2.75rem;padding:.5rem 1rem;border:2px solid #1f4e8c;border-radius:.5rem;background:#1f4e8c;color:#fff;cursor:pointer;touch-action:manipulation}
button:hover{background:#173b6a}
button[aria-disabled=true]{background:#e8e8e8;color:#333;border-color:#767676;cursor:default}
button.secondary{background:#fff;color:#1f4e8c}
input[type=text]{font:inherit;font-size:1.125rem;min-height:2.75rem;width:100%;padding:.375rem .5rem;border:2px solid #555;border-radius:.375rem;background:#fff;color:#1a1a1a}
/* Greek in fonts with polytonic accents; fields too. */
[lang=grc],input[lang=grc]{font-family:"Gentium Plus","GFS Didot","Noto Serif","Palatino Linotype",serif}
:focus-visible{outline:3px solid #b35900;outline-offset:2px}
.chrono{display:flex;flex-wrap:wrap;align-items:center;justify-content:flex-end;gap:.5rem;margin:0 0 1rem;font-size:1rem}
.chrono [role=timer]{font-variant-numeric:tabular-nums}
.status{min-height:1.5em;margin:1rem 0;font-weight:bold}
.status:empty{margin:0}
.right{color:#14621a}
.wrong{color:#a3001b}
.visually-hidden{position:absolute;width:1px;height:1px;margin:-1px;padding:0;overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap;border:0}
.credits{max-width:48rem;margin:2rem auto 0;padding:1rem;border-top:1px solid #c9c28a;font-size:1rem}
.credits p{margin:0 0 .5rem}
.credits a{color:#004080;display:inline-block;min-height:2.75rem;line-height:2.75rem}
@media print{
body{background:#fff;color:#000;font-size:12pt}
.banner{background:none;border-bottom:1px solid #000}
h1{color:#000}
button,.chrono,.status,.credits,.no-print{display:none!important}
input[type=text]{border:0;border-bottom:1px solid #000;border-radius:0;background:none;min-height:2.5em}
main{max-width:none}
}
)css"_s;

// The script of every modern page; the type's script follows it in the same scope.
const QString sharedScript = uR"js("use strict";
function readExerciseData(){return JSON.parse(document.getElementById("exercise-data").textContent);}
var statusLine=document.getElementById("status");
function announce(text){
// The same message twice is a change too, so that it is said again.
if(statusLine.textContent===text)text+="\u00a0";
statusLine.textContent=text;
}
function trimSpaces(text){return text.replace(/^ +| +$/g,"");}
window.quorvane={total:0,right:0,finished:false};
function reportResult(total,right,finished){
var q=window.quorvane;
if(q.total===total&&q.right===right&&q.finished===finished)return;
window.quorvane={total:total,right:right,finished:finished};
document.dispatchEvent(new CustomEvent("quorvane:result",{detail:{total:total,right:right,finished:finished}}));
}
(function(){
var shown=document.getElementById("chrono-time"),button=document.getElementById("chrono-button");
if(!shown||!button)return;
var timer=null,seconds=0;
function two(v){return(v<10?"0":"")+v;}
function show(){shown.textContent=two(Math.floor(seconds/3600))+":"+two(Math.floor(seconds/60)%60)+":"+two(seconds%60);}
button.addEventListener("click",function(){
if(timer===null){seconds=0;show();timer=setInterval(function(){seconds++;show();},1000);button.textContent="Arrêt du chronomètre";}
else{clearInterval(timer);timer=null;button.textContent="Initialisation du chronomètre";}
});
})();
)js"_s;

QString chronometerMarkup()
{
    return u"<p class=\"chrono\"><span class=\"visually-hidden\">Chronomètre :</span>"
           "<span id=\"chrono-time\" role=\"timer\">00:00:00</span>"
           "<button type=\"button\" id=\"chrono-button\" class=\"secondary\">Initialisation du chronomètre</button></p>"_s;
}

QString creditsMarkup(const DeploymentSettings &settings, int linkCount)
{
    QString links;
    for (int k = 0; k < linkCount && k < int(settings.links.size()); ++k) {
        const SiteLink &link = settings.links[k];
        if (link.target.trimmed().isEmpty() || link.label.trimmed().isEmpty())
            continue;
        if (!links.isEmpty())
            links += u" | "_s;
        links += u"<a href=\""_s + escapeHtml(link.target) + u"\">"_s + markGreek(link.label) + u"</a>"_s;
    }
    QString authors;
    for (const Author &author : settings.authors) {
        if (author.name.trimmed().isEmpty())
            continue;
        if (!authors.isEmpty())
            authors += u" - "_s;
        authors += author.mail.trimmed().isEmpty()
            ? markGreek(author.name)
            : u"<a href=\"mailto:"_s + escapeHtml(author.mail) + u"\">"_s + markGreek(author.name) + u"</a>"_s;
    }
    QString credits = u"<footer class=\"credits\">"_s;
    if (!links.isEmpty())
        credits += u"<p>"_s + links + u"</p>"_s;
    if (!authors.isEmpty())
        credits += u"<p>Analyse, design et réalisation informatiques : "_s + authors + u"</p>"_s;
    credits += u"</footer>"_s;
    return credits;
}

} // namespace

QString escapeHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += u"&amp;"_s; break;
        case u'<': escaped += u"&lt;"_s; break;
        case u'>': escaped += u"&gt;"_s; break;
        case u'"': escaped += u"&quot;"_s; break;
        case u'\'': escaped += u"&#39;"_s; break;
        default: escaped += c;
        }
    }
    return escaped;
}

bool hasGreek(const QString &text)
{
    for (const char32_t c : text.toUcs4())
        if (isGreekLetter(c))
            return true;
    return false;
}

QString markGreek(const QString &text)
{
    const QList<uint> chars = text.toUcs4();
    const qsizetype n = chars.size();
    QString out;
    out.reserve(text.size() + 32);
    const auto piece = [&](qsizetype from, qsizetype to) {
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()) + from, to - from);
    };
    qsizetype i = 0;
    qsizetype plainStart = 0;
    while (i < n) {
        if (!isGreekLetter(chars[i])) {
            ++i;
            continue;
        }
        // A run starts at a Greek letter and ends after the last Greek letter
        // (or its marks) reached without crossing a letter or digit of another script.
        qsizetype end = i;
        for (qsizetype j = i; j < n; ++j) {
            const char32_t c = chars[j];
            if (isGreekLetter(c) || (isCombiningMark(c) && j > i))
                end = j + 1;
            else if (isLetterOrDigit(c) && !isCombiningMark(c))
                break;
        }
        out += escapeHtml(piece(plainStart, i));
        out += u"<span lang=\"grc\">"_s + escapeHtml(piece(i, end)) + u"</span>"_s;
        i = end;
        plainStart = end;
    }
    out += escapeHtml(piece(plainStart, n));
    return out;
}

QString langAttribute(const QString &text)
{
    bool greek = false;
    for (const char32_t c : text.toUcs4()) {
        if (isGreekLetter(c))
            greek = true;
        else if (QChar::isLetter(c) && !isCombiningMark(c))
            return QString();
    }
    return greek ? u" lang=\"grc\""_s : QString();
}

QString dataBlock(const QJsonObject &data)
{
    QString json = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    json.replace(u'<', u"\\u003c"_s);
    return u"<script type=\"application/json\" id=\"exercise-data\">"_s + json + u"</script>"_s;
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QByteArray buildModernPage(const PageParts &parts, const DeploymentSettings &settings, const ModernPageOptions &options)
{
    QString page;
    page.reserve(16384 + parts.body.size() + parts.script.size());
    page += u"<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"_s;
    page += escapeHtml(u"Quorvane – "_s + parts.heading) + u"</title>\n<style>"_s;
    page += sharedCss + parts.css;
    page += u"</style>\n</head>\n<body>\n<header class=\"banner\"><p class=\"product\">Quorvane</p>"_s;
    if (!settings.subtitle.trimmed().isEmpty())
        page += u"<p class=\"subtitle\">"_s + markGreek(settings.subtitle) + u"</p>"_s;
    page += u"<h1>"_s + escapeHtml(parts.heading) + u"</h1></header>\n<main>\n"_s;
    if (parts.chronometer)
        page += chronometerMarkup() + u'\n';
    page += parts.body;
    page += u"\n<p id=\"status\" class=\"status\" role=\"status\"></p>\n</main>\n"_s;
    page += creditsMarkup(settings, parts.linkCount) + u'\n';
    page += dataBlock(parts.data) + u"\n<script>\n"_s;
    page += sharedScript + parts.script;
    if (options.scorm)
        page += u'\n' + scormScript();
    page += u"\n</script>\n</body>\n</html>\n"_s;
    return page.toUtf8();
}

} // namespace qv::modern
