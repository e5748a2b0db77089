// Greek typed in Beta Code, converted as the student types: the letters
// (a b g d e z h q i k l m n c o p r s t u f x y w, v for digamma), "*" before
// a capital (its marks between "*" and the letter), and after a letter the
// breathings ")" "(", the accents "/" "\" "=", the iota subscript "|" and the
// diaeresis "+", in any order; "s" at a word's end is final sigma ("s1", "s2"
// and "s3" force medial, final and lunate sigma, "j" is final sigma), ":" the
// ano teleia, ";" the question mark. A letter takes one mark of each kind: a
// breathing on a vowel or a rho, the other marks on a vowel; a mark that the
// letter before it does not take stays as typed. A ")" or "(" ending a word is
// a bracket, but for a word of vowels (or a rho) alone: "o(" is ὁ, "ou)" οὐ,
// "(lo/gou)" keeps its brackets.
// The program's editor converts the same way (core/text/beta_code.cpp): both
// follow tests/beta_code_cases.json. Unlike the editor's, this conversion
// takes a text already partly Greek, since it runs again after each key: a
// mark typed after a Greek letter is added to it, a final sigma followed by a
// letter becomes medial. The result is in normalization form C.
/* exported betaCodeToGreek, betaCodeInInput, typeBetaCodeAtCaret */
"use strict";

const betaLetters = {
  a: "α", b: "β", g: "γ", d: "δ", e: "ε", z: "ζ", h: "η", q: "θ", i: "ι", k: "κ", l: "λ", m: "μ",
  n: "ν", c: "ξ", o: "ο", p: "π", r: "ρ", s: "σ", t: "τ", u: "υ", f: "φ", x: "χ", y: "ψ", w: "ω", v: "ϝ",
  j: "ς",
};

// The mark of each sign, and its group: a letter takes one mark of a group.
const betaMarks = {
  ")": { mark: "\u0313", group: "breathing", rank: 0 },
  "(": { mark: "\u0314", group: "breathing", rank: 0 },
  "+": { mark: "\u0308", group: "diaeresis", rank: 0 },
  "/": { mark: "\u0301", group: "accent", rank: 1 },
  "\\": { mark: "\u0300", group: "accent", rank: 1 },
  "=": { mark: "\u0342", group: "accent", rank: 1 },
  "|": { mark: "\u0345", group: "iota", rank: 2 },
};
const markInfo = new Map(Object.values(betaMarks).map((m) => [m.mark, m]));

const isGreekLetter = (c) => /[\u0370-\u03ff\u1f00-\u1fff]/u.test(c) && /\p{L}/u.test(c);
const takesBreathing = (c) => "αεηιουωρ".includes(c.toLowerCase());

// One letter with its marks (decomposed), or any other character.
class Cluster {
  constructor(base, fromS = false) {
    this.base = base;
    this.marks = [];
    this.fromS = fromS; // a sigma typed as "s": final or medial by its place
    this.forced = false; // "s1" or "s2"
  }

  takes(sign) {
    const info = betaMarks[sign];
    if (!isGreekLetter(this.base) || this.marks.some((m) => markInfo.get(m)?.group === info.group)) {
      return false;
    }
    // Breathings go on vowels and rho; the other marks on vowels.
    const bare = this.base.toLowerCase();
    return "αεηιουω".includes(bare) || (bare === "ρ" && info.group === "breathing");
  }

  text() {
    const marks = [...this.marks].sort((a, b) => (markInfo.get(a)?.rank ?? 1) - (markInfo.get(b)?.rank ?? 1));
    return this.base + marks.join("");
  }
}

// Whether the ")" or "(" at chars[i], after a letter that takes it, is a
// breathing rather than a bracket: it is when the word goes on after it (and
// its other marks), or when the word is made of letters that take one alone.
function breathingHere(chars, i, clusters) {
  let j = i + 1;
  while (j < chars.length && (betaMarks[chars[j]] || /\p{M}/u.test(chars[j]))) {
    j++;
  }
  if (j < chars.length && /\p{L}/u.test(chars[j])) {
    return true;
  }
  for (let k = clusters.length - 1; k >= 0 && /\p{L}/u.test(clusters[k].base); k--) {
    if (!takesBreathing(clusters[k].base)) {
      return false;
    }
  }
  return true;
}

function betaCodeToGreek(text) {
  const clusters = [];
  let capital = null; // the marks typed after "*", waiting for their letter
  const chars = [...text.normalize("NFD")];
  const flushCapital = () => {
    if (capital !== null) {
      clusters.push(new Cluster("*"));
      for (const sign of capital) {
        clusters.push(new Cluster(sign));
      }
      capital = null;
    }
  };
  for (let i = 0; i < chars.length; i++) {
    const c = chars[i];
    const last = clusters[clusters.length - 1];
    if (/\p{M}/u.test(c) && last && capital === null) {
      last.marks.push(c);
      continue;
    }
    if (c === "*") {
      flushCapital();
      capital = [];
      continue;
    }
    const letter = betaLetters[c.toLowerCase()];
    if (letter) {
      const upper = capital !== null;
      const cluster = new Cluster(upper ? letter.toUpperCase() : letter, c.toLowerCase() === "s" && !upper);
      cluster.forced = c.toLowerCase() === "j";
      if (upper) {
        cluster.marks.push(...capital.map((sign) => betaMarks[sign].mark));
        capital = null;
      }
      clusters.push(cluster);
      continue;
    }
    if (betaMarks[c]) {
      if (capital !== null) {
        capital.push(c);
        continue;
      }
      if (last && last.takes(c) && (betaMarks[c].group !== "breathing" || breathingHere(chars, i, clusters))) {
        last.marks.push(betaMarks[c].mark);
        continue;
      }
    }
    if ("123".includes(c) && last && (last.base === "σ" || last.base === "ς") && !last.forced) {
      last.base = { 1: "σ", 2: "ς", 3: "\u03f2" }[c];
      last.forced = true;
      last.fromS = false;
      continue;
    }
    if (c === "3" && last && last.base === "Σ" && !last.forced) {
      last.base = "\u03f9";
      last.forced = true;
      continue;
    }
    flushCapital();
    if (c === ":") {
      clusters.push(new Cluster("\u0387"));
    } else if (c === ";") {
      clusters.push(new Cluster("\u037e"));
    } else {
      clusters.push(new Cluster(c));
    }
  }
  flushCapital();
  // A sigma typed as "s" is final at a word's end; a final sigma that a
  // letter now follows becomes medial.
  clusters.forEach((cluster, i) => {
    const next = clusters[i + 1];
    const letterFollows = next !== undefined && (isGreekLetter(next.base) || /\p{L}/u.test(next.base));
    if (cluster.fromS) {
      cluster.base = letterFollows ? "σ" : "ς";
    } else if (cluster.base === "ς" && !cluster.forced && letterFollows && isGreekLetter(next.base)) {
      cluster.base = "σ";
    }
  });
  return clusters.map((cluster) => cluster.text()).join("").normalize("NFC");
}

// Converts the text of an input, keeping the caret after what was typed.
function betaCodeInInput(input) {
  const value = input.value;
  const converted = betaCodeToGreek(value);
  if (converted === value) {
    return;
  }
  const caret = input.selectionStart ?? value.length;
  const before = betaCodeToGreek(value.slice(0, caret)).length;
  input.value = converted;
  const place = Math.min(before, converted.length);
  input.setSelectionRange(place, place);
}

// Types Beta Code (a letter, or a mark for the letter before the caret) at
// the caret and converts what comes before it, as the keypad's keys do,
// whatever the gap's switch says.
function typeBetaCodeAtCaret(input, beta) {
  const caret = input.selectionStart ?? input.value.length;
  const tail = input.value.slice(input.selectionEnd ?? caret);
  // The letter after the caret, if any, says that the word goes on: a
  // breathing typed inside a word is one, not a bracket.
  const next = /^\p{L}/u.test(tail) ? String.fromCodePoint(tail.codePointAt(0)) : "";
  const joined = betaCodeToGreek(input.value.slice(0, caret) + beta + next);
  const head = joined.slice(0, joined.length - next.length);
  input.value = head + tail;
  input.setSelectionRange(head.length, head.length);
}
