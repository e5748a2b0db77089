// The word-market page: the student fills each gap with a word of the market
// (a word then a gap, or a gap then a word) or types it, then validates the
// line; each validation is an expense, each right answer a gain. Answers are
// compared as the teacher's options say.
/* global readExerciseData, announce, reportResult, sameAnswer, shuffleChildren, markItem, explanationFor */
/* global onRestart, onSolution */
{
  const data = readExerciseData();
  const words = data.words;
  const byId = (id) => document.getElementById(id);
  let solutionShown = false;

  // The lines of the exercise by their number.
  const rows = new Map();
  for (const row of data.rows) {
    rows.set(row.n, {
      answer: row.answer,
      gains: 0,
      expenses: 0,
      validated: false,
      right: false,
      field: byId(`answer-${row.n}`),
    });
    const line = rows.get(row.n);
    line.item = line.field.closest("li");
    line.explain = explanationFor(line.item, row.explanation);
  }
  const rowList = document.querySelector("ol.rows");
  const wordList = document.querySelector(".words");
  const shuffle = () => {
    shuffleChildren(rowList, "li.row");
    shuffleChildren(wordList, "button.word");
  };
  shuffle();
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
    announce(`${field.getAttribute("aria-label")} : ${word}`);
  };

  const chooseGap = (field) => {
    forgetChoices();
    chosenGap = field;
    field.classList.add("chosen");
    announce(`${field.getAttribute("aria-label")} choisie : choisissez un mot.`);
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
    announce(`Mot choisi : ${wordOf(button)}. Choisissez une réponse.`);
  };

  for (const button of document.querySelectorAll("button.word")) {
    button.addEventListener("click", () => {
      if (chosenGap) {
        place(chosenGap, button);
      } else {
        chooseWord(button);
      }
    });
  }

  for (const { field } of rows.values()) {
    field.addEventListener("pointerdown", (event) => {
      touching = event.pointerType === "touch" && chosenGap !== field;
    });
    field.addEventListener("click", () => {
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
    field.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") {
        return;
      }
      event.preventDefault();
      if (chosenWord) {
        place(field, chosenWord);
      } else {
        chooseGap(field);
      }
    });
  }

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
    const outcome = byId(`outcome-${n}`);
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
    if (row.right && row.field.hasAttribute("data-greek")) {
      outcome.lang = "grc";
    } else {
      outcome.removeAttribute("lang");
    }
    markItem(row.item, row.right);
    row.explain();
    byId(`gains-${n}`).textContent = row.gains;
    byId(`expenses-${n}`).textContent = row.expenses;
    byId("total-gains").textContent = totalGains;
    byId("total-expenses").textContent = totalExpenses;
    announce(`Ligne ${n} : ${text}. Gains : ${row.gains}, dépenses : ${row.expenses}.`);
    report();
  };

  for (const button of document.querySelectorAll("button.validate")) {
    button.addEventListener("click", () => validate(Number(button.getAttribute("data-row"))));
  }
  report();

  onRestart(() => {
    solutionShown = false;
    forgetChoices();
    totalGains = 0;
    totalExpenses = 0;
    for (const [n, row] of rows) {
      Object.assign(row, { gains: 0, expenses: 0, validated: false, right: false });
      row.field.value = "";
      row.field.readOnly = false;
      const outcome = byId(`outcome-${n}`);
      outcome.textContent = "";
      outcome.className = "outcome";
      outcome.removeAttribute("lang");
      byId(`gains-${n}`).textContent = "0";
      byId(`expenses-${n}`).textContent = "0";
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
