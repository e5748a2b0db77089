// The script of a lesson's page. The data block "lesson-data" holds
//   id         the lesson's own name in the browser's storage
//   texts      the style sheets and scripts that the exercises' pages share
//   exercises  each {name, pieces}: its page as a list of pieces, each its
//              own text or the number of a shared text
// Each exercise's page is put back together into an <iframe srcdoc> the first
// time the student opens it, and kept while the lesson is open (its answers
// stay when the student goes back to it). The frame is of this page's origin:
// its result is read there, as a learning platform reads it
// (window.quorvane = {total, right, finished}, and the "quorvane:result"
// event on its document).
// The progress (the name, each finished exercise's result, where the student
// is) is kept in localStorage under the lesson's id; a browser that refuses
// it leaves the lesson working, without memory.
"use strict";

const lesson = JSON.parse(document.getElementById("lesson-data").textContent);
const storageKey = `quorvane-lesson:${lesson.id}`;
const count = lesson.exercises.length;

const byId = (id) => document.getElementById(id);
const mainElement = document.querySelector("main");
const views = { home: byId("home"), exercise: byId("exercise"), summary: byId("summary") };
const exerciseHeading = byId("exercise-heading");
const frameBox = byId("frames");
const nameField = byId("student-name");
const statusLine = byId("status");
const listButtons = [...document.querySelectorAll(".exercises button[data-exercise]")];

function announce(text) {
  statusLine.textContent = statusLine.textContent === text ? `${text}\u00a0` : text;
}

// The browser's storage, when it gives it.
const storage = (() => {
  try {
    const store = window.localStorage;
    const probe = `${storageKey}:probe`;
    store.setItem(probe, "1");
    store.removeItem(probe);
    return store;
  } catch {
    return null;
  }
})();

const newProgress = () => ({ name: "", results: {}, view: "home", index: 0 });

function loadProgress() {
  const progress = newProgress();
  try {
    const kept = JSON.parse(storage?.getItem(storageKey) ?? "null");
    if (kept && typeof kept === "object") {
      if (typeof kept.name === "string") {
        progress.name = kept.name;
      }
      for (const [n, result] of Object.entries(kept.results || {})) {
        const index = Number(n);
        if (Number.isInteger(index) && index >= 0 && index < count && result
            && Number.isFinite(result.right) && Number.isFinite(result.total) && result.total > 0) {
          progress.results[index] = { right: result.right, total: result.total };
        }
      }
      if (["home", "exercise", "summary"].includes(kept.view)) {
        progress.view = kept.view;
      }
      if (Number.isInteger(kept.index) && kept.index >= 0 && kept.index < count) {
        progress.index = kept.index;
      }
    }
  } catch {
    // A damaged entry: the lesson starts anew.
  }
  return progress;
}

let progress = loadProgress();

function saveProgress() {
  try {
    storage?.setItem(storageKey, JSON.stringify(progress));
  } catch {
    // A full or refused storage: the lesson goes on without memory.
  }
}

const number = (value) => value.toLocaleString("fr-FR", { maximumFractionDigits: 2 });
const scoreText = (result) => `${number(result.right)} sur ${number(result.total)}`;
const stateText = (n) => (progress.results[n] ? scoreText(progress.results[n]) : "à faire");

function showStates() {
  listButtons.forEach((button, n) => {
    const item = button.closest("li");
    item.querySelector(".state-text").textContent = stateText(n);
    item.classList.toggle("done", Boolean(progress.results[n]));
  });
  const started = Object.keys(progress.results).length > 0;
  byId("open-first").textContent = started ? "Continuer" : "Commencer";
}

// The exercise's name with its Greek marked, as the list shows it.
const nameNodes = (n) => [...listButtons[n].cloneNode(true).childNodes];

// The frames of the exercises opened so far.
const openFrames = [];

function pageOf(exercise) {
  return exercise.pieces.map((piece) => (typeof piece === "number" ? lesson.texts[piece] : piece)).join("");
}

function record(n, result) {
  if (!result || result.finished !== true || !(result.total > 0)) {
    return;
  }
  progress.results[n] = { right: result.right, total: result.total };
  saveProgress();
  showStates();
}

// Once the exercise's page is loaded: its result, and its height (the frame
// is as tall as the page, which scrolls with the lesson's).
function watch(n, frame) {
  const page = frame.contentWindow;
  const doc = frame.contentDocument;
  if (!page || !doc) {
    return;
  }
  record(n, page.quorvane);
  doc.addEventListener("quorvane:result", (event) => record(n, event.detail));
  const fit = () => {
    frame.style.height = `${Math.ceil(doc.documentElement.getBoundingClientRect().height)}px`;
  };
  fit();
  if (page.ResizeObserver) {
    new page.ResizeObserver(fit).observe(doc.documentElement);
  }
}

// The results of every open exercise as they are now: for one answered
// before its frame said it was loaded, when the student moves on or leaves.
function takeResults() {
  openFrames.forEach((frame, n) => {
    try {
      record(n, frame?.contentWindow?.quorvane);
    } catch {
      // A frame being replaced has no result yet.
    }
  });
}

function frameOf(n) {
  if (!openFrames[n]) {
    const frame = document.createElement("iframe");
    frame.title = `Exercice ${n + 1}\u00a0: ${lesson.exercises[n].name}`;
    frame.addEventListener("load", () => watch(n, frame));
    frame.srcdoc = pageOf(lesson.exercises[n]);
    frameBox.append(frame);
    openFrames[n] = frame;
  }
  return openFrames[n];
}

function summaryLines() {
  const done = Object.keys(progress.results).map(Number);
  const right = done.reduce((sum, n) => sum + progress.results[n].right, 0);
  const total = done.reduce((sum, n) => sum + progress.results[n].total, 0);
  const date = new Date().toLocaleDateString("fr-FR", { day: "numeric", month: "long", year: "numeric" });
  return {
    name: progress.name.trim(),
    date,
    total: done.length ? `${number(right)} sur ${number(total)}` : "aucun exercice fait",
    done: `${done.length} exercice${done.length > 1 ? "s" : ""} fait${done.length > 1 ? "s" : ""} sur ${count}`,
  };
}

function buildSummary() {
  const lines = summaryLines();
  const make = (tag, ...children) => {
    const element = document.createElement(tag);
    element.append(...children);
    return element;
  };
  const cell = (tag, scope, ...children) => {
    const element = make(tag, ...children);
    if (scope) {
      element.scope = scope;
    }
    return element;
  };
  const body = make("tbody", ...lesson.exercises.map((exercise, n) =>
    make("tr", cell("th", "row", `${n + 1}. `, ...nameNodes(n)), cell("td", null, stateText(n)))));
  const table = make("table",
    make("caption", "Score de chaque exercice"),
    make("thead", make("tr", cell("th", "col", "Exercice"), cell("th", "col", "Score"))),
    body,
    make("tfoot", make("tr", cell("th", "row", "Total"), cell("td", null, lines.total))));
  const text = byId("summary-text");
  text.replaceChildren();
  if (lines.name) {
    text.append(make("p", `Nom\u00a0: ${lines.name}`));
  }
  text.append(make("p", `Date\u00a0: ${lines.date}`), table, make("p", `${lines.done}.`));
}

function summaryAsText() {
  const lines = summaryLines();
  const title = document.querySelector("h1").textContent;
  return [
    `Bilan\u00a0: ${title}`,
    ...(lines.name ? [`Nom\u00a0: ${lines.name}`] : []),
    `Date\u00a0: ${lines.date}`,
    ...lesson.exercises.map((exercise, n) => `${n + 1}. ${exercise.name}\u00a0: ${stateText(n)}`),
    `Total\u00a0: ${lines.total} (${lines.done})`,
  ].join("\n");
}

// Shows one of the three views; `focus` moves the keyboard to its heading
// (not when the page opens, where the browser starts at the top).
function show(view, index = progress.index, focus = true) {
  takeResults();
  for (const [name, element] of Object.entries(views)) {
    element.hidden = name !== view;
  }
  mainElement.classList.toggle("wide", view === "exercise");
  let heading;
  if (view === "exercise") {
    const frame = frameOf(index);
    for (const other of openFrames) {
      if (other) {
        other.hidden = other !== frame;
      }
    }
    exerciseHeading.replaceChildren(`Exercice ${index + 1} sur ${count}\u00a0: `, ...nameNodes(index));
    byId("previous").disabled = index === 0;
    heading = exerciseHeading;
  } else if (view === "summary") {
    buildSummary();
    heading = byId("summary-heading");
  } else {
    heading = byId("home-heading");
  }
  progress.view = view;
  progress.index = index;
  saveProgress();
  if (view === "home") {
    prepareFirstToDo();
  }
  if (focus) {
    heading.focus();
    heading.scrollIntoView?.({ block: "start" });
  }
}

// The exercise that "Commencer" or "Continuer" opens: the first not done yet.
function firstToDo() {
  const next = lesson.exercises.findIndex((exercise, n) => !progress.results[n]);
  return next < 0 ? 0 : next;
}

// While the student reads the home view, the exercise that "Commencer" opens
// is made ready out of sight, so that it answers at once.
function prepareFirstToDo() {
  const later = window.requestIdleCallback ?? ((callback) => setTimeout(callback, 50));
  later(() => {
    if (progress.view === "home" && count) {
      frameOf(firstToDo());
    }
  });
}

listButtons.forEach((button, n) => button.addEventListener("click", () => show("exercise", n)));
byId("open-first").addEventListener("click", () => show("exercise", firstToDo()));
byId("open-summary").addEventListener("click", () => show("summary"));
byId("previous").addEventListener("click", () => show("exercise", Math.max(0, progress.index - 1)));
byId("next").addEventListener("click", () => {
  if (progress.index + 1 < count) {
    show("exercise", progress.index + 1);
  } else {
    show("summary");
  }
});
byId("back").addEventListener("click", () => show("home"));
byId("summary-back").addEventListener("click", () => show("home"));
byId("print").addEventListener("click", () => window.print());
byId("copy").addEventListener("click", async () => {
  const text = summaryAsText();
  try {
    await navigator.clipboard.writeText(text);
    announce("Bilan copié\u00a0: collez-le où vous voulez.");
  } catch {
    // Without the clipboard: the text selected, for Ctrl+C.
    const range = document.createRange();
    range.selectNodeContents(byId("summary-text"));
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    announce("Le bilan est sélectionné\u00a0: copiez-le (Ctrl+C).");
  }
});
byId("restart").addEventListener("click", () => {
  progress = newProgress();
  try {
    storage?.removeItem(storageKey);
  } catch {
    // Nothing kept, nothing to clear.
  }
  openFrames.forEach((frame) => frame?.remove());
  openFrames.length = 0;
  nameField.value = "";
  showStates();
  show("home");
  announce("La séance recommence\u00a0: tous les résultats sont effacés.");
});
window.addEventListener("pagehide", takeResults);
nameField.value = progress.name;
nameField.addEventListener("input", () => {
  progress.name = nameField.value;
  saveProgress();
});

if (!count) {
  byId("open-first").disabled = true;
}
showStates();
if (progress.view === "exercise" && count) {
  show("exercise", progress.index, false);
} else if (progress.view === "summary") {
  show("summary", progress.index, false);
} else {
  prepareFirstToDo();
}
if (!storage) {
  announce("Ce navigateur ne garde rien de cette page\u00a0: vos résultats seront perdus si vous la fermez.");
}
