// How a student's typed answer (or letter) is compared with the expected one,
// in one of three modes: "exact", "ignoring-capitals", "ignoring-accents".
// The program computes the same keys in C++ (src/core/text/answer_comparison.cpp);
// tests/comparison_cases.json is the table both follow. Every step is written
// out code point by code point with the same lists as there, so that the key
// does not depend on the browser's own notion of spaces, marks or case.
//
// A plain script: comparisonKey() and answersMatch() for the page's own
// script, the steps kept inside answerKeySteps (its case folding, folded(),
// serves answer_feedback.js too).

/* exported comparisonKey, answersMatch */
const answerKeySteps = (() => {
  const isWhiteSpace = (c) => (c >= 0x09 && c <= 0x0d) || c === 0x20 || c === 0x85 || c === 0xa0
    || c === 0x1680 || (c >= 0x2000 && c <= 0x200a) || c === 0x2028 || c === 0x2029 || c === 0x202f
    || c === 0x205f || c === 0x3000;

  // The soft hyphen and the characters of no width.
  const isInvisible = (c) => c === 0xad || (c >= 0x200b && c <= 0x200d) || c === 0x2060 || c === 0xfeff;

  // "'", "’", "ʼ" and the koronis "᾽".
  const isApostrophe = (c) => c === 0x27 || c === 0x2019 || c === 0x2bc || c === 0x1fbd;

  const isCombiningMark = (c) => (c >= 0x300 && c <= 0x36f) || (c >= 0x1ab0 && c <= 0x1aff)
    || (c >= 0x1dc0 && c <= 0x1dff) || (c >= 0x20d0 && c <= 0x20ff) || (c >= 0xfe20 && c <= 0xfe2f);

  // The accents and breathings written as characters of their own, as they
  // are once decomposed (U+1FEF varia is "`", U+1FFD oxia "´"…).
  const isSpacingAccent = (c) => c === 0x60 || c === 0xa8 || c === 0xb4 || c === 0x37a || c === 0x384
    || c === 0x1fbf || c === 0x1fc0 || c === 0x1ffe;

  // The letters of the Latin ligatures U+FB00 to U+FB06.
  const ligatures = ['ff', 'fi', 'fl', 'ffi', 'ffl', 'st', 'st'];

  // The case mapping when it is one character (the simple mapping), else
  // the character itself.
  const oneCharacter = (mapped, ch) => ([...mapped].length === 1 ? mapped : ch);

  // Simple case folding, as the lower case of the upper case, one code point
  // for one: the same letters as Unicode's, but for the ypogegrammeni, which
  // stays a mark (its upper case is a capital iota). Dotless i, whose upper
  // case is "I", stays a letter of its own, as in Unicode's.
  const folded = (ch) => {
    if (ch === '\u0345' || ch === '\u0131')
      return ch;
    const upper = oneCharacter(ch.toUpperCase(), ch);
    return oneCharacter(upper.toLowerCase(), upper);
  };

  // Half of a surrogate pair becomes U+FFFD, as the program's normalization does.
  const wellFormed = (text) => text.replace(/\p{Cs}/gu, '\ufffd');

  const forgivingKey = (text, accents) => {
    let key = '';
    let space = false;
    for (const ch of text.normalize('NFD')) {
      const c = ch.codePointAt(0);
      if (isInvisible(c) || (accents && (isCombiningMark(c) || isSpacingAccent(c))))
        continue;
      if (isWhiteSpace(c)) {
        space = key !== '';
        continue;
      }
      if (space)
        key += ' ';
      space = false;
      if (isApostrophe(c)) {
        key += '\u2019';
      } else if (c >= 0xfb00 && c <= 0xfb06) {
        key += ligatures[c - 0xfb00];
      } else {
        const f = folded(ch);
        // Final and lunate sigma are sigma.
        key += accents && (f === '\u03c2' || f === '\u03f2') ? '\u03c3' : f;
      }
    }
    return key.normalize('NFC');
  };

  return { wellFormed, forgivingKey, folded };
})();

// The text as it is compared in that mode: two texts match when their keys
// are equal. "exact" leaves out only the spaces (U+0020) before and after,
// takes two ways of writing the same character (Unicode canonical
// equivalence) for one, and the apostrophes "'", "’", "ʼ" and the koronis "᾽"
// for one sign; "ignoring-capitals" also folds the case, makes every run of
// white space one space, and takes the Latin ligatures for their letters; "ignoring-accents" also leaves out every
// combining mark (accents, breathings, iota subscript, diaeresis) and makes
// every sigma one.
function comparisonKey(text, mode) {
  const whole = answerKeySteps.wellFormed(String(text));
  if (mode === 'exact')
    return whole.normalize('NFC').replace(/^ +| +$/g, '').replace(/['\u2019\u02bc\u1fbd]/g, '\u2019');
  return answerKeySteps.forgivingKey(whole, mode === 'ignoring-accents');
}

function answersMatch(typed, expected, mode) {
  return comparisonKey(typed, mode) === comparisonKey(expected, mode);
}
