// The table of forms: each table's cells to find hold a field, named by the
// table, its row and its column ("λόγος — génitif pluriel"); the others show
// their first form. With "Cases à trouver" set to a number, that many cells
// of each table are drawn at each attempt among those that hold a form and
// that the teacher did not mark "donnée" (a new draw on "Recommencer"); else
// the cells to find are all those marked "à trouver".
// One "Valider" marks every field ("juste", "faux", or what is wrong:
// "presque : l'accent"), shows the explanations and the score. In a Greek
// table the fields convert Beta Code as the student types, unless the switch
// "β→α" is off (never in the middle of a phone keyboard's composition: at its
// end), and the keypad "Clavier grec" opens under the table being filled in.
// Tab goes from field to field; the arrows go to the field above or below,
// and, from either end of the text, to the one before or after.
/* global readExerciseData, announce, reportResult, pageOptions, explanationFor, onRestart, onSolution */
/* global make, buildBySlices, betaCodeInInput, answerFeedback, printedAs, keyAnswer, greekKeypad */
{
  const data = readExerciseData();
  const drawnCells = data.drawnCells ?? 0;
  const boxes = document.querySelectorAll(".paradigms .paradigm");
  const validateButton = document.getElementById("validate");
  const betaExplained = "Transformer le bêta-code en grec pendant la frappe";
  const holdsForm = (cell) => (cell.forms ?? []).some((form) => form.trim() !== "");

  // Each table: its data, its rows of <td>, the names of its cells.
  const tables = data.tables.map((entry, t) => {
    const box = boxes[t];
    const table = box.querySelector("table");
    const caption = table.caption.textContent.trim();
    const columns = [...table.tHead.rows[0].cells].slice(1).map((th) => th.textContent.trim());
    const rows = [...table.tBodies[0].rows];
    const nameOf = (r, c) => {
      const headings = [rows[r].cells[0].textContent.trim(), columns[c]].filter((text) => text !== "").join(" ");
      const place = headings || `ligne ${r + 1}, colonne ${c + 1}`;
      return caption ? `${caption} — ${place}` : place;
    };
    const explanation = make("div", { class: "paradigm-explanation" });
    box.append(explanation);
    return { entry, box, rows, nameOf, explain: explanationFor(explanation, entry.explanation), toFind: new Set() };
  });

  // The cells to find of each table, as "row,column": drawn anew, or those marked.
  const draw = () => {
    for (const table of tables) {
      const candidates = [];
      table.entry.cells.forEach((row, r) => row.forEach((cell, c) => {
        if (!cell.given && (drawnCells === 0 || holdsForm(cell))) {
          candidates.push(`${r},${c}`);
        }
      }));
      const count = drawnCells > 0 ? Math.min(drawnCells, candidates.length) : candidates.length;
      // The first `count` of a random order (Fisher and Yates, stopped there).
      for (let i = 0; i < count && drawnCells > 0; i++) {
        const j = i + Math.floor(Math.random() * (candidates.length - i));
        [candidates[i], candidates[j]] = [candidates[j], candidates[i]];
      }
      table.toFind = new Set(candidates.slice(0, count));
    }
  };

  // The Beta Code switch, for the whole page, when a table is Greek.
  const anyGreek = data.tables.some((entry) => entry.lang === "grc");
  let betaOn = true;
  if (anyGreek && printedAs === "") {
    const state = make("span", { class: "beta-state", "aria-hidden": "true" }, " bêta-code\u00a0: oui");
    const toggle = make("button", { type: "button", class: "beta-switch", "aria-pressed": "true", title: betaExplained },
      "β→α", make("span", { class: "visually-hidden" }, " (toutes les cases)"), state);
    toggle.addEventListener("click", () => {
      betaOn = !betaOn;
      toggle.setAttribute("aria-pressed", betaOn ? "true" : "false");
      state.textContent = betaOn ? " bêta-code\u00a0: oui" : " bêta-code\u00a0: non";
      announce(betaOn ? "Le Beta Code devient du grec." : "Le texte reste tel qu'il est tapé.");
    });
    document.querySelector(".paradigms").before(make("p", { class: "beta-line" }, toggle));
  }

  const keypad = greekKeypad(".paradigm-input:not([lang=grc])");
  let fields = [];

  // The arrows: up and down to the field of the same column above or below,
  // left and right (from either end of the text) to the field before or after
  // in the same row, else in the table.
  const moveFrom = (field, key) => {
    const input = field.input;
    const atStart = input.selectionStart === 0 && input.selectionEnd === 0;
    const atEnd = input.selectionStart === input.value.length && input.selectionEnd === input.value.length;
    const mine = fields.filter((other) => other.table === field.table);
    const at = mine.indexOf(field);
    let next = null;
    if (key === "ArrowUp" || key === "ArrowDown") {
      const column = mine.filter((other) => other.c === field.c);
      const i = column.indexOf(field) + (key === "ArrowDown" ? 1 : -1);
      next = column[i] ?? null;
    } else if (key === "ArrowLeft" && atStart) {
      next = mine[at - 1] ?? null;
    } else if (key === "ArrowRight" && atEnd) {
      next = mine[at + 1] ?? null;
    } else {
      return false;
    }
    if (next) {
      next.input.focus();
      next.input.setSelectionRange(next.input.value.length, next.input.value.length);
    }
    return true;
  };

  // A cell of a row as the draw makes it: a field, a form shown, or nothing.
  const fillCell = (table, r, c, td) => {
    const cell = table.entry.cells[r][c];
    const forms = (cell.forms ?? []).filter((form) => form.trim() !== "");
    const lang = table.entry.lang;
    td.className = "";
    if (printedAs === "answer key") {
      // The key gives every form of every cell.
      td.replaceChildren(...(forms.length ? [keyAnswer(forms.join(" ou "), lang)] : []));
      return;
    }
    if (!table.toFind.has(`${r},${c}`)) {
      td.className = forms.length ? "shown" : "";
      td.replaceChildren(...(forms.length ? [make("span", { lang }, forms[0])] : []));
      return;
    }
    const input = make("input", {
      type: "text",
      class: "paradigm-input",
      "aria-label": table.nameOf(r, c),
      size: Math.max(4, ...forms.map((form) => [...form.normalize("NFC")].filter((ch) => !/\p{M}/u.test(ch)).length + 1)),
      lang: lang === "grc" && "grc",
      autocomplete: "off",
      autocapitalize: "none",
      spellcheck: "false",
    });
    td.className = "to-find";
    td.replaceChildren(input);
    const field = { table, r, c, input, container: table.box, answers: forms, td };
    fields.push(field);
    if (lang === "grc") {
      const convert = () => {
        if (betaOn) {
          betaCodeInInput(input);
        }
      };
      input.addEventListener("input", (event) => {
        if (!event.isComposing) {
          convert();
        }
      });
      input.addEventListener("compositionend", convert);
      keypad.attach(field);
    }
    input.addEventListener("keydown", (event) => {
      if (!event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey && moveFrom(field, event.key)) {
        event.preventDefault();
      }
    });
  };

  // Built row by row, the first rows at once; a new attempt builds them again.
  const rowItems = tables.flatMap((table) => table.rows.map((row, r) => ({ table, row, r })));
  const buildRow = ({ table, row, r }) => {
    [...row.cells].slice(1).forEach((td, c) => fillCell(table, r, c, td));
  };
  const start = () => {
    keypad.close();
    fields = [];
    draw();
    const whole = buildBySlices(rowItems, buildRow, null);
    const total = tables.reduce((sum, table) => sum + table.toFind.size, 0);
    return { whole, total };
  };
  let attempt = start();

  const markField = (field, result) => {
    let mark = field.td.querySelector(".mark");
    if (!mark) {
      mark = make("span");
      field.td.append(mark);
    }
    const ok = result === null || result.verdict === "right";
    mark.className = result === null ? "mark given" : ok ? "mark right" : `mark wrong ${result.verdict}`;
    mark.textContent = result === null ? "réponse donnée" : result.words;
    field.input.setAttribute("aria-invalid", ok ? "false" : "true");
  };
  const feedbackFor = (field) => answerFeedback(field.input.value, field.answers, pageOptions.comparison);
  const showExplanations = () => {
    for (const table of tables) {
      table.explain();
    }
  };

  validateButton.addEventListener("click", () => {
    attempt.whole();
    let right = 0;
    for (const field of fields) {
      const result = feedbackFor(field);
      if (result.verdict === "right") {
        right++;
      }
      markField(field, result);
    }
    showExplanations();
    announce(`${right} case${right > 1 ? "s" : ""} juste${right > 1 ? "s" : ""} sur ${attempt.total}.`);
    reportResult(attempt.total, right, true);
  });

  onRestart(() => {
    attempt.whole();
    attempt = start();
    attempt.whole();
    validateButton.removeAttribute("aria-disabled");
    reportResult(attempt.total, 0, false);
  });

  onSolution(() => {
    attempt.whole();
    for (const field of fields) {
      const result = feedbackFor(field);
      if (result.verdict !== "right") {
        field.input.value = field.answers[0] ?? "";
        markField(field, null);
      } else {
        markField(field, result);
      }
      field.input.readOnly = true;
    }
    keypad.close();
    validateButton.setAttribute("aria-disabled", "true");
    showExplanations();
  });

  if (printedAs === "answer key") {
    showExplanations();
  }
  reportResult(attempt.total, 0, false);
}
