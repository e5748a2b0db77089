// The text with gaps: one "Valider" marks every gap ("juste", "faux", or what
// is wrong: "presque : l'accent"), shows the explanations and the score. Each
// gap is built here from the data block, in its empty place in the text (a
// long text by slices, the first gaps at once). A Greek gap (lang="grc")
// converts Beta Code as the student types, unless its switch "β→α" is off
// (never in the middle of a phone keyboard's composition: at its end), and
// opens the keypad "Clavier grec" under itself while it is being typed in.
/* global readExerciseData, announce, reportResult, pageOptions, sameAnswer, explanationFor, onRestart, onSolution */
/* global make, teacherNodes, buildBySlices, betaCodeInInput, answerFeedback, printedAs */
/* global keyAnswer, printAnswerKey, greekKeypad */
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

  // The keypad "Clavier grec" (greek_keypad.js), under the Greek gap being
  // typed in; it closes when the student goes on to a gap that is not Greek.
  const keypad = greekKeypad(".gap-input:not([lang=grc])");
  const keypadFor = (gap) => keypad.attach(gap);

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
    keypad.close();
    validateButton.setAttribute("aria-disabled", "true");
    showExplanations();
  });

  const whole = buildBySlices([...data.gaps.keys()], buildGap, null);
  reportResult(total, 0, false);
}
