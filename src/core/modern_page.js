// The script of every modern page. The type's own script follows it in the
// same <script> element, so that what is declared here is in its scope:
//   readExerciseData()                   the parsed data block of the page
//   statusLine                           the page's status line (#status)
//   announce(text)                       shows the text in the status line, and
//                                        has screen readers say it
//   trimSpaces(text)                     the text without its outer U+0020 spaces
//   reportResult(total, right, finished) keeps window.quorvane up to date
// The chronometer, when the page has one, runs itself.
/* exported readExerciseData, announce, trimSpaces, reportResult */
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

function reportResult(total, right, finished) {
  const last = window.quorvane;
  if (last.total === total && last.right === right && last.finished === finished) {
    return;
  }
  window.quorvane = { total, right, finished };
  document.dispatchEvent(new CustomEvent("quorvane:result", { detail: { total, right, finished } }));
}

// The chronometer: its button starts it from zero, and stops it.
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
