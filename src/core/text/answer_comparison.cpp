#include "core/text/answer_comparison.h"

#include "core/text/lines.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace qv::text {

namespace {

// Every step below is written out code point by code point, with the same
// lists as the pages' script, so that both give the same key whatever the
// Unicode library's own notion of spaces, marks or case folding.

bool isWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

// The soft hyphen and the characters of no width.
bool isInvisible(char32_t c)
{
    return c == 0xAD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF;
}

bool isApostrophe(char32_t c)
{
    return c == u'\'' || c == 0x2019 || c == 0x02BC || c == 0x1FBD;
}

bool isCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The accents and breathings written as characters of their own, as they
// are once decomposed (U+1FEF varia is "`", U+1FFD oxia "´", U+0385 "¨"
// and an acute…).
bool isSpacingAccent(char32_t c)
{
    return c == 0x60 || c == 0xA8 || c == 0xB4 || c == 0x037A || c == 0x0384 || c == 0x1FBF || c == 0x1FC0
        || c == 0x1FFE;
}

// Simple case folding, as the lower case of the upper case, one code point
// for one: the same letters as Unicode's, but for the ypogegrammeni, which
// stays a mark (its upper case is a capital iota). Dotless i, whose upper case
// is "I", stays a letter of its own, as in Unicode's.
char32_t folded(char32_t c)
{
    return c == 0x0345 || c == 0x0131 ? c : QChar::toLower(QChar::toUpper(c));
}

// The letters of the Latin ligatures U+FB00 to U+FB06.
QLatin1StringView ligatureLetters(char32_t c)
{
    static constexpr QLatin1StringView letters[] = {
        QLatin1StringView("ff"), QLatin1StringView("fi"),  QLatin1StringView("fl"), QLatin1StringView("ffi"),
        QLatin1StringView("ffl"), QLatin1StringView("st"), QLatin1StringView("st"),
    };
    return c >= 0xFB00 && c <= 0xFB06 ? letters[c - 0xFB00] : QLatin1StringView();
}

// The text in the normalization form, a piece at a time: Qt's normalization
// takes a time that grows as the square of the text's length when the text
// holds many accents. A piece begins at each ASCII character, which no
// normalization joins to what comes before it nor moves across.
QString normalized(const QString &text, QString::NormalizationForm form)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype j = i + 1;
        while (j < n && text.at(j).unicode() >= 0x80)
            ++j;
        const QStringView piece = QStringView(text).sliced(i, j - i);
        if (j - i == 1 && piece.at(0).unicode() < 0x80)
            out += piece;
        else
            out += piece.toString().normalized(form);
        i = j;
    }
    return out;
}

QString forgivingKey(const QString &text, Comparison mode)
{
    const bool accents = mode == Comparison::IgnoringAccents;
    const QList<uint> decomposed = normalized(text, QString::NormalizationForm_D).toUcs4();
    QString key;
    key.reserve(text.size());
    bool space = false;
    for (char32_t c : decomposed) {
        if (isInvisible(c) || (accents && (isCombiningMark(c) || isSpacingAccent(c))))
            continue;
        if (isWhiteSpace(c)) {
            space = !key.isEmpty();
            continue;
        }
        if (space)
            key += u' ';
        space = false;
        if (isApostrophe(c)) {
            key += QChar(0x2019);
            continue;
        }
        if (const QLatin1StringView letters = ligatureLetters(c); !letters.isEmpty()) {
            key += letters;
            continue;
        }
        c = folded(c);
        if (accents && (c == 0x03C2 || c == 0x03F2)) // final and lunate sigma
            c = 0x03C3;
        key += QStringView(QChar::fromUcs4(c));
    }
    return normalized(key, QString::NormalizationForm_C);
}

// Half of a surrogate pair becomes U+FFFD, as Qt's normalization does.
QString wellFormed(QStringView text)
{
    QString out = text.toString();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < n && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar(0xFFFD);
    }
    return out;
}

} // namespace

QString comparisonName(Comparison mode)
{
    switch (mode) {
    case Comparison::Exact: return u"exact"_s;
    case Comparison::IgnoringCapitals: return u"ignoring-capitals"_s;
    case Comparison::IgnoringAccents: return u"ignoring-accents"_s;
    }
    return {};
}

QString comparisonKey(QStringView text, Comparison mode)
{
    const QString whole = wellFormed(text);
    if (mode == Comparison::Exact) {
        QString key = trimSpaces(normalized(whole, QString::NormalizationForm_C));
        for (QChar &c : key) {
            if (isApostrophe(c.unicode()))
                c = QChar(0x2019);
        }
        return key;
    }
    return forgivingKey(whole, mode);
}

bool answersMatch(QStringView typed, QStringView expected, Comparison mode)
{
    return comparisonKey(typed, mode) == comparisonKey(expected, mode);
}

} // namespace qv::text
