/*
 * Checks that HTML from the teacher's markup holds only allowed tags, escapes and characters, and
 * gives back the text it shows; also pulls the JSON data block out of a modern page.
 * shownTextOfMarkup walks the string, handing each "<" to readTag, which shares with it a stack of
 * open elements. Each "&" is matched against the escapes table, and every other character must
 * pass text::isHtmlTextCharacter. The first failure stops the walk.
 */
#include "support/html_fragment.h"

#include "core/text/character_references.h"

#include <QJsonDocument>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace qv::test {

namespace {

// The elements opened by bare name; the Greek span is handled apart because it carries an
// attribute.
const QStringList &elements()
{
    static const QStringList list = {
        QStringLiteral("b"),   QStringLiteral("i"),   QStringLiteral("u"),   QStringLiteral("em"),
        QStringLiteral("strong"), QStringLiteral("sup"), QStringLiteral("sub"),
    };
    return list;
}

// Each accepted escape with the character it shows.
const QList<std::pair<QString, QChar>> &escapes()
{
    static const QList<std::pair<QString, QChar>> list = {
        {QStringLiteral("&amp;"), u'&'}, {QStringLiteral("&lt;"), u'<'},  {QStringLiteral("&gt;"), u'>'},
        {QStringLiteral("&quot;"), u'"'}, {QStringLiteral("&#39;"), u'\''},
    };
    return list;
}

// Reads the tag at html[i] (a "<"): the text it shows (a <br>), and the
// elements it opens or closes. Returns the index after it, or -1 with *why.
qsizetype readTag(const QString &html, qsizetype i, QChar br, std::vector<QString> *open, QString *shown, QString *why)
{
    const qsizetype end = html.indexOf(u'>', i);
    if (end < 0) {
        *why = QStringLiteral("unterminated tag");
        return -1;
    }
    // The tag is the exact text between "<" and ">", so "<b >" or "<BR>" is refused as unexpected.
    const QString tag = html.sliced(i + 1, end - i - 1);
    if (tag == u"br") {
        *shown += br;
    } else if (tag.startsWith(u'/')) {
        // A closing tag must name the top of the stack: in "<b><i></b>", the "</b>" fails because
        // "i" is on top.
        if (open->empty() || open->back() != tag.sliced(1)) {
            *why = QStringLiteral("badly nested <%1>").arg(tag);
            return -1;
        }
        open->pop_back();
    } else if (tag == u"span lang=\"grc\"") {
        // The Greek span is pushed as "span" so that "</span>" closes it; another Greek span fails
        // while one is open at any depth.
        if (std::find(open->begin(), open->end(), QStringLiteral("span")) != open->end()) {
            *why = QStringLiteral("a Greek span inside another");
            return -1;
        }
        open->push_back(QStringLiteral("span"));
    } else if (elements().contains(tag)) {
        open->push_back(tag);
    } else {
        *why = QStringLiteral("unexpected tag <%1>").arg(tag);
        return -1;
    }
    return end + 1;
}

} // namespace

bool shownTextOfMarkup(const QString &html, QChar br, QString *shownText, QString *why)
{
    // Appends the position and up to 60 characters starting 20 before it: a failure at 5 shows
    // html from index 0.
    const auto fail = [&](qsizetype at) {
        *why += QStringLiteral(" at %1: ").arg(at) + html.mid(std::max<qsizetype>(0, at - 20), 60);
        return false;
    };
    QString shown;
    std::vector<QString> open;
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html.at(i);
        if (c == u'<') {
            const qsizetype next = readTag(html, i, br, &open, &shown, why);
            if (next < 0)
                return fail(i);
            i = next;
            continue;
        }
        if (c == u'&') {
            // Escapes are matched as prefixes of the rest: "&amp;x" matches "&amp;", and i moves
            // on by 5.
            const auto escape = std::find_if(escapes().begin(), escapes().end(), [&](const auto &e) {
                return QStringView(html).sliced(i).startsWith(e.first);
            });
            if (escape == escapes().end()) {
                *why = QStringLiteral("unexpected reference");
                return fail(i);
            }
            shown += escape->second;
            i += escape->first.size();
            continue;
        }
        char32_t code = c.unicode();
        qsizetype length = 1;
        // A surrogate pair is checked as one code point and copied whole; a lone surrogate is
        // checked by its own value.
        if (c.isHighSurrogate() && i + 1 < html.size() && html.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, html.at(i + 1));
            length = 2;
        }
        if (c == u'>' || c == u'\r' || !text::isHtmlTextCharacter(code)) {
            *why = QStringLiteral("raw character U+%1").arg(uint(code), 4, 16, QChar(u'0'));
            return fail(i);
        }
        shown += html.sliced(i, length);
        i += length;
    }
    // An element still open fails at html.size(), and the reason names the innermost one.
    if (!open.empty()) {
        *why = QStringLiteral("<%1> left open").arg(open.back());
        return fail(html.size());
    }
    *shownText = shown;
    return true;
}

QJsonObject pageData(const QString &page)
{
    const QString open = QStringLiteral("<script type=\"application/json\" id=\"exercise-data\">");
    // Only the first such block counts, ending at the next "</script>". A missing opening tag, a
    // missing closing tag, or JSON that is not an object gives an empty object.
    const qsizetype from = page.indexOf(open);
    if (from < 0)
        return {};
    const qsizetype start = from + open.size();
    const qsizetype end = page.indexOf(QStringLiteral("</script>"), start);
    if (end < 0)
        return {};
    return QJsonDocument::fromJson(page.sliced(start, end - start).toUtf8()).object();
}

} // namespace qv::test
