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

// A letter takes one mark of each group: a breathing, a diaeresis, an accent,
// an iota subscript.
enum class MarkGroup { Breathing, Diaeresis, Accent, Iota };

MarkGroup groupOf(char16_t mark)
{
    switch (mark) {
    case 0x0313:
    case 0x0314: return MarkGroup::Breathing;
    case 0x0308: return MarkGroup::Diaeresis;
    case 0x0345: return MarkGroup::Iota;
    default: return MarkGroup::Accent;
    }
}

// Breathing and diaeresis come before the accent, the iota subscript last,
// whatever order the teacher typed them in.
int markRank(char16_t mark)
{
    switch (groupOf(mark)) {
    case MarkGroup::Breathing:
    case MarkGroup::Diaeresis: return 0;
    case MarkGroup::Iota: return 2;
    default: return 1;
    }
}

bool isLetter(QChar c)
{
    return c.unicode() < 128 && (c.toLower() == u'j' || greekLetter(c.toLower().unicode()) != 0);
}

bool isVowel(QChar greek)
{
    return QStringView(u"αεηιουω").contains(greek.toLower());
}

// A breathing stands on a vowel or a rho; the other marks on a vowel.
bool takesBreathing(QChar greek)
{
    return isVowel(greek) || greek.toLower() == u'ρ';
}

// One letter with its marks, or any other character.
struct Cluster
{
    QChar base;
    QList<char16_t> marks;
    bool letter = false;
    bool fromS = false; // a sigma typed as "s": final or medial by its place

    bool takes(char16_t mark) const
    {
        if (!letter)
            return false;
        const MarkGroup group = groupOf(mark);
        if (std::any_of(marks.begin(), marks.end(), [&](char16_t m) { return groupOf(m) == group; }))
            return false;
        return isVowel(base) || (group == MarkGroup::Breathing && base.toLower() == u'ρ');
    }

    QString text() const
    {
        QList<char16_t> sorted = marks;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](char16_t a, char16_t b) { return markRank(a) < markRank(b); });
        QString out{base};
        for (char16_t m : sorted)
            out += QChar(m);
        return out;
    }
};

// Whether the ")" or "(" at `i`, after a letter that may take a breathing,
// is one rather than a bracket: it is when the word goes on after it (and
// its other marks), or when the word is made of such letters alone (ὁ, οὐ,
// εἰ, ῥ); "(lo/gou)" keeps its brackets.
bool breathingHere(const QString &text, qsizetype i, const QList<Cluster> &clusters)
{
    qsizetype j = i + 1;
    while (j < text.size() && combiningMark(text.at(j)))
        ++j;
    if (j < text.size() && isLetter(text.at(j)))
        return true;
    for (qsizetype k = clusters.size() - 1; k >= 0 && clusters.at(k).letter; --k) {
        if (!takesBreathing(clusters.at(k).base))
            return false;
    }
    return true;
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
    QList<Cluster> clusters;
    clusters.reserve(text.size());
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
                const QChar lower = text.at(j).toLower();
                const char16_t letter = lower == u'j' ? u'σ' : greekLetter(lower.unicode());
                char16_t upper = letter == u'ϝ' ? u'Ϝ' : QChar(letter).toUpper().unicode();
                ++j;
                if (lower == u's' && j < n && text.at(j) == u'3') {
                    upper = 0x03F9; // lunate capital sigma
                    ++j;
                }
                clusters.append(Cluster{QChar(upper), marks, true, false});
                i = j;
                continue;
            }
            clusters.append(Cluster{c, {}, false, false});
            ++i;
            continue;
        }
        if (isLetter(c)) {
            const QChar lower = c.toLower();
            Cluster cluster{QChar(lower == u'j' ? u'ς' : greekLetter(lower.unicode())), {}, true, lower == u's'};
            ++i;
            if (lower == u's' && i < n && QStringView(u"123").contains(text.at(i))) {
                // Forced medial, final or lunate.
                cluster.base = text.at(i) == u'1' ? u'σ' : text.at(i) == u'2' ? u'ς' : QChar(0x03F2);
                cluster.fromS = false;
                ++i;
            }
            clusters.append(cluster);
            continue;
        }
        if (const char16_t mark = combiningMark(c); mark && !clusters.isEmpty() && clusters.last().takes(mark)
            && (groupOf(mark) != MarkGroup::Breathing || breathingHere(text, i, clusters))) {
            clusters.last().marks.append(mark);
            ++i;
            continue;
        }
        // Any other sign, and a mark that no letter before it takes, as typed.
        const QChar sign = c == u':' ? QChar(0x0387) : c == u';' ? QChar(0x037E) : c;
        clusters.append(Cluster{sign, {}, false, false});
        ++i;
    }
    // A sigma typed as "s" is final at a word's end.
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < clusters.size(); ++k) {
        Cluster &cluster = clusters[k];
        if (cluster.fromS)
            cluster.base = k + 1 < clusters.size() && clusters.at(k + 1).letter ? u'σ' : u'ς';
        out += cluster.text();
    }
    return out.normalized(QString::NormalizationForm_C);
}

} // namespace qv::text
