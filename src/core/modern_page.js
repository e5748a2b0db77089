// The script of every modern page. The type's own script follows it in the
// same <script> element, so that what is declared here is in its scope:
//   readExerciseData()                   the parsed data block of the page
//   statusLine                           the page's status line (#status)
//   announce(text)                       shows the text in the status line, and
//                                        has screen readers say it
//   trimSpaces(text)                     the text without its outer U+0020 spaces
//   reportResult(total, right, finished, note)
//                                        keeps window.quorvane up to date, and
//                                        shows the summary once finished (right
//                                        may hold parts of items; the note, if
//                                        any, ends the summary)
//   pageOptions                          the teacher's options (the data
//                                        block's "options")
//   sameAnswer(typed, expected)          compares as the options say
//                                        (answersMatch of answer_compare.js,
//                                        which comes before this script)
//   shuffleChildren(parent, selector)    a new order for those children, when
//                                        the teacher asked for one
//   markItem(container, ok)              "juste" or "faux" in the item
//   teacherNodes(runs)                   the nodes of a text of the data block
//                                        given as runs (its emphasis, its Greek)
//   runsText(runs)                       the text of those runs, unmarked
//   make(tag, attributes, ...children)   a new element
//   inPageOrder(items)                   the items in a new order when the
//                                        teacher asked for one
//   buildBySlices(items, build, parent)  builds the items' elements, the
//                                        first ones at once, the others soon
//                                        after; returns whole(), which builds
//                                        what is left at once
//   explanationFor(container, runs)      a place for the item's explanation;
//                                        returns the function that shows it
//   onRestart(fn), onSolution(fn)        what "Recommencer" and "Voir la
//                                        solution" do in the type's script
//   printedAs                            "" for the page itself, "worksheet"
//                                        or "answer key" for a sheet to print
//   keyAnswer(runs, lang)                a right answer on the answer key,
//                                        in bold and underlined
//   printAnswerKey(entries)              the answer key as a numbered list,
//                                        in place of the exercise: each
//                                        entry {nodes, explanation} and its
//                                        number n when the items have theirs
// The chronometer, when the page has one, runs itself.
/* global answersMatch */
/* exported teacherNodes, runsText, make, inPageOrder, buildBySlices */
/* exported readExerciseData, announce, trimSpaces, reportResult, sameAnswer, shuffleChildren, markItem */
/* exported explanationFor, onRestart, onSolution, printedAs, keyAnswer, printAnswerKey */
"use strict";

// Read once: the type's script and this one share it.
let exerciseData = null;

function readExerciseData() {
  exerciseData ??= JSON.parse(document.getElementById("exercise-data").textContent);
  return exerciseData;
}

// An element with its attributes (a value of false leaves one out) and its
// children (nodes or strings, a string always as text).
// A sheet made for paper: the worksheet, or its answer key.
const printedAs = readExerciseData().answerKey === true ? "answer key"
  : readExerciseData().printed === true ? "worksheet" : "";

function make(tag, attributes, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (value !== false && value !== undefined) {
      element.setAttribute(name, value === true ? "" : value);
    }
  }
  element.append(...children);
  return element;
}

// The teacher's texts come in the data block as runs, parsed by the program
// when it made the page: a string, or a list whose members are strings and
// [tag, child, …] for the few elements of emphasis and "grc" for a run of
// Greek. They become nodes one by one, never HTML parsed: a tag outside that
// set keeps only its text.
const emphasisTags = new Set(["b", "i", "u", "em", "strong", "sup", "sub", "br"]);

function teacherNodes(runs) {
  if (typeof runs === "string") {
    return [runs];
  }
  if (!Array.isArray(runs)) {
    return [];
  }
  return runs.flatMap((run) => {
    if (typeof run === "string") {
      return [run];
    }
    if (!Array.isArray(run)) {
      return [];
    }
    const [tag, ...children] = run;
    let element;
    if (tag === "grc") {
      element = document.createElement("span");
      element.lang = "grc";
    } else if (emphasisTags.has(tag)) {
      element = document.createElement(tag);
    } else {
      return teacherNodes(children);
    }
    if (tag !== "br") {
      element.append(...teacherNodes(children));
    }
    return [element];
  });
}

function runsText(runs) {
  if (typeof runs === "string") {
    return runs;
  }
  if (!Array.isArray(runs)) {
    return "";
  }
  return runs.map((run) => (Array.isArray(run) ? (run[0] === "br" ? " " : runsText(run.slice(1))) : runsText(run))).join("");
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
  letterHints: false,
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

const showSummary = (total, right, note) => {
  if (total <= 0) {
    summaryLine.textContent = "";
    return;
  }
  const percent = Math.round((100 * right) / total);
  const verdict = percent >= pageOptions.passMark ? "réussi" : "pas encore";
  const score = right.toLocaleString("fr-FR", { maximumFractionDigits: 2 });
  summaryLine.textContent = `${score} sur ${total} — ${percent}\u00a0% — ${verdict}${note ? ` — ${note}` : ""}`;
  summaryLine.className = percent >= pageOptions.passMark ? "summary passed" : "summary not-yet";
};

function reportResult(total, right, finished, note = "") {
  if (solutionShown) {
    return;
  }
  if (finished) {
    showSummary(total, right, note);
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

// A copy of the list in a random order when the teacher asked for one (the
// items of a page that builds them), else the list itself.
function inPageOrder(items) {
  if (!pageOptions.shuffle) {
    return items;
  }
  const order = [...items];
  for (let i = order.length - 1; i > 0; i--) {
    const j = Math.floor(Math.random() * (i + 1));
    [order[i], order[j]] = [order[j], order[i]];
  }
  return order;
}

// A long exercise is built by slices: the first items at once (more than a
// first screen shows), so that the student may answer at once; the others,
// once that screen is drawn, a slice at a time in the tasks that follow, each
// slice appended in order.
// Whatever needs every item (a correction, the solution, a new start, the
// printer) calls whole() first, which builds what is left at once. A sheet
// made for printing is built whole from the start. build(item) returns the
// item's element, appended to parent; without a parent, build puts it in its
// place itself.
const firstSlice = 12;
const nextSlices = 24;
const builtWhole = printedAs !== "";
const typingPause = 300;
const longestWait = 1000;
let lastInteraction = -Infinity;
for (const type of ["keydown", "input", "pointerdown", "compositionupdate"]) {
  document.addEventListener(type, () => { lastInteraction = performance.now(); }, { capture: true, passive: true });
}

function buildBySlices(items, build, parent) {
  let next = 0;
  const buildUpTo = (end) => {
    const elements = [];
    for (; next < Math.min(end, items.length); next++) {
      elements.push(build(items[next]));
    }
    parent?.append(...elements);
  };
  const whole = () => buildUpTo(items.length);
  if (builtWhole) {
    whole();
    return whole;
  }
  buildUpTo(firstSlice);
  // A slice in each of the browser's idle times where it says so (not
  // Safari), else a slice per task: small steps, each laid out in the frame
  // that follows, never one long one before the student's next answer.
  const idle = window.requestIdleCallback?.bind(window);
  let waitingSince = null;
  const slice = () => {
    // While the student types or taps, the rest waits for a pause (a slice
    // would hold back the next key by the time the text takes to be laid out
    // again), though never more than a second: the items that Tab reaches
    // next must be there.
    const now = performance.now();
    const quiet = now - lastInteraction;
    waitingSince ??= now;
    if (quiet < typingPause && now - waitingSince < longestWait) {
      setTimeout(later, typingPause - quiet);
      return;
    }
    waitingSince = null;
    buildUpTo(next + nextSlices);
    if (next < items.length) {
      later();
    }
  };
  const later = () => (idle ? idle(slice, { timeout: 500 }) : setTimeout(slice, 0));
  if (next < items.length) {
    // After the first screen has been drawn (at once in a tab not shown).
    if (document.hidden) {
      later();
    } else {
      requestAnimationFrame(later);
    }
    window.addEventListener("beforeprint", whole);
  }
  return whole;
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
function explanationFor(container, runs) {
  if (runs === undefined || runs === "" || (Array.isArray(runs) && !runs.length)) {
    return () => {};
  }
  const slot = document.createElement("div");
  slot.className = "explanation";
  slot.setAttribute("aria-live", "polite");
  container.append(slot);
  return () => {
    if (!slot.hasChildNodes()) {
      slot.append(...teacherNodes(runs));
    }
  };
}

// The answer key holds the right answers written out, never only a colour.
function keyAnswer(runs, lang) {
  return make("strong", { class: "key-answer", lang }, ...teacherNodes(runs));
}

// The answer key made for printing: a numbered list of the right answers,
// each with its explanation, in place of the exercise.
function printAnswerKey(entries) {
  const list = make("ol", { class: "key-list" }, ...entries.map(({ nodes, explanation, n }) => {
    const item = make("li", { value: n }, ...nodes);
    if (explanation !== undefined && runsText(explanation).trim() !== "") {
      item.append(make("span", { class: "key-explanation" }, ...teacherNodes(explanation)));
    }
    return item;
  }));
  statusLine.before(list);
  statusLine.parentElement.classList.add("key-only");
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
  // The worksheet has a line for the student's name, class and date.
  if (printedAs === "worksheet") {
    document.querySelector(".banner").append(make("p", { class: "pupil" },
      make("span", null, "Nom\u00a0: ……"), make("span", null, "Classe\u00a0: ……"),
      make("span", null, "Date\u00a0: ……")));
  }
  if (printedAs !== "") {
    document.documentElement.classList.add("sheet");
  }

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
      announce("Nouvel essai\u00a0: toutes les réponses sont effacées.");
    });
  }
  const showSolution = () => {
    solutionShown = true;
    for (const step of solutionSteps) {
      step();
    }
    answerKey.hidden = false;
    document.body.classList.add("solution-shown");
    announce("Solution\u00a0: toutes les réponses justes sont données.");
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
