// The multiple-choice page: each question is validated once, with its own
// button; the score adds 5 points per question validated, 5 of them earned
// by a right answer. "Recommencer" clears them all; "Voir la solution"
// chooses the right answer of every question still open.
/* global readExerciseData, announce, reportResult, shuffleChildren, markItem, explanationFor, onRestart */
/* global onSolution */
{
  const data = readExerciseData();
  const questionList = [];
  const scoreLine = document.getElementById("score");
  let earned = 0;
  let total = 0;
  let right = 0;
  let validated = 0;

  const validate = (question) => {
    if (question.done) {
      return;
    }
    const chosen = question.group.querySelector("input[type=radio]:checked");
    if (!chosen) {
      question.verdict.textContent = "choisissez une solution.";
      announce(`Question ${question.n} : choisissez une solution.`);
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
    const word = ok ? "Bravo" : "!Aie!";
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
    question.verdict.replaceChildren(shownWord, ` ${points} — La réponse exacte : `, exact);

    for (const radio of question.group.querySelectorAll("input[type=radio]")) {
      radio.disabled = true;
    }
    question.button.setAttribute("aria-disabled", "true");
    markItem(question.group, ok);
    question.explain();
    scoreLine.textContent = `${earned}/${total}`;
    announce(`Question ${question.n} : ${word} ${points}. Résultat final : ${earned}/${total}`);
    reportResult(data.questions.length, right, validated === data.questions.length);
  };

  for (const entry of data.questions) {
    const question = {
      n: entry.question,
      answer: entry.answer,
      choices: entry.choices,
      lang: entry.lang || "",
      done: false,
      group: document.getElementById(`question-${entry.question}`),
      verdict: document.getElementById(`verdict-${entry.question}`),
      button: document.getElementById(`validate-${entry.question}`),
    };
    question.explain = explanationFor(question.group, entry.explanation);
    question.button.addEventListener("click", () => validate(question));
    questionList.push(question);
  }

  // The questions, and the choices of each, in a new order when the teacher
  // asked for it; a choice keeps its value, so the right one follows.
  const shuffle = () => {
    const first = questionList[0];
    if (first) {
      shuffleChildren(first.group.parentElement, "fieldset.question");
    }
    for (const question of questionList) {
      shuffleChildren(question.group, "label.choice");
    }
  };
  shuffle();

  onRestart(() => {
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
        question.verdict.replaceChildren("La réponse exacte : ", exact);
      }
      question.done = true;
      question.button.setAttribute("aria-disabled", "true");
      markItem(question.group, null);
      question.explain();
    }
  });

  reportResult(data.questions.length, 0, false);
}
