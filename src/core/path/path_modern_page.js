// The words-on-path page: the student fills the grid (10 × 10 unless the
// teacher chose another size), a letter at a
// time (typed, or with the letter buttons); a wrong letter is refused and
// counted; "Vérification" reveals the letters still missing. Letters are
// compared as the teacher's options say.
/* global readExerciseData, statusLine, announce, reportResult, sameAnswer, explanationFor, onRestart */
/* global onSolution */
{
  const data = readExerciseData();
  const cells = data.cells;
  const columns = data.columns ?? 10;
  const rows = data.rows ?? 10;
  const byId = (id) => document.getElementById(id);
  const squares = cells.map((cell, k) => byId(`q${k}`));
  // The squares whose letter the verification gave.
  const revealed = cells.map(() => false);
  const total = cells.filter((cell) => cell !== "").length;
  let current = 0;
  let across = true;
  let tries = 0;
  let errors = 0;
  let finished = false;
  let touching = false;

  // The message of a wrong letter shows under the grid, where the student looks.
  byId("counts").insertAdjacentElement("afterend", statusLine);

  // The Latin capitals that look like Greek ones: typed on a Latin keyboard
  // into a square whose letter is Greek, they are meant as the Greek letter.
  const lookalikes = {
    A: "Α", B: "Β", E: "Ε", Z: "Ζ", H: "Η", I: "Ι", K: "Κ",
    M: "Μ", N: "Ν", O: "Ο", P: "Ρ", T: "Τ", X: "Χ", Y: "Υ",
  };
  const isGreek = (letter) => /\p{Script=Greek}/u.test(letter);
  const asGreek = (value, letter) => {
    const greek = lookalikes[value.toUpperCase()];
    return greek !== undefined && isGreek(letter) ? greek : value;
  };

  // A letter fits a square in either case, or as the options' comparison allows.
  const fitsAsTyped = (value, letter) =>
    value === letter || value === letter.toLowerCase() || value === letter.toUpperCase();
  const fits = (value, letter) => {
    value = asGreek(value.normalize("NFC"), letter);
    return fitsAsTyped(value, letter) || (letter !== "" && value !== "" && sameAnswer(value, letter));
  };

  const report = () => {
    const right = squares.filter((square, k) =>
      cells[k] !== "" && !revealed[k] && square.value !== "" && fits(square.value, cells[k])).length;
    reportResult(total, right, finished);
  };

  // The square that Tab reaches and the letter buttons fill.
  const setCurrent = (k, focus) => {
    squares[current].classList.remove("current");
    squares[current].tabIndex = -1;
    current = k;
    squares[k].classList.add("current");
    squares[k].tabIndex = 0;
    if (focus) {
      squares[k].focus();
      squares[k].select();
    }
  };

  // The square after k, across or down (the last of its line stays).
  const next = (k) => {
    if (across) {
      return k % columns < columns - 1 ? k + 1 : k;
    }
    return k < (rows - 1) * columns ? k + columns : k;
  };

  // A letter entered into square k, by the keyboard or a letter button.
  const enter = (k, letter) => {
    const square = squares[k];
    square.value = letter;
    square.setAttribute("data-entered", letter);
    tries++;
    if (fits(letter, cells[k])) {
      // A lookalike or a letter that the comparison forgives shows as the square's own.
      if (!fitsAsTyped(letter, cells[k])) {
        square.value = cells[k];
        square.setAttribute("data-entered", cells[k]);
      }
      statusLine.textContent = "";
      setCurrent(next(k), document.activeElement === square);
    } else {
      errors++;
      square.value = "";
      square.setAttribute("data-entered", "");
      announce(`Ceci n'est pas la bonne lettre\u00a0!! \n${tries} essai(s) / 100\n${errors} erreur(s)`);
    }
    byId("tries").textContent = tries;
    byId("errors").textContent = errors;
    report();
  };

  // What the square holds after typing: the letter typed over the one before, if any.
  const typed = (k) => {
    const square = squares[k];
    const before = square.getAttribute("data-entered") || "";
    const value = square.value;
    if (value === "") {
      square.setAttribute("data-entered", "");
      report();
      return;
    }
    // The same event twice (some browsers send input after compositionend) is one letter.
    if (value === before) {
      return;
    }
    let letter = value;
    if (before !== "") {
      if (value.startsWith(before)) {
        letter = value.slice(before.length);
      } else if (value.endsWith(before)) {
        letter = value.slice(0, value.length - before.length);
      }
    }
    enter(k, letter.normalize("NFC"));
  };

  const arrows = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -columns, ArrowDown: columns };

  squares.forEach((square, k) => {
    square.setAttribute("autocomplete", "off");
    square.setAttribute("autocapitalize", "none");
    square.setAttribute("spellcheck", "false");
    square.addEventListener("focus", () => {
      setCurrent(k, false);
      square.select();
    });
    square.addEventListener("pointerdown", (event) => {
      touching = event.pointerType === "touch" && current !== k;
    });
    square.addEventListener("click", () => {
      // A tap chooses the square without bringing up the phone's keyboard; a second tap types.
      if (touching) {
        touching = false;
        square.blur();
      }
    });
    // A dead key's accent waits for its letter; a phone keyboard that composes
    // whole words gives its letters at once.
    square.addEventListener("input", (event) => {
      if (!event.isComposing || /\p{L}/u.test(square.value)) {
        typed(k);
      }
    });
    square.addEventListener("compositionend", () => typed(k));
    // The arrows go from square to square; across or down follows the last arrow.
    square.addEventListener("keydown", (event) => {
      if (!event.key.startsWith("Arrow")) {
        return;
      }
      event.preventDefault();
      const step = arrows[event.key];
      across = step === -1 || step === 1;
      const row = Math.floor(k / columns);
      const column = k % columns;
      const inside = (step === -1 && column > 0) || (step === 1 && column < columns - 1)
        || (step === -columns && row > 0) || (step === columns && row < rows - 1);
      if (inside) {
        setCurrent(k + step, true);
      }
    });
  });

  for (const button of document.querySelectorAll(".letters button")) {
    button.addEventListener("click", () => enter(current, data.letters[Number(button.getAttribute("data-letter"))]));
  }

  const explain = explanationFor(document.querySelector(".clues"), data.explanation);

  // "Vérification": the letters missing or wrong are given, and counted as such.
  const verify = () => {
    const corrected = [];
    let right = 0;
    squares.forEach((square, k) => {
      if (fits(square.value, cells[k])) {
        if (cells[k] !== "" && !revealed[k]) {
          right++;
        }
        return;
      }
      square.value = cells[k];
      square.setAttribute("data-entered", cells[k]);
      revealed[k] = true;
      square.classList.add("revealed");
      square.setAttribute("aria-describedby", "revealed-note");
      corrected.push(square.getAttribute("aria-label").slice(5));
    });
    finished = true;
    report();
    const list = corrected.length ? `\nCases corrigées\u00a0: ${corrected.join(", ")}.` : "";
    explain();
    return { right, list };
  };
  byId("verify").addEventListener("click", () => {
    const { right, list } = verify();
    announce(`Vérification\u00a0: ${right} lettre(s) juste(s) sur ${total}.${list}`);
  });

  onRestart(() => {
    squares.forEach((square, k) => {
      square.value = "";
      square.setAttribute("data-entered", "");
      square.classList.remove("revealed");
      square.removeAttribute("aria-describedby");
      revealed[k] = false;
    });
    tries = 0;
    errors = 0;
    finished = false;
    byId("tries").textContent = "0";
    byId("errors").textContent = "0";
    statusLine.textContent = "";
    setCurrent(0, false);
    report();
  });

  // "Voir la solution": the grid filled, the letters the student had not
  // found marked as given.
  onSolution(() => {
    verify();
  });

  setCurrent(0, false);
  report();
}
