// The main flows of the four modern pages in WebKitGTK (WebKitWebDriver and
// MiniBrowser, see support/webkit.mjs), on the pages made from the Quorvane
// exercise files of tests/exercises/: answers given by role and name,
// "juste"/"faux", the summary against the pass mark, the comparison mode of
// the exercise, "Recommencer" and "Voir la solution".
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { convertFile, french } from './support/browsers.mjs';
import { launchWebKit } from './support/webkit.mjs';

const exercises = join(dirname(fileURLToPath(import.meta.url)), '..', 'exercises');
const out = mkdtempSync(join(tmpdir(), 'quorvane-webkit-'));
const pageOf = (type) => convertFile(join(exercises, `${type}.quorvane`), { output: join(out, `${type}.HTML`) });

const summary = (page) => page.execute('return document.getElementById("summary").textContent');
const marks = (page) => page.execute(
  'return [...document.querySelectorAll(".mark, .feedback")].map((m) => m.textContent.trim().toLowerCase()).filter((t) => t)');
const result = (page) => page.execute('return window.quorvane');
const answerKeyShown = (page) => page.execute('return !document.querySelector(".answer-key").hidden');
const press = async (page, name) => page.click(await page.byRole('button', name));

// Each type: the student's answers (some right, one wrong, the exercise's
// comparison forgiving another), what the page then says, the fields' values
// and the right answers "Voir la solution" gives.
const flows = [
  {
    type: 'puzzle', // ignoring accents: "εν αρχη" is "Ἐν ἀρχῇ"
    async answer(page) {
      for (const [n, text] of [[1, 'εν αρχη'], [2, 'ἦν ὁ λόγος'], [3, 'πρὸς θεόν']])
        await page.type(await page.byRole('textbox', `Réponse ${n}`), text);
      await press(page, 'Correction');
    },
    marks: ['juste', 'juste', 'faux'],
    summary: french('2 sur 3 — 67 % — réussi'),
    result: { total: 3, right: 2, finished: true },
    values: (page) => page.execute('return [1, 2, 3].map((n) => document.querySelector(`input[aria-label="Réponse ${n}"]`)?.value '
      + '?? [...document.querySelectorAll("input")].find((i) => i.labels?.[0]?.textContent.trim() === `Réponse ${n}`)?.value)'),
    solution: ['Ἐν ἀρχῇ', 'ἦν ὁ λόγος', 'πρὸς τὸν θεόν'],
  },
  {
    type: 'choice', // shuffled: answered by the choices' names; pass mark 70
    async answer(page) {
      for (const choice of ['λόγου', 'χώρας', 'πόλεως'])
        await page.click(await page.byRole('radio', choice));
      for (const validate of await page.allByRole('button', /^Valider la question \d$/))
        await page.click(validate);
    },
    marks: ['faux', 'juste', 'juste'],
    sortMarks: true,
    summary: french('2 sur 3 — 67 % — pas encore'),
    result: { total: 3, right: 2, finished: true },
    values: (page) => page.execute('return [...document.querySelectorAll("input[type=radio]:checked")].map((r) => r.labels[0].textContent.trim()).sort()'),
    solution: ['πόλεως', 'χωρῶν', 'λόγου'].sort(),
  },
  {
    type: 'market', // ignoring capitals: "ἽΠΠΟΣ" is "ἵππος"
    async answer(page) {
      for (const [n, text] of [[1, 'ἽΠΠΟΣ'], [2, 'θάλαττα'], [3, 'ἥλιος']]) {
        await page.type(await page.byRole('textbox', `Réponse ${n}`), text);
        await press(page, `Valider la ligne ${n}`);
      }
    },
    marks: ['juste', 'faux', 'juste'],
    summary: french('2 sur 3 — 67 % — réussi'),
    result: { total: 3, right: 2, finished: true },
    values: (page) => page.execute('return [1, 2, 3].map((n) => document.querySelector(`input[aria-label="Réponse ${n}"]`).value)'),
    solution: ['ἵππος', 'θάλασσα', 'ἥλιος'],
  },
  {
    type: 'path', // a Latin "O" typed for the Greek "Ο"; "Ω" is refused in A4
    async answer(page) {
      for (const [square, letter] of [['A1', 'Λ'], ['A2', 'O'], ['A3', 'Γ'], ['A4', 'Ω']]) {
        const field = await page.byRole('textbox', `Case ${square}`);
        await page.click(field);
        await page.type(field, letter);
      }
      await press(page, 'Vérification');
    },
    marks: [],
    summary: french('3 sur 9 — 33 % — pas encore'),
    result: { total: 9, right: 3, finished: true },
    values: (page) => page.execute('return ["A1", "A2", "A3", "A4", "A5", "B1", "C1", "D1", "E1"].map((s) => '
      + 'document.querySelector(`input[aria-label="Case ${s}"]`).value)'),
    solution: [...'ΛΟΓΟΣΙΘΟΣ'],
  },
];

describe('the modern pages in WebKitGTK', () => {
  let webkit;
  before(async () => {
    webkit = await launchWebKit();
    assert.ok(!webkit.unavailable, webkit.unavailable);
  });
  after(async () => { await webkit?.close?.(); });

  for (const f of flows) {
    test(`${f.type}: answers, marks and summary, "Recommencer", then "Voir la solution"`, async () => {
      const page = await webkit.open(pageOf(f.type));
      try {
        const title = await page.title();
        assert.ok(title.length > 0 && !title.startsWith('Quorvane'), title);
        await f.answer(page);
        const given = await marks(page);
        assert.deepEqual(f.sortMarks ? given.sort() : given, f.sortMarks ? [...f.marks].sort() : f.marks);
        assert.equal(await summary(page), f.summary);
        assert.deepEqual(await result(page), f.result);

        await press(page, 'Recommencer');
        assert.ok((await f.values(page)).every((v) => v === '' || v === undefined), 'answers cleared');
        assert.deepEqual(await marks(page), []);
        assert.equal(await summary(page), '');
        assert.deepEqual(await result(page), { ...f.result, right: 0, finished: false });

        assert.equal(await answerKeyShown(page), false);
        await press(page, 'Voir la solution');
        assert.deepEqual(await f.values(page), f.solution);
        assert.equal(await answerKeyShown(page), true);
        assert.deepEqual(await result(page), { ...f.result, right: 0, finished: false }, 'no score from the solution');
      } finally {
        await webkit.closePage(page);
      }
    });
  }
});
