#pragma once

#include <QString>
#include <QStringView>

namespace qv::text {

// How a student's typed answer (or letter) is compared with the expected one.
// The pages do the same in their script (src/core/pages/answer_compare.js);
// tests/comparison_cases.json is the table both follow.
enum class Comparison {
    // As written: only the spaces (U+0020) before and after are left out, and
    // two ways of writing the same character are one (Unicode canonical
    // equivalence: "ά" precomposed or as α and its accent, U+1F71 oxia and
    // U+03AC tonos, U+0387 and "·", U+037E and ";", U+1FBE and "ι"); the
    // apostrophes "'", "’", "ʼ" and the koronis "᾽" are one sign (the
    // elision of "ἀλλ’" typed "ἀλλ'").
    Exact,
    // Also ignoring capitals, the same way in every language (simple case
    // folding: "Σ", "σ" and "ς" are one letter, "ẞ" and "ß" too; "ß" is not
    // "ss", "ı" is not "i"); besides:
    // - every kind of white space (tab, no-break space…) is a space, runs of
    //   them one space, and none before or after;
    // - the Latin ligatures "ﬀ" to "ﬆ" are their letters;
    // - the soft hyphen and the zero-width characters are left out.
    IgnoringCapitals,
    // Also ignoring accents, breathings, iota subscript, diaeresis and every
    // other combining mark (the letter decomposed, its marks left out; "ᾳ" is
    // "α", "ϊ" is "ι", "é" is "e"), the spacing accents and breathings
    // ("῾", "᾿", "΄", "῀", "¨", "´", "`"), and sigma in all its forms ("ς", lunate "ϲ").
    IgnoringAccents,
};

// The name of the mode in the pages' script and the table of cases:
// "exact", "ignoring-capitals", "ignoring-accents".
QString comparisonName(Comparison mode);

// The text as it is compared in that mode: two texts match when their keys
// are equal. Half of a surrogate pair is U+FFFD.
QString comparisonKey(QStringView text, Comparison mode);

bool answersMatch(QStringView typed, QStringView expected, Comparison mode);

} // namespace qv::text
