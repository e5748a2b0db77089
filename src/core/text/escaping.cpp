#include "core/text/escaping.h"

#include "core/text/encoding.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace qv::text {

QString windows1252CharacterReferences(const QString &text)
{
    const QString outside = charactersOutsideWindows1252(text);
    if (outside.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (char32_t codePoint : text.toUcs4()) {
        // Not QString::fromUcs4, which drops a U+FEFF it takes for a byte-order mark.
        const QString one = QStringView(QChar::fromUcs4(codePoint)).toString();
        if (outside.contains(one))
            out += QStringLiteral("&#%1;").arg(quint32(codePoint));
        else
            out += one;
    }
    return out;
}

namespace {

// The character that the character reference at `at` in `text` stands for in
// an attribute value, as the browser reads it, and the reference's length;
// a length of 0 when there is no reference there. Only the references that
// can stand for an apostrophe, a backslash or a line break are looked for:
// numeric ones (decimal or hexadecimal, any number of digits, the semicolon
// optional) and "&apos;", "&bsol;", "&NewLine;".
struct Reference {
    char32_t character = 0;
    qsizetype length = 0;
};

Reference referenceAt(QStringView text, qsizetype at)
{
    QStringView rest = text.sliced(at + 1);
    if (!rest.startsWith(u'#')) {
        static const std::pair<QStringView, char32_t> named[] = {
            {u"apos;", U'\''}, {u"bsol;", U'\\'}, {u"NewLine;", U'\n'}};
        for (const auto &[name, character] : named) {
            if (rest.startsWith(name))
                return {character, 1 + name.size()};
        }
        return {};
    }
    const bool hexadecimal = rest.size() > 1 && (rest.at(1) == u'x' || rest.at(1) == u'X');
    qsizetype i = hexadecimal ? 2 : 1;
    const qsizetype digits = i;
    quint32 value = 0;
    for (; i < rest.size(); ++i) {
        const char16_t c = rest.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hexadecimal && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hexadecimal && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        // Beyond the last character the value only says "not a character".
        value = std::min<quint32>(value * (hexadecimal ? 16 : 10) + quint32(digit), 0x110000);
    }
    if (i == digits)
        return {}; // "&#" or "&#x" without a digit
    if (i < rest.size() && rest.at(i) == u';')
        ++i;
    return {char32_t(value), 1 + i};
}

} // namespace

QString scriptStringInAttribute(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\'')
            out += QLatin1String("\\'");
        else if (c == u'"')
            out += QLatin1String("&quot;");
        else if (c == u'&') {
            const Reference reference = referenceAt(text, i);
            if (reference.character == U'\'' || reference.character == U'\\') {
                out += u'\\';
                out += QStringView(text).sliced(i, reference.length);
                i += reference.length - 1;
            } else if (reference.character == U'\n' || reference.character == U'\r') {
                out += reference.character == U'\n' ? QLatin1String("\\n") : QLatin1String("\\r");
                i += reference.length - 1;
            } else {
                out += c;
            }
        } else
            out += c;
    }
    return windows1252CharacterReferences(out);
}

QString attributeValue(const QString &text)
{
    // One pass: QString::replace with a longer text moves the rest of the
    // string again and again, which a long value full of quotes makes slow.
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == u'"')
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return windows1252CharacterReferences(out);
}

QString scriptStringInScript(const QString &text)
{
    const QString outside = charactersOutsideWindows1252(text);
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'"')
            out += QLatin1String("\\\"");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (!outside.isEmpty() && (c.isSurrogate() || outside.contains(c)))
            out += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return scriptElementText(out);
}

QString scriptElementText(const QString &text)
{
    if (!text.contains(u'<'))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i) == u'<' && i + 1 < text.size()) {
            if (text.at(i + 1) == u'/')
                out += u'\\';
            else if (QStringView(text).sliced(i + 1).startsWith(u"!--"))
                out += u'\\';
        }
    }
    return out;
}

} // namespace qv::text
