#pragma once

#include <QString>

namespace qv::text {

// Converts Beta Code to polytonic Greek in Unicode normalization form C:
// letters (a b g d e z h q i k l m n c o p r s t u f x y w, and v for digamma),
// "*" before a capital (its diacritics between "*" and the letter), breathings
// ")" "(", accents "/" "\" "=", diaeresis "+", iota subscript "|", final sigma
// at the end of a word ("s1", "s2" and "s3" force medial, final and lunate
// sigma, "j" is final sigma), ":" (ano teleia) and ";" (Greek question mark).
// A letter takes one mark of each kind: a breathing on a vowel or a rho, the
// other marks on a vowel; a mark that the letter before it does not take
// stays as typed. A ")" or "(" ending a word is a bracket, but for a word of
// vowels (or a rho) alone ("o(" is ὁ, "ou)" οὐ, "(lo/gou)" keeps its brackets). Text
// holding characters that Beta Code does not use (accented or Greek letters,
// for instance) is returned as it is.
QString betaCodeToGreek(const QString &text);

// Whether `text` is made only of characters that Beta Code uses.
bool looksLikeBetaCode(const QString &text);

// Whether the whole of `text` reads as Greek typed in Beta Code rather than as
// plain Latin text: ASCII without "j", at least one breathing, accent,
// diaeresis, iota subscript or capital mark, and every such mark standing
// after a vowel, a rho or the capital mark ("lo/gos", "*)odusseu/s"; not
// "l'homme" nor "(voir)").
bool readsAsBetaCode(const QString &text);

} // namespace qv::text
