// The text with gaps: one "Valider" marks every gap ("juste", "faux", or what
// is wrong: "presque : l'accent"), shows the explanations and the score. Each
// gap is built here from the data block, in its empty place in the text (a
// long text by slices, the first gaps at once). A Greek gap (lang="grc")
// converts Beta Code as the student types, unless its switch "β→α" is off
// (never in the middle of a phone keyboard's composition: at its end), and
// opens the keypad "Clavier grec" under itself while it is being typed in.
/* global readExerciseData, announce, reportResult, pageOptions, sameAnswer, explanationFor, onRestart, onSolution */
/* global make, teacherNodes, buildBySlices, betaCodeInInput, typeBetaCodeAtCaret, answerFeedback, printedAs */
/* global keyAnswer, printAnswerKey */
{
  const data = readExerciseData();
  const places = document.querySelectorAll(".gap-text .gap");
  const explanations = document.querySelector(".gap-explanations");
  const explanationList = explanations?.querySelector("ol");
  const betaExplained = "Transformer le bêta-code en grec pendant la frappe";

  const total = data.gaps.length;

  // The answer key: the text with its answers in their places (the first
  // one accepted, and the others after it), then the explanations numbered
  // as the gaps.
  if (printedAs === "answer key") {
    const text = document.querySelector(".gap-text");
    const key = text.cloneNode(true);
    key.className = "key-text";
    key.querySelectorAll(".gap").forEach((place, index) => {
      const [first, ...others] = data.gaps[index]?.answers ?? [];
      const lang = data.gaps[index]?.lang;
      place.replaceChildren(keyAnswer(first ?? "", lang),
        ...others.flatMap((other) => [" ou ", make("span", { lang }, other)]));
    });
    text.after(key);
    printAnswerKey(data.gaps.map((entry, index) => ({ entry, n: index + 1 }))
      .filter(({ entry }) => entry.explanation !== undefined)
      .map(({ entry, n }) => ({ n, nodes: [keyAnswer(entry.answers[0] ?? "", entry.lang), "\u00a0: "],
        explanation: entry.explanation })));
  }

  const gaps = [];
  const buildGap = (index) => {
    const entry = data.gaps[index];
    const n = index + 1;
    const container = places[index];
    container.id = `gap-${n}`;
    const greek = entry.lang === "grc";
    const input = make("input", {
      type: "text",
      class: "gap-input",
      id: `gap-input-${n}`,
      "aria-label": `Trou ${n}`,
      size: entry.size,
      lang: greek && "grc",
      "data-greek": greek,
      "aria-describedby": entry.hint !== undefined && `gap-hint-${n}`,
      autocomplete: "off",
      autocapitalize: "none",
      spellcheck: "false",
    });
    container.append(input);
    let toggle = null;
    let state = null;
    if (greek) {
      state = make("span", { class: "beta-state", "aria-hidden": "true" }, " bêta-code\u00a0: oui");
      toggle = make("button", { type: "button", class: "beta-switch", "aria-pressed": "true", title: betaExplained },
        "β→α", make("span", { class: "visually-hidden" }, ` (trou ${n})`), state);
      container.append(toggle);
    }
    if (entry.hint !== undefined) {
      container.append(make("span", { class: "gap-hint", id: `gap-hint-${n}` }, "(", ...teacherNodes(entry.hint), ")"));
    }
    let item = null;
    if (entry.explanation !== undefined && explanationList) {
      item = make("li", { id: `gap-explanation-${n}`, value: n, hidden: true }, `Trou ${n}\u00a0:`);
      explanationList.append(item);
    }
    const gap = {
      n,
      answers: entry.answers,
      container,
      input,
      toggle,
      state,
      explanationItem: item,
      explain: item ? explanationFor(item, entry.explanation) : () => {},
    };
    gaps.push(gap);
    if (pageOptions.letterHints) {
      addLetterHint(gap);
    }
    if (greek) {
      typingInGreek(gap);
      keypadFor(gap);
    }
  };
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
  const addLetterHint = (gap) => {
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
  };

  validateButton.addEventListener("click", () => {
    whole();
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
    announce(`${right} trou${right > 1 ? "s" : ""} juste${right > 1 ? "s" : ""} sur ${total}.`);
    const note = given ? `${given} lettre${given > 1 ? "s" : ""} donnée${given > 1 ? "s" : ""} en indice` : "";
    reportResult(total, score, true, note);
  });

  // Beta Code as the student types, in the Greek gaps whose switch is on. A
  // phone keyboard composes each word: what it composes is its own until the
  // composition ends (a change made before would be overwritten), so the
  // word is converted then.
  const typingInGreek = (gap) => {
    const convert = () => {
      if (gap.toggle.getAttribute("aria-pressed") === "true") {
        betaCodeInInput(gap.input);
      }
    };
    gap.input.addEventListener("input", (event) => {
      if (!event.isComposing) {
        convert();
      }
    });
    gap.input.addEventListener("compositionend", convert);
    gap.toggle.addEventListener("click", () => {
      const on = gap.toggle.getAttribute("aria-pressed") !== "true";
      gap.toggle.setAttribute("aria-pressed", on ? "true" : "false");
      gap.state.textContent = on ? " bêta-code\u00a0: oui" : " bêta-code\u00a0: non";
      announce(on ? `Trou ${gap.n}\u00a0: le Beta Code devient du grec.` : `Trou ${gap.n}\u00a0: le texte reste tel qu'il est tapé.`);
    });
  };

  // The keypad "Clavier grec", under the Greek gap being typed in. Its keys
  // act on that gap, always at its caret; pressed by touch or mouse, they
  // leave the focus there. On a touch screen the phone's own keyboard stays
  // closed while the keypad is open, until the key "Clavier du téléphone".
  // By the keyboard it is one Tab stop: the arrows move between its keys,
  // Enter and Space type, Escape goes back to the gap.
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
  const touchScreen = () => window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;

  let target = null; // the gap the keys act on
  let declined = null; // the gap where the student asked for the phone's keyboard
  let refocusing = false; // the focus goes back to the gap from the keypad
  const caption = make("p", { class: "keypad-caption", "aria-hidden": "true" }, "Clavier grec");
  const keypad = make("div", { class: "keypad", role: "group", "aria-label": "Clavier grec" }, caption);
  keypad.hidden = true;
  const keys = [];

  // The key "majuscule": the next letter is a capital, with the breathing and
  // accent typed before it (Ὀ, Ἥ); those typed after it go on it anyway.
  let capital = null; // the marks waiting for the capital, or null

  // The caret of the gap: a selection made there is never replaced unseen,
  // it becomes a caret at its end.
  const caretOf = (input) => {
    const end = input.selectionEnd ?? input.value.length;
    input.setSelectionRange(end, end);
    return end;
  };
  const insertText = (input, text) => {
    const caret = caretOf(input);
    input.value = input.value.slice(0, caret) + text + input.value.slice(caret);
    input.setSelectionRange(caret + text.length, caret + text.length);
  };
  const typeBeta = (input, beta) => {
    caretOf(input);
    typeBetaCodeAtCaret(input, beta);
  };
  const showCapital = (on) => {
    capital = on ? [] : null;
    capitalKey.setAttribute("aria-pressed", on ? "true" : "false");
    keypad.classList.toggle("capitals", on);
  };

  // The roving tab stop: the key last used, the first one at the start.
  const makeCurrent = (key) => {
    for (const other of keys) {
      other.tabIndex = other === key ? 0 : -1;
    }
  };
  const addKey = (shown, name, act, className = "") => {
    const key = make("button", { type: "button", class: `key ${className}`.trim(), "aria-label": name, title: name },
      shown);
    key.tabIndex = keys.length === 0 ? 0 : -1;
    key.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      caption.textContent = name;
    });
    key.addEventListener("pointerenter", () => {
      caption.textContent = name;
    });
    key.addEventListener("focus", () => {
      caption.textContent = name;
      makeCurrent(key);
    });
    key.addEventListener("click", () => {
      if (target && !target.input.readOnly) {
        act(target.input);
      }
    });
    keys.push(key);
    keypad.append(key);
    return key;
  };
  for (const [letter, beta, name] of letterNames) {
    addKey(letter, name, (input) => {
      if (capital !== null) {
        const marks = capital.join("");
        showCapital(false);
        typeBeta(input, `*${marks}${beta}`);
      } else {
        typeBeta(input, beta);
      }
    }, "letter");
  }
  for (const [sign, shown, name] of markKeys) {
    addKey(shown, name, (input) => {
      if (capital !== null) {
        capital.push(sign);
        caption.textContent = `majuscule\u00a0: ${name}`;
      } else {
        typeBeta(input, sign);
      }
    }, "sign");
  }
  const capitalKey = addKey("⇧", "majuscule", () => showCapital(capital === null));
  capitalKey.setAttribute("aria-pressed", "false");
  // The ano teleia and the Greek question mark as the Beta Code gives them,
  // in normalization form C (U+00B7 and U+003B, which U+0387 and U+037E are
  // canonically).
  addKey("’", "apostrophe", (input) => insertText(input, "\u2019"));
  addKey("·", "point en haut", (input) => typeBeta(input, ":"));
  addKey(";", "point d'interrogation grec", (input) => typeBeta(input, ";"));
  addKey("␣", "espace", (input) => insertText(input, " "));
  // ⌫ takes the last mark of the letter before the caret (ά gives α), then
  // the letter.
  addKey("⌫", "effacer", (input) => {
    const caret = caretOf(input);
    if (caret === 0) {
      return;
    }
    const chars = [...input.value.slice(0, caret)];
    const last = [...chars.pop().normalize("NFD")];
    last.pop();
    const head = (chars.join("") + last.join("")).normalize("NFC");
    input.value = head + input.value.slice(caret);
    input.setSelectionRange(head.length, head.length);
  });
  const phoneKey = addKey("Clavier du téléphone", "Clavier du téléphone", (input) => {
    declined = target;
    closeKeypad();
    input.blur();
    input.focus();
  }, "wide");

  const closeKeypad = () => {
    keypad.hidden = true;
    showCapital(false);
    target?.input.removeAttribute("inputmode");
  };
  const openKeypad = (gap) => {
    if (target && target !== gap) {
      target.input.removeAttribute("inputmode");
    }
    target = gap;
    if (gap.container.nextElementSibling !== keypad) {
      gap.container.after(keypad);
    }
    const touch = touchScreen();
    phoneKey.hidden = !touch;
    if (touch) {
      gap.input.inputMode = "none";
    }
    keypad.hidden = false;
  };
  const keypadFor = (gap) => {
    gap.input.addEventListener("focus", () => {
      if (refocusing || declined === gap || gap.input.readOnly) {
        return;
      }
      declined = null;
      openKeypad(gap);
    });
    // The phone decides on its keyboard as the finger lands: the keypad's
    // gap says before then that it needs none. A tap in the gap that has the
    // focus brings back the keypad closed by Escape.
    gap.input.addEventListener("pointerdown", () => {
      if (declined === gap || gap.input.readOnly) {
        return;
      }
      if (document.activeElement === gap.input) {
        if (keypad.hidden) {
          openKeypad(gap);
        }
      } else if (touchScreen()) {
        gap.input.inputMode = "none";
      }
    });
    gap.input.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && !keypad.hidden && target === gap) {
        closeKeypad();
      }
    });
  };
  // It closes when the student goes on to a gap that is not Greek; a button
  // pressed elsewhere leaves it, so that nothing moves under the finger.
  document.addEventListener("focusin", (event) => {
    if (event.target.matches?.(".gap-input:not([lang=grc])")) {
      closeKeypad();
    }
  });

  // The arrows: left and right along the keys, up and down to the key above
  // or below (the nearest one in the row before or after), Home and End.
  const shownKeys = () => keys.filter((key) => !key.hidden);
  const keyBelow = (key, down) => {
    const from = key.getBoundingClientRect();
    const x = from.left + from.width / 2;
    let best = null;
    let bestRow = Infinity;
    let bestDistance = Infinity;
    for (const other of shownKeys()) {
      const r = other.getBoundingClientRect();
      const row = down ? r.top - from.top : from.top - r.top;
      if (row < 1) {
        continue;
      }
      const distance = Math.abs(r.left + r.width / 2 - x);
      if (row < bestRow - 1 || (Math.abs(row - bestRow) <= 1 && distance < bestDistance)) {
        best = other;
        bestRow = row;
        bestDistance = distance;
      }
    }
    return best;
  };
  keypad.addEventListener("keydown", (event) => {
    const key = event.target.closest?.(".key");
    if (!key) {
      return;
    }
    const shown = shownKeys();
    const at = shown.indexOf(key);
    let next = null;
    switch (event.key) {
    case "ArrowRight":
      next = shown[(at + 1) % shown.length];
      break;
    case "ArrowLeft":
      next = shown[(at - 1 + shown.length) % shown.length];
      break;
    case "ArrowDown":
    case "ArrowUp":
      next = keyBelow(key, event.key === "ArrowDown");
      break;
    case "Home":
      next = shown[0];
      break;
    case "End":
      next = shown[shown.length - 1];
      break;
    case "Escape":
      if (target) {
        const input = target.input;
        const caret = input.selectionEnd ?? input.value.length;
        closeKeypad();
        refocusing = true;
        input.focus();
        refocusing = false;
        input.setSelectionRange(caret, caret);
      }
      event.preventDefault();
      return;
    default:
      return;
    }
    event.preventDefault();
    if (next) {
      next.focus();
    }
  });

  onRestart(() => {
    whole();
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
    reportResult(total, 0, false);
  });

  onSolution(() => {
    whole();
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
    closeKeypad();
    validateButton.setAttribute("aria-disabled", "true");
    showExplanations();
  });

  const whole = buildBySlices([...data.gaps.keys()], buildGap, null);
  reportResult(total, 0, false);
}
