// The text with gaps: one "Valider" marks every gap ("juste", "faux", or
// what is wrong: "presque : l'accent"), shows the explanations and the score. A Greek gap (lang="grc") converts
// Beta Code as the student types, unless its switch "β→α" is off, and opens
// the keypad "Clavier grec" under itself while it is being typed in.
/* global readExerciseData, announce, reportResult, pageOptions, sameAnswer, explanationFor, onRestart, onSolution */
/* global betaCodeInInput, typeBetaCodeAtCaret, answerFeedback */
{
  const data = readExerciseData();
  const gaps = data.gaps.map((entry) => {
    const container = document.getElementById(`gap-${entry.n}`);
    const item = document.getElementById(`gap-explanation-${entry.n}`);
    return {
      n: entry.n,
      answers: entry.answers,
      container,
      input: document.getElementById(`gap-input-${entry.n}`),
      toggle: container.querySelector(".beta-switch"),
      explanationItem: item,
      explain: item ? explanationFor(item, entry.explanation) : () => {},
    };
  });
  const explanations = document.querySelector(".gap-explanations");
  const validateButton = document.getElementById("validate");

  // The gap's mark, inside it: the words of answerFeedback(), or "réponse
  // donnée" (a null result).
  const markGap = (gap, result) => {
    let mark = gap.container.querySelector(".mark");
    if (!mark) {
      mark = document.createElement("span");
      gap.container.append(mark);
    }
    const ok = result === null || result.verdict === "right";
    mark.className = result === null ? "mark given" : ok ? "mark right" : `mark wrong ${result.verdict}`;
    mark.textContent = result === null ? "réponse donnée" : result.words;
    gap.input.setAttribute("aria-invalid", ok ? "false" : "true");
  };
  const feedbackFor = (gap) => answerFeedback(gap.input.value, gap.answers, pageOptions.comparison);

  const showExplanations = () => {
    for (const gap of gaps) {
      if (gap.explanationItem) {
        gap.explanationItem.hidden = false;
        gap.explain();
      }
    }
    if (explanations) {
      explanations.hidden = false;
    }
  };

  // "Indice : lettre suivante", when the teacher offers it: a button beside
  // each gap puts in it the beginning of an accepted answer that the student
  // typed right, and the letter that follows it, with its marks. A gap right
  // after hints counts 1 − (letters given ÷ letters of its answer).
  const letters = (text) => text.normalize("NFD").match(/\P{M}\p{M}*/gu) ?? [];
  const letterCount = (text) => letters(text).filter((letter) => letter.trim() !== "").length;
  const giveLetter = (gap) => {
    const typed = letters(gap.input.value);
    const same = (a, b) => sameAnswer(a.normalize("NFC"), b.normalize("NFC"));
    let best = null;
    let reach = -1;
    for (const answer of gap.answers) {
      const right = letters(answer);
      let k = 0;
      while (k < typed.length && k < right.length && same(typed[k], right[k])) {
        k++;
      }
      if (k > reach) {
        best = right;
        reach = k;
      }
    }
    if (best === null || reach >= best.length) {
      announce(`Trou ${gap.n}\u00a0: la réponse est déjà là, entière.`);
      return;
    }
    // A space comes with the letter after it.
    let end = reach + 1;
    while (end < best.length && best[end - 1].trim() === "") {
      end++;
    }
    // The student goes on typing after it.
    gap.input.value = best.slice(0, end).join("").normalize("NFC");
    gap.input.focus();
    gap.input.setSelectionRange(gap.input.value.length, gap.input.value.length);
    gap.given++;
    const letter = best.slice(reach, end).join("").trim().normalize("NFC");
    announce(`Trou ${gap.n}\u00a0: lettre suivante, «\u00a0${letter}\u00a0».`);
  };
  if (pageOptions.letterHints) {
    for (const gap of gaps) {
      gap.given = 0;
      const button = document.createElement("button");
      button.type = "button";
      button.className = "letter-hint";
      button.append("Indice", Object.assign(document.createElement("span"), {
        className: "visually-hidden",
        textContent: `\u00a0: lettre suivante (trou ${gap.n})`,
      }));
      button.addEventListener("click", () => {
        if (!gap.input.readOnly) {
          giveLetter(gap);
        }
      });
      (gap.toggle ?? gap.input).after(button);
    }
  }

  validateButton.addEventListener("click", () => {
    let right = 0;
    let score = 0;
    let given = 0;
    for (const gap of gaps) {
      const result = feedbackFor(gap);
      if (result.verdict === "right") {
        right++;
        const answer = gap.answers.find((a) => sameAnswer(gap.input.value, a)) ?? "";
        score += gap.given ? Math.max(0, 1 - gap.given / Math.max(1, letterCount(answer))) : 1;
      }
      given += gap.given ?? 0;
      markGap(gap, result);
    }
    showExplanations();
    announce(`${right} trou${right > 1 ? "s" : ""} juste${right > 1 ? "s" : ""} sur ${gaps.length}.`);
    const note = given ? `${given} lettre${given > 1 ? "s" : ""} donnée${given > 1 ? "s" : ""} en indice` : "";
    reportResult(gaps.length, score, true, note);
  });

  // Beta Code as the student types, in the Greek gaps whose switch is on.
  for (const gap of gaps) {
    if (!gap.toggle) {
      continue;
    }
    gap.input.addEventListener("input", (event) => {
      if (event.isComposing || gap.toggle.getAttribute("aria-pressed") !== "true") {
        return;
      }
      betaCodeInInput(gap.input);
    });
    gap.toggle.addEventListener("click", () => {
      const on = gap.toggle.getAttribute("aria-pressed") !== "true";
      gap.toggle.setAttribute("aria-pressed", on ? "true" : "false");
      announce(on ? `Trou ${gap.n} : le Beta Code devient du grec.` : `Trou ${gap.n} : le texte reste tel qu'il est tapé.`);
    });
  }

  // The keypad "Clavier grec", under the Greek gap being typed in. Its keys
  // act on that gap; pressing one by touch or mouse leaves the focus there.
  // Each letter, its Beta Code and its French name.
  const letterNames = [
    ["α", "a", "alpha"], ["β", "b", "bêta"], ["γ", "g", "gamma"], ["δ", "d", "delta"], ["ε", "e", "epsilon"],
    ["ζ", "z", "dzêta"], ["η", "h", "êta"], ["θ", "q", "thêta"], ["ι", "i", "iota"], ["κ", "k", "kappa"],
    ["λ", "l", "lambda"], ["μ", "m", "mu"], ["ν", "n", "nu"], ["ξ", "c", "xi"], ["ο", "o", "omicron"],
    ["π", "p", "pi"], ["ρ", "r", "rhô"], ["σ", "s", "sigma"], ["τ", "t", "tau"], ["υ", "u", "upsilon"],
    ["φ", "f", "phi"], ["χ", "x", "khi"], ["ψ", "y", "psi"], ["ω", "w", "oméga"],
  ];
  const markKeys = [
    [")", "\u25cc\u0313", "esprit doux"], ["(", "\u25cc\u0314", "esprit rude"], ["/", "\u25cc\u0301", "accent aigu"],
    ["\\", "\u25cc\u0300", "accent grave"], ["=", "\u25cc\u0342", "circonflexe"], ["|", "\u25cc\u0345", "iota souscrit"],
    ["+", "\u25cc\u0308", "tréma"],
  ];
  let target = null;
  const keypad = document.createElement("div");
  keypad.className = "keypad";
  keypad.setAttribute("role", "group");
  keypad.setAttribute("aria-label", "Clavier grec");
  keypad.hidden = true;

  const insertText = (input, text) => {
    const start = input.selectionStart ?? input.value.length;
    const end = input.selectionEnd ?? start;
    input.value = input.value.slice(0, start) + text + input.value.slice(end);
    input.setSelectionRange(start + text.length, start + text.length);
  };
  const addKey = (shown, name, act) => {
    const key = document.createElement("button");
    key.type = "button";
    key.className = "key";
    key.textContent = shown;
    key.setAttribute("aria-label", name);
    key.addEventListener("pointerdown", (event) => event.preventDefault());
    key.addEventListener("click", () => {
      if (target && !target.input.readOnly) {
        act(target.input);
      }
    });
    keypad.append(key);
  };
  // A letter typed as its Beta Code: a sigma at a word's end is final, and
  // turns medial when a letter follows.
  for (const [letter, beta, name] of letterNames) {
    addKey(letter, name, (input) => typeBetaCodeAtCaret(input, beta));
  }
  for (const [sign, shown, name] of markKeys) {
    addKey(shown, name, (input) => typeBetaCodeAtCaret(input, sign));
  }
  addKey("⌫", "effacer", (input) => {
    const start = input.selectionStart ?? input.value.length;
    const end = input.selectionEnd ?? start;
    if (start !== end) {
      insertText(input, "");
    } else if (start > 0) {
      // The letter before the caret with its marks, or one mark typed alone.
      const chars = [...input.value.slice(0, start)];
      chars.pop();
      const head = chars.join("");
      input.value = head + input.value.slice(start);
      input.setSelectionRange(head.length, head.length);
    }
  });
  addKey("␣", "espace", (input) => insertText(input, " "));

  const openKeypad = (gap) => {
    target = gap;
    if (gap.container.nextElementSibling !== keypad) {
      gap.container.after(keypad);
    }
    keypad.hidden = false;
  };
  for (const gap of gaps) {
    if (gap.toggle) {
      gap.input.addEventListener("focus", () => openKeypad(gap));
    }
  }
  // It closes when the student goes on to a gap that is not Greek; a button
  // pressed elsewhere leaves it, so that nothing moves under the finger.
  document.addEventListener("focusin", (event) => {
    if (event.target.matches?.(".gap-input:not([lang=grc])")) {
      keypad.hidden = true;
    }
  });

  onRestart(() => {
    for (const gap of gaps) {
      if (gap.given !== undefined) {
        gap.given = 0;
      }
      gap.input.value = "";
      gap.input.readOnly = false;
      gap.input.removeAttribute("aria-invalid");
      if (gap.explanationItem) {
        gap.explanationItem.hidden = true;
      }
    }
    if (explanations) {
      explanations.hidden = true;
    }
    validateButton.removeAttribute("aria-disabled");
    reportResult(gaps.length, 0, false);
  });

  onSolution(() => {
    for (const gap of gaps) {
      const result = feedbackFor(gap);
      if (result.verdict !== "right") {
        gap.input.value = gap.answers[0] ?? "";
        markGap(gap, null);
      } else {
        markGap(gap, result);
      }
      gap.input.readOnly = true;
    }
    keypad.hidden = true;
    validateButton.setAttribute("aria-disabled", "true");
    showExplanations();
  });

  reportResult(gaps.length, 0, false);
}
