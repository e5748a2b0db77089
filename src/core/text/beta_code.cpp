#include "core/text/beta_code.h"

#include <QList>
#include <algorithm>

namespace qv::text {

namespace {

char16_t greekLetter(char16_t latin)
{
    switch (latin) {
    case u'a': return u'α';
    case u'b': return u'β';
    case u'g': return u'γ';
    case u'd': return u'δ';
    case u'e': return u'ε';
    case u'z': return u'ζ';
    case u'h': return u'η';
    case u'q': return u'θ';
    case u'i': return u'ι';
    case u'k': return u'κ';
    case u'l': return u'λ';
    case u'm': return u'μ';
    case u'n': return u'ν';
    case u'c': return u'ξ';
    case u'o': return u'ο';
    case u'p': return u'π';
    case u'r': return u'ρ';
    case u's': return u'σ';
    case u't': return u'τ';
    case u'u': return u'υ';
    case u'f': return u'φ';
    case u'x': return u'χ';
    case u'y': return u'ψ';
    case u'w': return u'ω';
    case u'v': return u'ϝ';
    default: return 0;
    }
}

char16_t combiningMark(QChar c)
{
    switch (c.unicode()) {
    case u')': return 0x0313; // smooth breathing
    case u'(': return 0x0314; // rough breathing
    case u'/': return 0x0301; // acute
    case u'\\': return 0x0300; // grave
    case u'=': return 0x0342; // circumflex (perispomeni)
    case u'+': return 0x0308; // diaeresis
    case u'|': return 0x0345; // iota subscript (ypogegrammeni)
    default: return 0;
    }
}

// Breathing and diaeresis come before the accent, the iota subscript last,
// whatever order the teacher typed them in.
int markRank(char16_t mark)
{
    switch (mark) {
    case 0x0313:
    case 0x0314:
    case 0x0308: return 0;
    case 0x0345: return 2;
    default: return 1;
    }
}

bool isLetter(QChar c)
{
    return c.unicode() < 128 && greekLetter(c.toLower().unicode()) != 0;
}

QString withMarks(char16_t letter, QList<char16_t> marks)
{
    std::stable_sort(marks.begin(), marks.end(), [](char16_t a, char16_t b) { return markRank(a) < markRank(b); });
    QString out{QChar(letter)};
    for (char16_t m : marks)
        out += QChar(m);
    return out;
}

} // namespace

bool looksLikeBetaCode(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 128)
            return false;
    }
    return true;
}

bool readsAsBetaCode(const QString &text)
{
    if (!looksLikeBetaCode(text))
        return false;
    bool marked = false;
    QChar base; // the last character that is not a mark
    for (const QChar c : text) {
        if (c.toLower() == u'j')
            return false;
        if (c == u'*') {
            marked = true;
            base = c;
            continue;
        }
        if (combiningMark(c)) {
            if (base.isNull() || !QStringLiteral("aehiouwr*").contains(base.toLower()))
                return false;
            marked = true;
            continue;
        }
        base = c;
    }
    return marked;
}

QString betaCodeToGreek(const QString &text)
{
    if (!looksLikeBetaCode(text))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'*') {
            // A capital: its diacritics stand between "*" and the letter.
            qsizetype j = i + 1;
            QList<char16_t> marks;
            while (j < n && combiningMark(text.at(j)))
                marks.append(combiningMark(text.at(j++)));
            if (j < n && isLetter(text.at(j))) {
                const char16_t lower = greekLetter(text.at(j).toLower().unicode());
                const char16_t upper = lower == u'ϝ' ? u'Ϝ' : QChar(lower).toUpper().unicode();
                // The iota subscript (and any stray mark) follows the capital.
                ++j;
                while (j < n && combiningMark(text.at(j)))
                    marks.append(combiningMark(text.at(j++)));
                out += withMarks(upper, marks);
                i = j;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        if (isLetter(c)) {
            const QChar lower = c.toLower();
            char16_t letter = greekLetter(lower.unicode());
            qsizetype j = i + 1;
            if (lower == u's') {
                if (j < n && (text.at(j) == u'1' || text.at(j) == u'2')) {
                    letter = text.at(j) == u'2' ? u'ς' : u'σ';
                    ++j;
                } else {
                    // Final sigma at the end of a word (the diacritics that may follow do not count).
                    qsizetype k = j;
                    while (k < n && combiningMark(text.at(k)))
                        ++k;
                    if (k >= n || !isLetter(text.at(k)))
                        letter = u'ς';
                }
            }
            QList<char16_t> marks;
            while (j < n && combiningMark(text.at(j)))
                marks.append(combiningMark(text.at(j++)));
            out += withMarks(letter, marks);
            i = j;
            continue;
        }
        if (c == u':')
            out += QChar(0x0387); // ano teleia
        else if (c == u';')
            out += QChar(0x037E); // Greek question mark
        else
            out += c;
        ++i;
    }
    return out.normalized(QString::NormalizationForm_C);
}

} // namespace qv::text
