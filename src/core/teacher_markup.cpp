#include "core/teacher_markup.h"

#include "core/modern_page.h"
#include "core/text/character_references.h"

#include <QJsonArray>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace qv::modern {

namespace {

enum class Element { B, I, U, Em, Strong, Sup, Sub, Br };

constexpr QLatin1StringView elementNames[] = {
    QLatin1StringView("b"),   QLatin1StringView("i"),   QLatin1StringView("u"),   QLatin1StringView("em"),
    QLatin1StringView("strong"), QLatin1StringView("sup"), QLatin1StringView("sub"), QLatin1StringView("br"),
};

QLatin1StringView nameOf(Element e)
{
    return elementNames[int(e)];
}

// More open elements than any emphasis needs; the cap keeps the work of
// closing and reopening them bounded by a constant for each tag.
constexpr size_t maxOpenElements = 16;

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

struct Tag {
    Element element;
    bool closing;
    qsizetype length;
};

// The allowed tag that starts at text[at] (a "<"), if it is one: "<" or "</",
// a name of the set in any case, spaces, "/" for a br alone, then ">".
std::optional<Tag> readTag(QStringView text, qsizetype at)
{
    const qsizetype n = text.size();
    qsizetype j = at + 1;
    const bool closing = j < n && text.at(j) == u'/';
    if (closing)
        ++j;
    const qsizetype nameStart = j;
    while (j < n && j - nameStart <= 6 && isAsciiAlphanumeric(text.at(j)))
        ++j;
    const QStringView name = text.sliced(nameStart, j - nameStart);
    std::optional<Element> element;
    for (int e = 0; e < int(std::size(elementNames)); ++e) {
        if (name.compare(elementNames[e], Qt::CaseInsensitive) == 0)
            element = Element(e);
    }
    if (!element)
        return std::nullopt;
    while (j < n && isHtmlSpace(text.at(j)))
        ++j;
    if (!closing && *element == Element::Br && j < n && text.at(j) == u'/')
        ++j;
    if (j >= n || text.at(j) != u'>')
        return std::nullopt;
    return Tag{*element, closing, j + 1 - at};
}

bool isLineBreak(char16_t u)
{
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// Whether text[i] may go into the page as it is, with the escaping of
// markGreek: most characters, checked at once.
bool isPlain(char16_t u)
{
    if (u >= 0x20 && u < 0x7F)
        return u != u'<' && u != u'&';
    if (u >= 0xA0 && u < 0xD800)
        return u != 0x2028 && u != 0x2029;
    return u >= 0xE000 && u < 0xFDD0;
}

// Reads the teacher's text and tells `sink` what it holds, in order:
// text(QStringView) for text to show (escaping is the sink's), open(Element)
// and close(Element) for the allowed tags (a br comes as open), and
// lineBreak() for each of the text's own line breaks.
template <typename Sink>
void readMarkup(QStringView text, Sink &sink)
{
    const qsizetype n = text.size();
    qsizetype run = 0; // start of the text not yet given to the sink
    const auto flushTo = [&](qsizetype end) {
        if (end > run)
            sink.text(text.sliced(run, end - run));
    };
    const QString replacement(QChar(0xFFFD));
    QString referenced;
    for (qsizetype i = 0; i < n;) {
        const char16_t u = text.at(i).unicode();
        if (isPlain(u) || u == u'\t' || u == u'\f') {
            ++i;
            continue;
        }
        qsizetype length = 1;
        if (u == u'<') {
            const std::optional<Tag> tag = readTag(text, i);
            if (!tag) {
                ++i; // shown as text
                continue;
            }
            flushTo(i);
            if (tag->closing && tag->element != Element::Br)
                sink.close(tag->element);
            else
                sink.open(tag->element);
            length = tag->length;
        } else if (u == u'&') {
            length = text::readCharacterReference(text, i, &referenced);
            if (length == 0) {
                ++i; // shown as text
                continue;
            }
            flushTo(i);
            sink.text(referenced);
        } else if (isLineBreak(u)) {
            flushTo(i);
            if (u == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                length = 2;
            sink.lineBreak();
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())
                   && text::isHtmlTextCharacter(QChar::surrogateToUcs4(u, text.at(i + 1).unicode()))) {
            i += 2; // a character beyond the BMP
            continue;
        } else if (text::isHtmlTextCharacter(u)) {
            ++i;
            continue;
        } else {
            // A control character, a noncharacter, half of a surrogate pair
            // (or a pair that makes a noncharacter).
            flushTo(i);
            sink.text(replacement);
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode()))
                length = 2;
        }
        i += length;
        run = i;
    }
    flushTo(n);
}

// Builds the HTML: text gathered and escaped with its Greek marked at each
// tag, the open elements kept on a stack.
class HtmlSink
{
public:
    explicit HtmlSink(LineBreaks lineBreaks, qsizetype size) : m_lineBreaks(lineBreaks)
    {
        m_out.reserve(size + size / 8 + 16);
    }

    void text(QStringView s) { m_pending += s; }

    void open(Element e)
    {
        if (e == Element::Br) {
            br();
            return;
        }
        if (m_open.size() >= maxOpenElements)
            return;
        flush();
        m_out += u'<' + nameOf(e) + u'>';
        m_open.push_back(e);
    }

    void close(Element e)
    {
        size_t k = m_open.size();
        while (k > 0 && m_open[k - 1] != e)
            --k;
        if (k == 0)
            return; // no such element open: dropped
        flush();
        --k;
        for (size_t j = m_open.size(); j > k; --j)
            m_out += u"</"_s + nameOf(m_open[j - 1]) + u'>';
        for (size_t j = k + 1; j < m_open.size(); ++j)
            m_out += u'<' + nameOf(m_open[j]) + u'>';
        m_open.erase(m_open.begin() + qsizetype(k));
    }

    void lineBreak()
    {
        if (m_lineBreaks == LineBreaks::AsBreaks)
            br();
        else
            m_pending += u' ';
    }

    QString finish()
    {
        flush();
        while (!m_open.empty()) {
            m_out += u"</"_s + nameOf(m_open.back()) + u'>';
            m_open.pop_back();
        }
        return std::move(m_out);
    }

private:
    void br()
    {
        flush();
        m_out += u"<br>"_s;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // markGreek reads its text as UTF-32, where a U+FEFF at the start of
        // a piece is taken for a byte-order mark and lost: it is put in here.
        qsizetype from = 0;
        for (qsizetype at; (at = m_pending.indexOf(QChar(0xFEFF), from)) >= 0; from = at + 1)
            m_out += markGreek(m_pending.sliced(from, at - from)) + QChar(0xFEFF);
        m_out += markGreek(m_pending.sliced(from));
        m_pending.clear();
    }

    LineBreaks m_lineBreaks;
    QString m_out;
    QString m_pending;
    std::vector<Element> m_open;
};

class TextSink
{
public:
    explicit TextSink(LineBreaks lineBreaks, qsizetype size) : m_lineBreaks(lineBreaks) { m_out.reserve(size); }
    void text(QStringView s) { m_out += s; }
    void open(Element e)
    {
        if (e == Element::Br)
            lineBreak();
    }
    void close(Element) {}
    void lineBreak() { m_out += m_lineBreaks == LineBreaks::AsBreaks ? u'\n' : u' '; }
    QString finish() { return std::move(m_out); }

private:
    LineBreaks m_lineBreaks;
    QString m_out;
};

} // namespace

QString frenchSpacing(const QString &text)
{
    constexpr char16_t NoBreakSpace = 0x00A0;
    QString spaced = text;
    for (qsizetype i = 0; i < spaced.size(); ++i) {
        if (spaced.at(i) != u' ')
            continue;
        const bool beforeSign = i + 1 < spaced.size() && QStringView(u":;!?\u00BB").contains(spaced.at(i + 1));
        const bool afterQuote = i > 0 && spaced.at(i - 1) == u'\u00AB';
        if (beforeSign || afterQuote)
            spaced[i] = QChar(NoBreakSpace);
    }
    return spaced;
}

QString teacherMarkup(const QString &text, LineBreaks lineBreaks)
{
    const QString spaced = frenchSpacing(text);
    HtmlSink sink(lineBreaks, spaced.size());
    readMarkup(spaced, sink);
    return sink.finish();
}

QString teacherMarkupText(const QString &text, LineBreaks lineBreaks)
{
    const QString spaced = frenchSpacing(text);
    TextSink sink(lineBreaks, spaced.size());
    readMarkup(spaced, sink);
    return sink.finish();
}

QJsonValue markupRuns(const QString &html)
{
    // The HTML is the program's own (teacherMarkup, markGreek): elements
    // well nested, "<" only in tags, "&" only in the five references of
    // escapeHtml. Anything else is kept as text.
    std::vector<QJsonArray> open(1);
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            open.back().append(pending);
            pending.clear();
        }
    };
    static const QLatin1StringView references[][2] = {
        {QLatin1StringView("&amp;"), QLatin1StringView("&")},  {QLatin1StringView("&lt;"), QLatin1StringView("<")},
        {QLatin1StringView("&gt;"), QLatin1StringView(">")},   {QLatin1StringView("&quot;"), QLatin1StringView("\"")},
        {QLatin1StringView("&#39;"), QLatin1StringView("'")},
    };
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = html.at(i);
        if (c == u'&') {
            bool known = false;
            for (const auto &reference : references) {
                if (QStringView(html).sliced(i).startsWith(reference[0])) {
                    pending += reference[1];
                    i += reference[0].size();
                    known = true;
                    break;
                }
            }
            if (!known) {
                pending += c;
                ++i;
            }
            continue;
        }
        const qsizetype end = c == u'<' ? html.indexOf(u'>', i) : -1;
        if (end < 0) {
            pending += c;
            ++i;
            continue;
        }
        const QStringView tag = QStringView(html).sliced(i + 1, end - i - 1);
        i = end + 1;
        flush();
        if (tag.startsWith(u'/')) {
            if (open.size() > 1) {
                const QJsonArray done = open.back();
                open.pop_back();
                open.back().append(done);
            }
        } else if (tag == u"br") {
            open.back().append(QJsonArray{u"br"_s});
        } else if (tag == u"span lang=\"grc\"") {
            open.push_back(QJsonArray{u"grc"_s});
        } else {
            open.push_back(QJsonArray{tag.toString()});
        }
    }
    flush();
    while (open.size() > 1) {
        const QJsonArray done = open.back();
        open.pop_back();
        open.back().append(done);
    }
    const QJsonArray &top = open.front();
    if (top.isEmpty())
        return QString();
    if (top.size() == 1 && top.first().isString())
        return top.first();
    return top;
}

QJsonValue teacherMarkupRuns(const QString &text, LineBreaks lineBreaks)
{
    return markupRuns(teacherMarkup(text, lineBreaks));
}

QJsonValue greekRuns(const QString &text)
{
    return markupRuns(markGreek(text));
}

} // namespace qv::modern
