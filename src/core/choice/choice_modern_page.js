// The multiple-choice page: each question is validated once, with its own
// button; the score adds 5 points per question validated, 5 of them earned
// by a right answer. "Recommencer" clears them all; "Voir la solution"
// chooses the right answer of every question still open. The questions are
// built here from the data block, a long list by slices.
/* global readExerciseData, announce, reportResult, shuffleChildren, markItem, explanationFor, onRestart */
/* global onSolution, teacherNodes, runsText, make, inPageOrder, buildBySlices, printedAs, keyAnswer, printAnswerKey */
{
  const data = readExerciseData();
  const list = document.querySelector(".questions");
  const scoreLine = document.getElementById("score");
  let earned = 0;
  let total = 0;
  let right = 0;
  let validated = 0;

  // A question as the student sees it: its legend (the teacher's text, or its
  // number), its choices (in a new order when the teacher asked for one; a
  // choice keeps its value, so the right one follows), its button and its
  // verdict.
  const build = (question) => {
    const { n, entry } = question;
    const legend = make("legend", null, ...(entry.text === undefined ? [`Question ${n}`] : teacherNodes(entry.text)));
    const choices = entry.choices.map((choice, k) =>
      make("label", { class: "choice" },
        make("input", { type: "radio", name: `choice-${n}`, value: k }),
        make("span", null, ...teacherNodes(choice))));
    question.button = make("button", { type: "button", id: `validate-${n}`, "data-question": n }, "Valider",
      make("span", { class: "visually-hidden" }, ` la question ${n}`));
    question.verdict = make("p", { class: "verdict", id: `verdict-${n}` });
    question.group = make("fieldset", { class: "question", id: `question-${n}` },
      legend, ...choices, make("p", { class: "validate" }, question.button), question.verdict);
    shuffleChildren(question.group, "label.choice");
    question.explain = explanationFor(question.group, entry.explanation);
    return question.group;
  };

  const questionList = data.questions.map((entry) => ({
    entry,
    n: entry.question,
    answer: entry.answer,
    choices: entry.choices.map(runsText),
    lang: entry.lang || "",
    done: false,
    right: false,
  }));
  const byNumber = new Map(questionList.map((question) => [String(question.n), question]));
  const whole = buildBySlices(inPageOrder(questionList), build, list);

  const validate = (question) => {
    if (question.done) {
      return;
    }
    const chosen = question.group.querySelector("input[type=radio]:checked");
    if (!chosen) {
      question.verdict.textContent = "choisissez une solution.";
      announce(`Question ${question.n}\u00a0: choisissez une solution.`);
      return;
    }
    question.done = true;
    const ok = question.choices[Number(chosen.value)] === question.answer;
    question.right = ok;
    total += 5;
    validated++;
    if (ok) {
      earned += 5;
      right++;
    }
    const word = ok ? "Bravo" : "Aïe\u00a0!";
    const points = ok ? "5/5" : "0/5";

    // "Bravo 5/5 — La réponse exacte : …", the exact answer in its language.
    const shownWord = document.createElement("strong");
    shownWord.className = ok ? "right" : "wrong";
    shownWord.textContent = word;
    const exact = document.createElement("span");
    exact.textContent = question.answer;
    if (question.lang) {
      exact.lang = question.lang;
    }
    question.verdict.replaceChildren(shownWord, ` ${points} — La réponse exacte\u00a0: `, exact);

    for (const radio of question.group.querySelectorAll("input[type=radio]")) {
      radio.disabled = true;
    }
    question.button.setAttribute("aria-disabled", "true");
    markItem(question.group, ok);
    question.explain();
    scoreLine.textContent = `${earned}/${total}`;
    announce(`Question ${question.n}\u00a0: ${word} ${points}. Résultat final\u00a0: ${earned}/${total}`);
    reportResult(data.questions.length, right, validated === data.questions.length);
  };

  // One listener for every "Valider".
  list.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-question]");
    if (button) {
      validate(byNumber.get(button.dataset.question));
    }
  });

  // A new start: the questions, and the choices of each, in a new order when
  // the teacher asked for it.
  const shuffle = () => {
    shuffleChildren(list, "fieldset.question");
    for (const question of questionList) {
      shuffleChildren(question.group, "label.choice");
    }
  };

  onRestart(() => {
    whole();
    earned = 0;
    total = 0;
    right = 0;
    validated = 0;
    for (const question of questionList) {
      question.done = false;
      question.right = false;
      for (const radio of question.group.querySelectorAll("input[type=radio]")) {
        radio.checked = false;
        radio.disabled = false;
      }
      question.button.removeAttribute("aria-disabled");
      question.verdict.replaceChildren();
    }
    scoreLine.textContent = "";
    shuffle();
    reportResult(data.questions.length, 0, false);
  });

  onSolution(() => {
    whole();
    for (const question of questionList) {
      if (question.done && question.right) {
        continue;
      }
      for (const radio of question.group.querySelectorAll("input[type=radio]")) {
        radio.checked = question.choices[Number(radio.value)] === question.answer;
        radio.disabled = true;
      }
      if (!question.done) {
        const exact = document.createElement("span");
        exact.textContent = question.answer;
        if (question.lang) {
          exact.lang = question.lang;
        }
        question.verdict.replaceChildren("La réponse exacte\u00a0: ", exact);
      }
      question.done = true;
      question.button.setAttribute("aria-disabled", "true");
      markItem(question.group, null);
      question.explain();
    }
  });

  // On paper, short questions with short choices go in two columns.
  const shortQuestion = (question) => runsText(question.entry.text ?? "").length <= 80
    && question.choices.reduce((length, choice) => length + choice.length + 4, 0) <= 40;
  list.classList.toggle("short", questionList.every(shortQuestion));

  // The answer key: each question and its right answer, written out; a long
  // question by its number alone, as the worksheet numbers it.
  if (printedAs === "answer key") {
    printAnswerKey(questionList.map(({ entry, answer, choices, lang }) => {
      const k = choices.indexOf(answer);
      const asked = entry.text !== undefined && runsText(entry.text).length <= 80;
      return {
        nodes: [...(asked ? [...teacherNodes(entry.text), " — "] : []),
          keyAnswer(k < 0 ? answer : entry.choices[k], lang || undefined)],
        explanation: entry.explanation,
      };
    }));
  }

  reportResult(data.questions.length, 0, false);
}
