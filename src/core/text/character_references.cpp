/*
 * Reads an HTML character reference that starts at an "&". readCharacterReference sends "&#" to
 * readNumeric and anything else to readNamed. Named references are found by binary search in the
 * table of names. Numeric ones are parsed digit by digit and then checked with
 * isHtmlTextCharacter. Each reader returns 0 and leaves the output untouched when the text is not
 * a reference.
 */
#include "core/text/character_references.h"

#include "core/text/encoding.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace qv::text {

namespace {

// One table entry: a name without its "&" and ";", and the one or two code points it shows.
struct NamedReference {
    const char *name;
    char32_t first;
    char32_t second; // 0 for a reference of one code point
};

// Must stay sorted by name in byte order, since readNamed finds a name with std::lower_bound.
constexpr NamedReference namedReferences[] = {
#include "core/text/named_references.inc"
};

// The longest name of the list ("CounterClockwiseContourIntegral").
constexpr qsizetype longestName = 31;

bool isAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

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

qsizetype readNamed(QStringView text, qsizetype at, QString *characters)
{
    qsizetype end = at + 1;
    // The scan may go one letter past longestName, so a name that is too long is refused below
    // rather than cut to a shorter name; the name buffer then never overflows.
    while (end < text.size() && end - at - 1 <= longestName && isAsciiAlphanumeric(text.at(end)))
        ++end;
    if (end == at + 1 || end >= text.size() || text.at(end) != u';' || end - at - 1 > longestName)
        return 0;
    char name[longestName + 1];
    for (qsizetype i = at + 1; i < end; ++i)
        name[i - at - 1] = char(text.at(i).unicode());
    const std::string_view wanted(name, size_t(end - at - 1));
    const auto found = std::lower_bound(std::begin(namedReferences), std::end(namedReferences), wanted,
                                        [](const NamedReference &r, std::string_view n) { return std::string_view(r.name) < n; });
    if (found == std::end(namedReferences) || found->name != wanted)
        return 0;
    *characters = QStringView(QChar::fromUcs4(found->first)).toString();
    if (found->second)
        *characters += QStringView(QChar::fromUcs4(found->second));
    // The length counts the "&" and the ";": "&eacute;" at 0 has its ";" at 7, giving 8.
    return end + 1 - at;
}

qsizetype readNumeric(QStringView text, qsizetype at, QString *characters)
{
    const qsizetype n = text.size();
    qsizetype j = at + 2;
    const bool hex = j < n && (text.at(j) == u'x' || text.at(j) == u'X');
    if (hex)
        ++j;
    const qsizetype digits = j;
    char32_t value = 0;
    for (int d; j < n && (d = digitValue(text.at(j), hex)) >= 0; ++j)
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(d), 0x110000);
    if (j == digits || j >= n || text.at(j) != u';')
        return 0;
    // Bytes 80 to 9F read as Windows-1252: "&#150;" gives 0x96, which becomes U+2013.
    if (value >= 0x80 && value <= 0x9F)
        value = decodeWindows1252(QByteArray(1, char(value))).at(0).unicode();
    if (value == 0 || value > 0x10FFFF || !isHtmlTextCharacter(value) || value == u'\r')
        return 0;
    // Not QString::fromUcs4, which would take U+FEFF for a byte-order mark.
    *characters = QStringView(QChar::fromUcs4(value)).toString();
    // "&#xE9;" at 0: digits from 3, ";" at 5, so the result is 6.
    return j + 1 - at;
}

} // namespace

bool isHtmlTextCharacter(char32_t c)
{
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
    if (c >= 0x7F && c <= 0x9F)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    // The mask test catches the last two code points of every plane, U+FFFE and U+1FFFF alike.
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return false;
    return c <= 0x10FFFF;
}

qsizetype readCharacterReference(QStringView text, qsizetype at, QString *characters)
{
    // At least one character must follow the "&".
    if (at + 1 >= text.size() || text.at(at) != u'&')
        return 0;
    return text.at(at + 1) == u'#' ? readNumeric(text, at, characters) : readNamed(text, at, characters);
}

} // namespace qv::text
