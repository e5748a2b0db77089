// What the mark of a typed answer says: "juste", "faux", or, for an answer
// that differs from an accepted one only in its diacritics or its capitals,
// what is wrong ("presque : l'accent", "presque : l'accent et l'esprit").
// The answer counts as the comparison mode says: a "presque" is wrong; in the
// mode that ignores accents, an answer right but for its marks is right, and
// its mark says "juste — attention à l'accent". Capitals are named only where
// they count. tests/diacritic_feedback_cases.json is the table it follows.
//
// A plain script, after answer_compare.js (comparisonKey, answerKeySteps):
//   answerFeedback(typed, answers, mode) → { verdict, words }
//     verdict "right", "almost" or "wrong"; words the mark's text.
/* global comparisonKey, answerKeySteps */
/* exported answerFeedback */
"use strict";

const answerFeedback = (() => {
  // Each kind of mark, in the order the words name them.
  const kinds = [
    { marks: [0x301, 0x300, 0x342, 0x302, 0x303], what: "l'accent", heed: "à l'accent" },
    { marks: [0x313, 0x314], what: "l'esprit", heed: "à l'esprit" },
    { marks: [0x345], what: "le iota souscrit", heed: "au iota souscrit" },
    { marks: [0x308], what: "le tréma", heed: "au tréma" },
  ];
  const capital = { what: "la majuscule", heed: "à la majuscule" };
  const kindOf = (mark) => kinds.find((kind) => kind.marks.includes(mark));

  // The letters of a key, each with the marks that follow it.
  const letters = (text) => {
    const out = [];
    for (const ch of text.normalize("NFD")) {
      const c = ch.codePointAt(0);
      if (/\p{M}/u.test(ch) && out.length) {
        out[out.length - 1].marks.push(c);
      } else {
        out.push({ base: ch, marks: [] });
      }
    }
    return out;
  };

  const marksOf = (letter, kind) => letter.marks.filter((m) => kindOf(m) === kind).sort().join();

  // What makes two keys differ when they differ only in those marks and in
  // capitals: the set of kinds (and `capital`), or null when anything else
  // differs (a letter, a space, a mark of no kind named).
  const differences = (typed, answer) => {
    const a = letters(typed);
    const b = letters(answer);
    if (a.length !== b.length) {
      return null;
    }
    const found = new Set();
    for (let i = 0; i < a.length; i++) {
      if (a[i].base !== b[i].base) {
        const fold = answerKeySteps.folded;
        const oneCapital = a[i].base !== a[i].base.toLowerCase() || b[i].base !== b[i].base.toLowerCase();
        if (!oneCapital || fold(a[i].base) !== fold(b[i].base)) {
          return null;
        }
        found.add(capital);
      }
      if (marksOf(a[i], undefined) !== marksOf(b[i], undefined)) {
        return null;
      }
      for (const kind of kinds) {
        if (marksOf(a[i], kind) !== marksOf(b[i], kind)) {
          found.add(kind);
        }
      }
    }
    return found;
  };

  // The fewest differences with one of the answers (the first of equals), or
  // null when none differs only in its marks.
  const closest = (typedKey, answerKeys) => {
    let best = null;
    for (const key of answerKeys) {
      const found = differences(typedKey, key);
      if (found !== null && (best === null || found.size < best.size)) {
        best = found;
      }
    }
    return best;
  };

  // "l'accent", "l'accent et l'esprit", "l'accent, l'esprit et la majuscule".
  const named = (found, form) => {
    const words = [...kinds, capital].filter((kind) => found.has(kind)).map((kind) => kind[form]);
    const last = words.pop();
    return words.length ? `${words.join(", ")} et ${last}` : last;
  };

  return (typed, answers, mode) => {
    const typedKey = comparisonKey(typed, mode);
    const right = answers.filter((answer) => comparisonKey(answer, mode) === typedKey);
    if (right.length) {
      if (mode === "ignoring-accents") {
        // Right, but for the marks that this mode leaves out.
        const found = closest(comparisonKey(typed, "ignoring-capitals"),
          right.map((answer) => comparisonKey(answer, "ignoring-capitals")));
        if (found !== null && found.size) {
          return { verdict: "right", words: `juste\u00a0— attention ${named(found, "heed")}` };
        }
      }
      return { verdict: "right", words: "juste" };
    }
    const found = closest(typedKey, answers.map((answer) => comparisonKey(answer, mode)));
    if (found !== null && found.size) {
      return { verdict: "almost", words: `presque\u00a0: ${named(found, "what")}` };
    }
    return { verdict: "wrong", words: "faux" };
  };
})();
