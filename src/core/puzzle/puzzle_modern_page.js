// The puzzle page: the student takes pieces of the source text (selected with
// the mouse, a finger or the keyboard) into the answers, by dragging them or
// with "Placer la sélection", or types them; "Correction" marks every answer.
// Answers are compared as the teacher's options say. The rows are built here
// from the data block, a long list by slices.
/* global readExerciseData, announce, trimSpaces, reportResult, sameAnswer, shuffleChildren, explanationFor */
/* global onRestart, onSolution, teacherNodes, runsText, make, inPageOrder, buildBySlices, printedAs, keyAnswer */
/* global printAnswerKey */
{
  const data = readExerciseData();
  const source = document.getElementById("source");
  // The piece of the source text last selected.
  let lastPiece = "";
  let corrected = false;

  // A row as the student sees it, built from the data block: the teacher's
  // segment, the answer and its button, the feedback, the model answer.
  const rowList = document.querySelector("ul.rows");
  const build = (row) => {
    const { n, entry } = row;
    const segment = entry.segment === undefined ? null
      : make("p", { class: "segment", id: `segment-${n}` }, ...teacherNodes(entry.segment));
    row.input = make("input", {
      type: "text", id: `answer-${n}`, "data-row": n, autocomplete: "off", autocapitalize: "off", spellcheck: "false",
      lang: entry.lang, "aria-describedby": segment ? `segment-${n} feedback-${n}` : `feedback-${n}`,
    });
    row.feedback = make("p", { class: "feedback", id: `feedback-${n}` });
    row.model = make("p", { class: "model", id: `model-${n}`, hidden: true }, "Réponse exacte\u00a0: ",
      ...teacherNodes(entry.answer));
    const item = make("li", { class: "row" }, ...(segment ? [segment] : []),
      make("label", { for: `answer-${n}` }, `Réponse ${n}`),
      make("div", { class: "answer-line" }, row.input,
        make("button", { type: "button", id: `place-${n}`, "data-row": n }, "Placer la sélection",
          make("span", { class: "visually-hidden" }, ` dans la réponse ${n}`))),
      row.feedback, row.model);
    row.explain = explanationFor(item, entry.explanation);
    return item;
  };
  const rows = data.rows.map((entry) => ({ entry, n: entry.row, answer: runsText(entry.answer), input: null }));
  const byNumber = new Map(rows.map((row) => [String(row.n), row]));
  const whole = buildBySlices(inPageOrder(rows), build, rowList);
  const rowOf = (event) => {
    const control = event.target.closest && event.target.closest("[data-row]");
    return control ? { row: byNumber.get(control.dataset.row), button: control.localName === "button" } : null;
  };

  // On paper, short segments with short answers go in two columns.
  rowList.classList.toggle("short", rows.every(({ entry, answer }) =>
    runsText(entry.segment ?? "").length <= 24 && answer.length <= 24));

  // The answer key: each segment and the piece of the source text it takes.
  if (printedAs === "answer key") {
    printAnswerKey(rows.map(({ entry }) => ({
      nodes: [...(entry.segment === undefined ? [] : [...teacherNodes(entry.segment), " — "]),
        keyAnswer(entry.answer, entry.lang)],
      explanation: entry.explanation,
    })));
  }

  // A row not built yet holds no answer.
  const valueOf = (row) => (row.input ? row.input.value : "");
  const countRight = () => rows.filter((row) => sameAnswer(trimSpaces(valueOf(row)), row.answer)).length;
  reportResult(rows.length, countRight(), false);

  const inSource = (node) => node !== null && source.contains(node);

  // The piece last selected in the source text: tapping or clicking a button
  // elsewhere may clear the selection, the piece is kept. A selection that
  // reaches out of the source text is no piece of it.
  const keepPiece = () => {
    const selection = getSelection();
    if (!selection.rangeCount) {
      return;
    }
    const anchor = inSource(selection.anchorNode);
    const focus = inSource(selection.focusNode);
    if (anchor && focus) {
      lastPiece = selection.toString();
    } else if (anchor || focus) {
      lastPiece = "";
    }
  };
  document.addEventListener("selectionchange", keepPiece);
  source.addEventListener("dragstart", (event) => {
    if (event.dataTransfer) {
      event.dataTransfer.effectAllowed = "copy";
    }
  });

  const say = (row, text, wrong) => {
    row.feedback.textContent = text;
    row.feedback.className = wrong ? "feedback wrong" : "feedback";
  };

  // Puts a piece of the source text into the row's answer, if it is the answer.
  const place = (row, piece) => {
    piece = trimSpaces(piece);
    if (piece === "") {
      say(row, "Sélectionnez d'abord un morceau du texte source.", true);
      announce(row.feedback.textContent);
      return;
    }
    if (!sameAnswer(piece, row.answer)) {
      say(row, "Réponse incorrecte", true);
      announce(`Réponse ${row.n}\u00a0: Réponse incorrecte`);
      return;
    }
    row.input.value = piece;
    say(row, "", false);
    announce(`Réponse ${row.n}\u00a0: ${piece}`);
    if (!corrected) {
      reportResult(rows.length, countRight(), false);
    }
  };

  const allowDrop = (event) => {
    event.preventDefault();
    if (event.dataTransfer) {
      event.dataTransfer.dropEffect = "copy";
    }
  };

  // One listener of each kind for every row.
  // A "Placer la sélection" button takes no focus from the source text, whose selection stays.
  rowList.addEventListener("mousedown", (event) => {
    if (rowOf(event)?.button) {
      event.preventDefault();
    }
  });
  rowList.addEventListener("click", (event) => {
    const target = rowOf(event);
    if (target?.button) {
      keepPiece();
      place(target.row, lastPiece);
    }
  });
  const onAnswer = (event) => {
    const target = rowOf(event);
    return target && !target.button ? target.row : null;
  };
  for (const type of ["dragenter", "dragover"]) {
    rowList.addEventListener(type, (event) => {
      if (onAnswer(event)) {
        allowDrop(event);
      }
    });
  }
  rowList.addEventListener("drop", (event) => {
    const row = onAnswer(event);
    if (!row) {
      return;
    }
    event.preventDefault();
    const transfer = event.dataTransfer;
    place(row, transfer ? transfer.getData("text/plain") || transfer.getData("text") : "");
  });

  // The keyboard in the source text: arrows move an invisible caret, with
  // Shift they extend the selection; Ctrl (Alt on a Mac) goes by words; up and
  // down go by lines; Home and End go to the ends of the line, with Ctrl to the
  // ends of the text.
  const caret = { anchor: 0, focus: 0 };
  const moves = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -3, ArrowDown: 3, Home: -2, End: 2 };

  // The offset in the source text's characters of a point of the page.
  const textOffset = (node, offset) => {
    const range = document.createRange();
    range.setStart(source, 0);
    range.setEnd(node, offset);
    return range.toString().length;
  };

  // The point of the page at an offset in the source text's characters.
  const domPoint = (offset) => {
    const walker = document.createTreeWalker(source, NodeFilter.SHOW_TEXT);
    let last = null;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (offset <= node.length) {
        return [node, offset];
      }
      offset -= node.length;
      last = node;
    }
    return last ? [last, last.length] : [source, 0];
  };

  const isMark = (c) => /[\u0300-\u036f\u1dc0-\u1dff]/.test(c || "");

  // Where the caret goes from `focus` in `text`.
  const movedCaret = (text, focus, move, event) => {
    const length = text.length;
    const lineStart = text.lastIndexOf("\n", focus - 1) + 1;
    let lineEnd = text.indexOf("\n", focus);
    if (lineEnd < 0) {
      lineEnd = length;
    }
    if (move === -2) {
      return event.ctrlKey ? 0 : lineStart;
    }
    if (move === 2) {
      return event.ctrlKey ? length : lineEnd;
    }
    if (move === 3) {
      if (lineEnd === length) {
        return length;
      }
      const next = lineEnd + 1;
      const nextEnd = text.indexOf("\n", next);
      return Math.min(next + focus - lineStart, nextEnd < 0 ? length : nextEnd);
    }
    if (move === -3) {
      if (lineStart === 0) {
        return 0;
      }
      const previous = text.lastIndexOf("\n", lineStart - 2) + 1;
      return Math.min(previous + focus - lineStart, lineStart - 1);
    }
    let f = focus;
    if (event.ctrlKey || event.altKey) {
      if (move > 0) {
        while (f < length && /\s/.test(text[f])) f++;
        while (f < length && !/\s/.test(text[f])) f++;
      } else {
        while (f > 0 && /\s/.test(text[f - 1])) f--;
        while (f > 0 && !/\s/.test(text[f - 1])) f--;
      }
      return f;
    }
    f = Math.min(length, Math.max(0, f + move));
    // Not between a letter and its accents.
    while (f > 0 && f < length && isMark(text[f])) f += move;
    return f;
  };

  source.addEventListener("keydown", (event) => {
    const move = moves[event.key];
    if (move === undefined || event.metaKey) {
      return;
    }
    const selection = getSelection();
    if (selection.rangeCount && inSource(selection.anchorNode) && inSource(selection.focusNode)) {
      caret.anchor = textOffset(selection.anchorNode, selection.anchorOffset);
      caret.focus = textOffset(selection.focusNode, selection.focusOffset);
    }
    caret.focus = movedCaret(source.textContent, caret.focus, move, event);
    if (!event.shiftKey) {
      caret.anchor = caret.focus;
    }
    const [anchorNode, anchorOffset] = domPoint(caret.anchor);
    const [focusNode, focusOffset] = domPoint(caret.focus);
    selection.setBaseAndExtent(anchorNode, anchorOffset, focusNode, focusOffset);
    // At once: the selection's change event comes later, maybe after the focus has left.
    keepPiece();
    event.preventDefault();
  });

  // "Correction": every answer marked right or wrong, with its model answer.
  const correction = document.getElementById("correction");
  correction.addEventListener("click", () => {
    if (corrected) {
      return;
    }
    whole();
    corrected = true;
    let right = 0;
    for (const row of rows) {
      const value = trimSpaces(row.input.value);
      const ok = sameAnswer(value, row.answer);
      row.input.value = value;
      if (ok) {
        right++;
      }
      row.input.classList.add(ok ? "right" : "wrong");
      say(row, ok ? "Juste" : "Faux", !ok);
      if (ok) {
        row.feedback.className = "feedback right";
      }
      row.model.hidden = false;
      row.explain();
    }
    correction.setAttribute("aria-disabled", "true");
    announce(`Correction\u00a0: ${right}${right > 1 ? " réponses justes" : " réponse juste"} sur ${rows.length}.`);
    reportResult(rows.length, right, true);
  });

  onRestart(() => {
    whole();
    corrected = false;
    lastPiece = "";
    for (const row of rows) {
      row.input.value = "";
      row.input.classList.remove("right", "wrong", "given");
      say(row, "", false);
      row.model.hidden = true;
    }
    correction.removeAttribute("aria-disabled");
    shuffleChildren(rowList, "li.row");
    reportResult(rows.length, 0, false);
  });

  // "Voir la solution": every answer written in, marked as given.
  onSolution(() => {
    whole();
    corrected = true;
    for (const row of rows) {
      row.input.value = row.answer;
      row.input.classList.remove("right", "wrong");
      row.input.classList.add("given");
      say(row, "Réponse donnée", false);
      row.feedback.className = "feedback given";
      row.model.hidden = false;
      row.explain();
    }
    correction.setAttribute("aria-disabled", "true");
  });
}
