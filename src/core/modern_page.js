// The script of every modern page. The type's own script follows it in the
// same <script> element, so that what is declared here is in its scope:
//   readExerciseData()                   the parsed data block of the page
//   statusLine                           the page's status line (#status)
//   announce(text)                       shows the text in the status line, and
//                                        has screen readers say it
//   trimSpaces(text)                     the text without its outer U+0020 spaces
//   reportResult(total, right, finished) keeps window.quorvane up to date, and
//                                        shows the summary once finished
//   pageOptions                          the teacher's options (the data
//                                        block's "options")
//   sameAnswer(typed, expected)          compares as the options say
//                                        (answersMatch of answer_compare.js,
//                                        which comes before this script)
//   shuffleChildren(parent, selector)    a new order for those children, when
//                                        the teacher asked for one
//   markItem(container, ok)              "juste" or "faux" in the item
//   explanationFor(container, html)      a place for the item's explanation;
//                                        returns the function that shows it
//   onRestart(fn), onSolution(fn)        what "Recommencer" and "Voir la
//                                        solution" do in the type's script
// The chronometer, when the page has one, runs itself.
/* global answersMatch */
/* exported readExerciseData, announce, trimSpaces, reportResult, sameAnswer, shuffleChildren, markItem */
/* exported explanationFor, onRestart, onSolution */
"use strict";

function readExerciseData() {
  return JSON.parse(document.getElementById("exercise-data").textContent);
}

const statusLine = document.getElementById("status");

function announce(text) {
  // The same message twice is a change too, so that it is said again.
  if (statusLine.textContent === text) {
    text += "\u00a0";
  }
  statusLine.textContent = text;
}

function trimSpaces(text) {
  return text.replace(/^ +| +$/g, "");
}

// The student's result so far, for a learning platform: window.quorvane holds
// {total, right, finished}, and the event "quorvane:result" on the document
// carries the same detail whenever it changes.
window.quorvane = { total: 0, right: 0, finished: false };

const pageOptions = {
  shuffle: false,
  retry: false,
  solution: false,
  comparison: "exact",
  passMark: 50,
  ...(readExerciseData().options || {}),
};

// After "Voir la solution" the result stays what the student had earned:
// nothing the page fills in raises it, until "Recommencer".
let solutionShown = false;

// "7 sur 10 — 70 % — réussi", under the exercise once it is finished.
const summaryLine = document.createElement("p");
summaryLine.id = "summary";
summaryLine.className = "summary";
summaryLine.setAttribute("aria-live", "polite");
statusLine.before(summaryLine);

const showSummary = (total, right) => {
  if (total <= 0) {
    summaryLine.textContent = "";
    return;
  }
  const percent = Math.round((100 * right) / total);
  const verdict = percent >= pageOptions.passMark ? "réussi" : "pas encore";
  summaryLine.textContent = `${right} sur ${total} — ${percent} % — ${verdict}`;
  summaryLine.className = percent >= pageOptions.passMark ? "summary passed" : "summary not-yet";
};

function reportResult(total, right, finished) {
  if (solutionShown) {
    return;
  }
  if (finished) {
    showSummary(total, right);
  }
  const last = window.quorvane;
  if (last.total === total && last.right === right && last.finished === finished) {
    return;
  }
  window.quorvane = { total, right, finished };
  document.dispatchEvent(new CustomEvent("quorvane:result", { detail: { total, right, finished } }));
}

function sameAnswer(typed, expected) {
  return answersMatch(typed, expected, pageOptions.comparison);
}

// The children of `parent` that match `selector` take each other's places in
// a random order, when the teacher asked for one; each keeps its own content,
// so that the right answers follow their items.
function shuffleChildren(parent, selector) {
  if (!pageOptions.shuffle || !parent) {
    return;
  }
  const items = [...parent.children].filter((child) => child.matches(selector));
  const places = items.map((item) => {
    const place = document.createComment("");
    item.before(place);
    return place;
  });
  for (let i = items.length - 1; i > 0; i--) {
    const j = Math.floor(Math.random() * (i + 1));
    [items[i], items[j]] = [items[j], items[i]];
  }
  places.forEach((place, i) => place.replaceWith(items[i]));
}

// "juste" or "faux" as words in the item, not only as a colour; "réponse
// donnée" for an answer that "Voir la solution" filled in.
function markItem(container, ok) {
  let mark = container.querySelector(":scope > .mark");
  if (!mark) {
    mark = document.createElement("p");
    container.append(mark);
  }
  mark.className = ok === null ? "mark given" : ok ? "mark right" : "mark wrong";
  mark.textContent = ok === null ? "réponse donnée" : ok ? "juste" : "faux";
}

// An item's explanation, shown beside it once it has its result and read out
// then (a live region, empty until that moment).
function explanationFor(container, html) {
  if (typeof html !== "string" || html === "") {
    return () => {};
  }
  const slot = document.createElement("div");
  slot.className = "explanation";
  slot.setAttribute("aria-live", "polite");
  container.append(slot);
  return () => {
    if (!slot.hasChildNodes()) {
      // The explanation is HTML that the program made from the teacher's text
      // (the few tags of emphasis, every other sign escaped): safe to insert.
      slot.innerHTML = html;
    }
  };
}

// "Recommencer" and "Voir la solution", when the teacher offers them.
const restartSteps = [];
const solutionSteps = [];

function onRestart(fn) {
  restartSteps.push(fn);
}

function onSolution(fn) {
  solutionSteps.push(fn);
}

{
  const actions = document.createElement("p");
  actions.className = "actions";
  const answerKey = document.createElement("p");
  answerKey.className = "answer-key";
  answerKey.textContent = "Corrigé";
  answerKey.hidden = true;
  document.querySelector(".banner").append(answerKey);

  const addButton = (label, act) => {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = label;
    button.addEventListener("click", act);
    actions.append(button);
  };
  if (pageOptions.retry) {
    addButton("Recommencer", () => {
      solutionShown = false;
      answerKey.hidden = true;
      document.body.classList.remove("solution-shown");
      summaryLine.textContent = "";
      summaryLine.className = "summary";
      for (const mark of document.querySelectorAll(".mark")) {
        mark.remove();
      }
      for (const slot of document.querySelectorAll(".explanation")) {
        slot.replaceChildren();
      }
      document.dispatchEvent(new CustomEvent("quorvane:restart"));
      for (const step of restartSteps) {
        step();
      }
      announce("Nouvel essai : toutes les réponses sont effacées.");
    });
  }
  const showSolution = () => {
    solutionShown = true;
    for (const step of solutionSteps) {
      step();
    }
    answerKey.hidden = false;
    document.body.classList.add("solution-shown");
    announce("Solution : toutes les réponses justes sont données.");
  };
  if (pageOptions.solution) {
    addButton("Voir la solution", showSolution);
  }
  if (actions.hasChildNodes()) {
    summaryLine.before(actions);
  }
  // The answer key made for printing shows the solution from the start, once
  // the type's script (after this one, in the same element) has said how.
  if (readExerciseData().answerKey === true) {
    queueMicrotask(showSolution);
  }
}

// The chronometer: its button starts it from zero, and stops it; a new start
// of the exercise stops it and sets it to zero.
{
  const shown = document.getElementById("chrono-time");
  const button = document.getElementById("chrono-button");
  if (shown && button) {
    let timer = null;
    let seconds = 0;
    const two = (value) => String(value).padStart(2, "0");
    const show = () => {
      shown.textContent = `${two(Math.floor(seconds / 3600))}:${two(Math.floor(seconds / 60) % 60)}:${two(seconds % 60)}`;
    };
    document.addEventListener("quorvane:restart", () => {
      clearInterval(timer);
      timer = null;
      seconds = 0;
      show();
      button.textContent = "Initialisation du chronomètre";
    });
    button.addEventListener("click", () => {
      if (timer === null) {
        seconds = 0;
        show();
        timer = setInterval(() => {
          seconds++;
          show();
        }, 1000);
        button.textContent = "Arrêt du chronomètre";
      } else {
        clearInterval(timer);
        timer = null;
        button.textContent = "Initialisation du chronomètre";
      }
    });
  }
}
