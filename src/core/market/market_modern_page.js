// The word-market page: the student fills each gap with a word of the market
// (a word then a gap, or a gap then a word) or types it, then validates the
// line; each validation is an expense, each right answer a gain. Answers are
// compared as the teacher's options say. The words and the lines are built
// here from the data block, a long list by slices.
/* global readExerciseData, announce, reportResult, sameAnswer, shuffleChildren, markItem, explanationFor */
/* global onRestart, onSolution, teacherNodes, runsText, make, inPageOrder, buildBySlices, printedAs, keyAnswer */
/* global printAnswerKey */
{
  const data = readExerciseData();
  const byId = (id) => document.getElementById(id);
  let solutionShown = false;

  // The words of the market, built from the data block: a word in Greek
  // alone is one run of Greek, its language put on its button.
  const wordList = document.querySelector(".words");
  const words = data.words.map(runsText);
  const buildWord = (i) => {
    const runs = data.words[i];
    const greekAlone = Array.isArray(runs) && runs.length === 1 && Array.isArray(runs[0]) && runs[0][0] === "grc";
    return make("button", { type: "button", class: "word", "aria-pressed": "false", "data-word": i,
      lang: greekAlone && "grc" }, ...(greekAlone ? [words[i]] : teacherNodes(runs)));
  };
  const wholeMarket = buildBySlices(inPageOrder(words.map((_, i) => i)), buildWord, wordList);

  // The lines of the exercise by their number, each built from the data
  // block: the sentence around its gap, "Valider", the outcome, the line's
  // gains and expenses.
  const rowList = document.querySelector("ol.rows");
  const rows = new Map(data.rows.map((entry) => [entry.n, {
    entry,
    answer: entry.answer,
    greek: entry.lang === "grc",
    gains: 0,
    expenses: 0,
    validated: false,
    right: false,
  }]));
  const buildRow = (row) => {
    const { entry } = row;
    const n = entry.n;
    row.field = make("input", { type: "text", class: "gap", id: `answer-${n}`, "aria-label": `Réponse ${n}`,
      "data-row": n, placeholder: entry.term, autocomplete: "off", autocapitalize: "none", spellcheck: "false" });
    row.outcome = make("span", { class: "outcome", id: `outcome-${n}` });
    row.gainsShown = make("span", { id: `gains-${n}` }, "0");
    row.expensesShown = make("span", { id: `expenses-${n}` }, "0");
    row.item = make("li", { class: "row", value: n },
      make("p", { class: "sentence" },
        ...teacherNodes(entry.start ?? ""), " ", row.field, " ", ...teacherNodes(entry.end ?? "")),
      make("p", { class: "check" },
        make("button", { type: "button", class: "validate", "data-row": n }, "Valider",
          make("span", { class: "visually-hidden" }, ` la ligne ${n}`)),
        row.outcome),
      make("p", { class: "score" }, "Gains\u00a0: ", row.gainsShown, " · Dépenses\u00a0: ", row.expensesShown));
    row.explain = explanationFor(row.item, entry.explanation);
    return row.item;
  };
  const wholeRows = buildBySlices(inPageOrder([...rows.values()]), buildRow, rowList);
  const whole = () => {
    wholeMarket();
    wholeRows();
  };
  // A new start: the lines and the words in a new order when the teacher asked for it.
  const shuffle = () => {
    shuffleChildren(rowList, "li.row");
    shuffleChildren(wordList, "button.word");
  };
  // The answer key: each sentence with its word, numbered as on the worksheet.
  if (printedAs === "answer key") {
    printAnswerKey([...rows.values()].map(({ entry }) => ({
      n: entry.n,
      nodes: [...teacherNodes(entry.start ?? ""), " ", keyAnswer(entry.answer, entry.lang),
        ...(entry.term ? [` (${entry.term})`] : []), " ", ...teacherNodes(entry.end ?? "")],
      explanation: entry.explanation,
    })));
  }

  let totalGains = 0;
  let totalExpenses = 0;

  // The gap or the word chosen first, waiting for the other.
  let chosenGap = null;
  let chosenWord = null;
  let touching = false;

  const report = () => {
    const lines = [...rows.values()];
    const right = lines.filter((row) => row.right).length;
    const validated = lines.filter((row) => row.validated).length;
    reportResult(lines.length, right, lines.length > 0 && validated === lines.length);
  };

  const forgetChoices = () => {
    if (chosenGap) {
      chosenGap.classList.remove("chosen");
    }
    if (chosenWord) {
      chosenWord.setAttribute("aria-pressed", "false");
    }
    chosenGap = null;
    chosenWord = null;
  };

  const wordOf = (button) => words[Number(button.getAttribute("data-word"))];

  const place = (field, button) => {
    if (solutionShown) {
      return;
    }
    const word = wordOf(button);
    forgetChoices();
    field.value = word;
    announce(`${field.getAttribute("aria-label")}\u00a0: ${word}`);
  };

  const chooseGap = (field) => {
    forgetChoices();
    chosenGap = field;
    field.classList.add("chosen");
    announce(`${field.getAttribute("aria-label")} choisie\u00a0: choisissez un mot.`);
  };

  const chooseWord = (button) => {
    const again = chosenWord === button;
    forgetChoices();
    if (again) {
      announce("");
      return;
    }
    chosenWord = button;
    button.setAttribute("aria-pressed", "true");
    announce(`Mot choisi\u00a0: ${wordOf(button)}. Choisissez une réponse.`);
  };

  // One listener of each kind for the words, and for the gaps.
  wordList.addEventListener("click", (event) => {
    const button = event.target.closest("button.word");
    if (!button) {
      return;
    }
    if (chosenGap) {
      place(chosenGap, button);
    } else {
      chooseWord(button);
    }
  });

  const gapOf = (event) => (event.target.matches?.("input.gap") ? event.target : null);
  rowList.addEventListener("pointerdown", (event) => {
    const field = gapOf(event);
    if (field) {
      touching = event.pointerType === "touch" && chosenGap !== field;
    }
  });
  rowList.addEventListener("click", (event) => {
    const field = gapOf(event);
    if (!field) {
      return;
    }
    const touch = touching;
    touching = false;
    if (chosenWord) {
      place(field, chosenWord);
    } else if (chosenGap !== field) {
      chooseGap(field);
    } else {
      return;
    }
    // A tap chooses the gap without bringing up the phone's keyboard; a second tap types.
    if (touch) {
      field.blur();
    }
  });
  rowList.addEventListener("keydown", (event) => {
    const field = gapOf(event);
    if (!field || event.key !== "Enter") {
      return;
    }
    event.preventDefault();
    if (chosenWord) {
      place(field, chosenWord);
    } else {
      chooseGap(field);
    }
  });

  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && (chosenGap || chosenWord)) {
      forgetChoices();
      announce("");
    }
  });

  // "Valider" of line n: an expense, and a gain when the answer is right.
  const validate = (n) => {
    if (solutionShown) {
      return;
    }
    const row = rows.get(n);
    const outcome = row.outcome;
    row.expenses++;
    totalExpenses++;
    row.right = sameAnswer(row.field.value, row.answer);
    let text;
    if (row.right) {
      row.gains++;
      totalGains++;
      text = row.answer;
      outcome.className = "outcome right";
    } else {
      row.field.value = "";
      text = "--- Erreur ---";
      outcome.className = "outcome wrong";
    }
    row.validated = true;
    outcome.textContent = text;
    if (row.right && row.greek) {
      outcome.lang = "grc";
    } else {
      outcome.removeAttribute("lang");
    }
    markItem(row.item, row.right);
    row.explain();
    row.gainsShown.textContent = row.gains;
    row.expensesShown.textContent = row.expenses;
    byId("total-gains").textContent = totalGains;
    byId("total-expenses").textContent = totalExpenses;
    announce(`Ligne ${n}\u00a0: ${text}. Gains\u00a0: ${row.gains}, dépenses\u00a0: ${row.expenses}.`);
    report();
  };

  rowList.addEventListener("click", (event) => {
    const button = event.target.closest("button.validate");
    if (button) {
      validate(Number(button.getAttribute("data-row")));
    }
  });
  report();

  onRestart(() => {
    whole();
    solutionShown = false;
    forgetChoices();
    totalGains = 0;
    totalExpenses = 0;
    for (const row of rows.values()) {
      Object.assign(row, { gains: 0, expenses: 0, validated: false, right: false });
      row.field.value = "";
      row.field.readOnly = false;
      const outcome = row.outcome;
      outcome.textContent = "";
      outcome.className = "outcome";
      outcome.removeAttribute("lang");
      row.gainsShown.textContent = "0";
      row.expensesShown.textContent = "0";
    }
    for (const button of document.querySelectorAll("button.validate")) {
      button.removeAttribute("aria-disabled");
    }
    byId("total-gains").textContent = "0";
    byId("total-expenses").textContent = "0";
    shuffle();
    report();
  });

  // "Voir la solution": every answer written in, marked as given; the lines
  // are no longer validated.
  onSolution(() => {
    whole();
    solutionShown = true;
    forgetChoices();
    for (const row of rows.values()) {
      row.field.value = row.answer;
      row.field.readOnly = true;
      markItem(row.item, null);
      row.explain();
    }
    for (const button of document.querySelectorAll("button.validate")) {
      button.setAttribute("aria-disabled", "true");
    }
  });
}
