#include "core/text/script_markup.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace qv::text {

namespace {

bool isHtmlSpace(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

QChar asciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(char16_t(c.unicode() + 32)) : c;
}

// Names are compared as browsers compare them: ASCII letters in any case,
// nothing else folded (a Kelvin sign is not a "k").
QString asciiLower(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        out += asciiLower(c);
    return out;
}

// The named references that can make up an address or markup; the first four
// (and nbsp) are also read without their semicolon, as browsers do.
struct NamedReference {
    QLatin1StringView name;
    char16_t character;
    bool withoutSemicolon;
};
constexpr NamedReference namedReferences[] = {
    {QLatin1StringView("amp"), u'&', true},     {QLatin1StringView("AMP"), u'&', true},
    {QLatin1StringView("lt"), u'<', true},      {QLatin1StringView("LT"), u'<', true},
    {QLatin1StringView("gt"), u'>', true},      {QLatin1StringView("GT"), u'>', true},
    {QLatin1StringView("quot"), u'"', true},    {QLatin1StringView("QUOT"), u'"', true},
    {QLatin1StringView("nbsp"), u'\u00A0', true},
    {QLatin1StringView("apos"), u'\'', false},  {QLatin1StringView("colon"), u':', false},
    {QLatin1StringView("Tab"), u'\t', false},   {QLatin1StringView("NewLine"), u'\n', false},
    {QLatin1StringView("sol"), u'/', false},    {QLatin1StringView("bsol"), u'\\', false},
    {QLatin1StringView("lpar"), u'(', false},   {QLatin1StringView("rpar"), u')', false},
    {QLatin1StringView("equals"), u'=', false}, {QLatin1StringView("plus"), u'+', false},
    {QLatin1StringView("period"), u'.', false}, {QLatin1StringView("comma"), u',', false},
    {QLatin1StringView("semi"), u';', false},   {QLatin1StringView("excl"), u'!', false},
    {QLatin1StringView("num"), u'#', false},    {QLatin1StringView("percnt"), u'%', false},
    {QLatin1StringView("lowbar"), u'_', false}, {QLatin1StringView("quest"), u'?', false},
    {QLatin1StringView("commat"), u'@', false}, {QLatin1StringView("dollar"), u'$', false},
};

int digitValue(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hex && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (hex && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The event attributes of HTML and SVG: outside a tag, "onload=" is only
// markup when a tag left open before it takes it in, and only these names
// (not "onze = 11") would then run.
const QSet<QString> &eventNames()
{
    static const QSet<QString> names = [] {
        const char *const list[] = {
            "abort", "activate", "afterprint", "afterscriptexecute", "animationcancel", "animationend",
            "animationiteration", "animationstart", "auxclick", "beforeactivate", "beforecopy", "beforecut",
            "beforedeactivate", "beforeinput", "beforematch", "beforepaste", "beforeprint", "beforescriptexecute",
            "beforetoggle", "beforeunload", "begin", "blur", "bounce", "cancel", "canplay", "canplaythrough", "change",
            "click", "close", "command", "contextlost", "contextmenu", "contextrestored", "copy", "cuechange", "cut",
            "dblclick", "deactivate", "drag", "dragend", "dragenter", "dragexit", "dragleave", "dragover", "dragstart",
            "drop", "durationchange", "emptied", "end", "ended", "error", "finish", "focus", "focusin", "focusout",
            "formdata", "fullscreenchange", "fullscreenerror", "gotpointercapture", "hashchange", "input", "invalid",
            "keydown", "keypress", "keyup", "languagechange", "load", "loadeddata", "loadedmetadata", "loadend",
            "loadstart", "lostpointercapture", "message", "messageerror", "mousedown", "mouseenter", "mouseleave",
            "mousemove", "mouseout", "mouseover", "mouseup", "mousewheel", "move", "offline", "online", "pagehide",
            "pagereveal", "pageshow", "pageswap", "paste", "pause", "play", "playing", "pointercancel", "pointerdown",
            "pointerenter", "pointerleave", "pointermove", "pointerout", "pointerover", "pointerrawupdate",
            "pointerup", "popstate", "progress", "propertychange", "ratechange", "readystatechange",
            "rejectionhandled", "repeat", "reset", "resize", "scroll", "scrollend", "search",
            "securitypolicyviolation", "seeked", "seeking", "select", "selectionchange", "selectstart", "show",
            "slotchange", "stalled", "start", "storage", "submit", "suspend", "timeupdate", "toggle", "touchcancel",
            "touchend", "touchmove", "touchstart", "transitioncancel", "transitionend", "transitionrun",
            "transitionstart", "unhandledrejection", "unload", "volumechange", "waiting", "webkitanimationend",
            "webkitanimationiteration", "webkitanimationstart", "webkittransitionend", "wheel", "zoom",
        };
        QSet<QString> set;
        for (const char *name : list)
            set.insert(QStringLiteral("on") + QLatin1StringView(name));
        return set;
    }();
    return names;
}

// What is found, each kind once, in the order met.
class Findings
{
public:
    void add(const QString &kind)
    {
        if (!m_found.contains(kind))
            m_found.append(kind);
    }
    QStringList found() const { return m_found; }

private:
    QStringList m_found;
};

// The documents that a data: address may hold with a script of their own.
constexpr QLatin1StringView documentTypes[] = {
    QLatin1StringView("text/html"), QLatin1StringView("application/xhtml+xml"),
    QLatin1StringView("text/xml"), QLatin1StringView("application/xml"), QLatin1StringView("image/svg+xml"),
};

// Addresses in a decoded value (or text) that run a script. A browser drops
// tabs and line breaks anywhere in an address (and spaces and control
// characters around it, which a search inside the text passes over), and
// reads the scheme in any case; another character inside the scheme makes it
// no scheme at all ("java script:" is a file's name).
void findAddresses(QStringView decoded, bool inPicture, Findings *findings)
{
    QString s;
    s.reserve(decoded.size());
    for (QChar c : decoded) {
        if (c != u'\t' && c != u'\n' && c != u'\r')
            s += asciiLower(c);
    }
    if (s.contains(QLatin1StringView("javascript:")))
        findings->add(QStringLiteral("javascript:"));
    if (s.contains(QLatin1StringView("vbscript:")))
        findings->add(QStringLiteral("vbscript:"));
    // "data: text/html,…": the type may follow spaces. A picture shows an SVG
    // document as an image, without its scripts.
    for (qsizetype at = s.indexOf(QLatin1StringView("data:")); at >= 0; at = s.indexOf(QLatin1StringView("data:"), at + 5)) {
        qsizetype t = at + 5;
        while (t < s.size() && s.at(t) == u' ')
            ++t;
        const QStringView type = QStringView(s).sliced(t);
        for (QLatin1StringView document : documentTypes) {
            if (type.startsWith(document) && !(inPicture && document == QLatin1StringView("image/svg+xml")))
                findings->add(QStringLiteral("data:") + document);
        }
    }
}

void scan(QStringView html, Findings *findings, int depth);

// What one attribute of a start tag runs.
void attribute(const QString &tag, const QString &name, QStringView value, Findings *findings, int depth)
{
    if (name.size() > 2 && name.startsWith(QLatin1StringView("on")))
        findings->add(name + u'=');
    const QString decoded = decodeCharacterReferences(value);
    findAddresses(decoded, tag == u"img" || tag == u"image", findings);
    // A frame's page, written in the attribute: its scripts run with the page's rights.
    if (name == u"srcdoc" && depth < 4)
        scan(decoded, findings, depth + 1);
}

// Reads the start tag at `i` ("<" then an ASCII letter) as a browser does, and
// returns the index after it (the text's end when it is left open).
qsizetype startTag(QStringView html, qsizetype i, Findings *findings, int depth)
{
    const qsizetype n = html.size();
    qsizetype j = i + 1;
    while (j < n && !isHtmlSpace(html.at(j)) && html.at(j) != u'/' && html.at(j) != u'>')
        ++j;
    const QString tag = asciiLower(html.sliced(i + 1, j - i - 1));
    if (tag == u"script")
        findings->add(QStringLiteral("<script>"));
    for (;;) {
        // Before a name: spaces and slashes ("<img/src=x/onerror=…>").
        while (j < n && (isHtmlSpace(html.at(j)) || html.at(j) == u'/'))
            ++j;
        if (j >= n)
            return n;
        if (html.at(j) == u'>')
            return j + 1;
        // The name; its first character may be anything, "=" included.
        const qsizetype nameStart = j++;
        while (j < n && !isHtmlSpace(html.at(j)) && html.at(j) != u'/' && html.at(j) != u'>' && html.at(j) != u'=')
            ++j;
        const QString name = asciiLower(html.sliced(nameStart, j - nameStart));
        while (j < n && isHtmlSpace(html.at(j)))
            ++j;
        if (j >= n || html.at(j) != u'=')
            continue; // an attribute without a value
        ++j;
        while (j < n && isHtmlSpace(html.at(j)))
            ++j;
        QStringView value;
        if (j < n && (html.at(j) == u'"' || html.at(j) == u'\'')) {
            const QChar quote = html.at(j++);
            const qsizetype valueStart = j;
            while (j < n && html.at(j) != quote)
                ++j;
            value = html.sliced(valueStart, j - valueStart);
            if (j < n)
                ++j;
        } else {
            const qsizetype valueStart = j;
            while (j < n && !isHtmlSpace(html.at(j)) && html.at(j) != u'>')
                ++j;
            value = html.sliced(valueStart, j - valueStart);
        }
        attribute(tag, name, value, findings, depth);
    }
}

// Text outside any tag. A tag that another text of the page leaves open
// would read it as attributes: a known event attribute, or an address.
void outsideTags(QStringView text, Findings *findings)
{
    if (text.isEmpty())
        return;
    const qsizetype n = text.size();
    for (qsizetype i = text.indexOf(QLatin1StringView("on"), 0, Qt::CaseInsensitive); i >= 0;
         i = text.indexOf(QLatin1StringView("on"), i + 2, Qt::CaseInsensitive)) {
        if (i > 0 && (isAsciiAlphanumeric(text.at(i - 1)) || text.at(i - 1) == u'_'))
            continue;
        qsizetype j = i + 2;
        while (j < n && isAsciiLetter(text.at(j)))
            ++j;
        qsizetype k = j;
        while (k < n && isHtmlSpace(text.at(k)))
            ++k;
        if (k < n && text.at(k) == u'=') {
            const QString name = asciiLower(text.sliced(i, j - i));
            if (eventNames().contains(name))
                findings->add(name + u'=');
        }
    }
    findAddresses(decodeCharacterReferences(text), false, findings);
}

void scan(QStringView html, Findings *findings, int depth)
{
    const qsizetype n = html.size();
    qsizetype textStart = 0;
    for (qsizetype i = html.indexOf(u'<'); i >= 0 && i < n;) {
        if (i + 1 < n && isAsciiLetter(html.at(i + 1))) {
            outsideTags(html.sliced(textStart, i - textStart), findings);
            textStart = startTag(html, i, findings, depth);
            i = html.indexOf(u'<', textStart);
        } else {
            i = html.indexOf(u'<', i + 1);
        }
    }
    outsideTags(html.sliced(std::min(textStart, n)), findings);
}

} // namespace

QString decodeCharacterReferences(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text.at(i) != u'&') {
            out += text.at(i++);
            continue;
        }
        if (i + 1 < n && text.at(i + 1) == u'#') {
            qsizetype j = i + 2;
            const bool hex = j < n && (text.at(j) == u'x' || text.at(j) == u'X');
            if (hex)
                ++j;
            const qsizetype digits = j;
            char32_t value = 0;
            for (int d; j < n && (d = digitValue(text.at(j), hex)) >= 0; ++j)
                value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(d), 0x110000);
            if (j == digits) {
                out += text.at(i++);
                continue;
            }
            if (j < n && text.at(j) == u';')
                ++j;
            if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                value = 0xFFFD;
            out += QStringView(QChar::fromUcs4(value)); // a U+FEFF too, which QString::fromUcs4 drops
            i = j;
            continue;
        }
        const QStringView rest = text.sliced(i + 1);
        const auto reference = std::find_if(std::begin(namedReferences), std::end(namedReferences), [&](const NamedReference &r) {
            if (!rest.startsWith(r.name))
                return false;
            if (rest.size() > r.name.size() && rest.at(r.name.size()) == u';')
                return true;
            // Without its semicolon, only before what cannot continue a name.
            return r.withoutSemicolon
                && (rest.size() == r.name.size() || (!isAsciiAlphanumeric(rest.at(r.name.size())) && rest.at(r.name.size()) != u'='));
        });
        if (reference == std::end(namedReferences)) {
            out += text.at(i++);
            continue;
        }
        out += QChar(reference->character);
        i += 1 + reference->name.size();
        if (i < n && text.at(i) == u';')
            ++i;
    }
    return out;
}

QStringList scriptsInMarkup(QStringView html)
{
    // Most texts hold nothing a script could be made of.
    if (std::none_of(html.begin(), html.end(), [](QChar c) { return c == u'<' || c == u'=' || c == u':' || c == u'&'; }))
        return {};
    Findings findings;
    scan(html, &findings, 0);
    return findings.found();
}

} // namespace qv::text
