// Mends of the classic pages, in Chromium and in Firefox ESR: the puzzle's
// boxes check what is dropped on them; a path whose solution holds Greek or
// accented letters has a button for each of them; and in a Greek path the
// Latin lookalike of a Greek capital (A B E Z H I K M N O P T X Y), by button
// or typed, enters the Greek letter and counts as right.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox,
} from './support/browsers.mjs';

const quoted = 'l\'a dit "oui"';
const puzzle = {
  type: 'puzzle',
  rows: [
    { segment: 'Au commencement était', answer: 'Ἐν ἀρχῇ ἦν ὁ λόγος' },
    { segment: 'et le verbe était auprès de Dieu', answer: 'καὶ ὁ λόγος' },
    { segment: 'Citation', answer: quoted },
    ...Array.from({ length: 7 }, () => ({ segment: '', answer: '' })),
  ],
  sourceText: 'Ἐν ἀρχῇ ἦν ὁ λόγος,\r\nκαὶ ὁ λόγος ἦν πρὸς τὸν θεόν. ' + quoted,
};

// Squares, the button that enters each (capitals where the capital is one
// character, the letter itself otherwise; the Latin "O" for the Greek
// omicron) and what the square then shows.
const squares = [
  [0, 'λ', 'Λ'], [1, 'ό', 'Ό'], [2, 'γ', 'Γ'], [3, 'ο', 'O', 'Ο'], [4, 'ς', 'Σ'],
  [10, 'ἀ', 'Ἀ'], [11, 'ᾳ', 'ᾳ'], [12, 'é', 'É'], [13, 'a', 'A'], [20, 'σ', 'Σ'],
];
const shown = ([, , button, value = button]) => value;
const cells = Array(100).fill('');
for (const [k, letter] of squares)
  cells[k] = letter;
const path = { type: 'path', cells, horizontal: 'A. ὁ λόγος', vertical: '1. été' };

// A Greek grid: the fourteen capitals with a Latin lookalike in rows A and B
// (three in lower case), lambda, which has none, and a Latin "A".
const greekLetters = ['Α', 'Β', 'Ε', 'Ζ', 'Η', 'Ι', 'Κ', 'Μ', 'Ν', 'Ο', 'ρ', 'τ', 'Χ', 'υ'];
const latinLetters = ['A', 'B', 'E', 'Z', 'H', 'I', 'K', 'M', 'N', 'O', 'P', 'T', 'X', 'Y'];
const greekCells = Array(100).fill('');
greekLetters.forEach((letter, k) => { greekCells[k] = letter; });
greekCells[20] = 'Λ';
greekCells[21] = 'A';
const greekPath = { type: 'path', cells: greekCells, horizontal: 'A. ΑΒΕ', vertical: '1. ΑΖ' };

const box = (i) => `form[name="test"] input[name="b03Target0${i}a"]`;
const value = (page, selector) => page.$eval(selector, (e) => e.value);

// Selects `piece` inside the source text; resolves to the middle of the selection.
function selectPiece(page, piece) {
  return page.evaluate((text) => {
    const node = document.querySelector('#o03Source01b font').firstChild;
    const range = document.createRange();
    range.setStart(node, node.data.indexOf(text));
    range.setEnd(node, node.data.indexOf(text) + text.length);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    const r = range.getClientRects()[0];
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, piece);
}

// A real drag with the mouse, from the selected piece to the box.
async function dragWithMouse(page, piece, i) {
  const to = await page.$eval(box(i), (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  const start = await selectPiece(page, piece);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(start.x + 10, start.y + 10, { steps: 5 });
  await page.mouse.move(to.x, to.y, { steps: 10 });
  await page.mouse.up();
}

// The events of such a drag, built by the page itself with a DataTransfer
// carrying the text: where the browser's driver cannot start a drag of a
// selection. Whether the page cancelled the browser's own drop is kept in
// data-drop-cancelled on the box.
async function dragWithEvents(page, piece, i) {
  await page.$eval(box(i), (target, text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const fire = (type) => target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
    const entered = !fire('dragenter');
    const over = !fire('dragover');
    const dropped = !fire('drop');
    target.dataset.dropCancelled = String(entered && over && dropped);
  }, piece);
  assert.equal(await page.$eval(box(i), (e) => e.dataset.dropCancelled), 'true');
}

const engines = [
  { name: 'Chromium', launch: launchChromium, open: openInChromium, drag: dragWithMouse },
  { name: 'Firefox ESR', launch: launchFirefox, open: openInFirefox, drag: dragWithEvents },
];

let puzzlePage;
let pathPage;
let greekPathPage;
before(() => {
  puzzlePage = buildPage(puzzle, 'puzzle');
  pathPage = buildPage(path, 'sentier');
  greekPathPage = buildPage(greekPath, 'sentier-grec');
});

for (const engine of engines) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.launch(); });
    after(async () => { await browser?.close(); });

    test('puzzle: the right piece lands in the box, a wrong one is refused with "Réponse incorrecte"', async () => {
      const opened = await engine.open(browser, puzzlePage);
      const { page, alerts, errors } = opened;
      try {
        await engine.drag(page, puzzle.rows[0].answer, 1);
        assert.equal(await value(page, box(1)), puzzle.rows[0].answer);
        assert.deepEqual(alerts, []);

        await engine.drag(page, puzzle.rows[0].answer, 2);
        assert.equal(await value(page, box(2)), '');
        assert.deepEqual(alerts, ['Réponse incorrecte']);

        // An answer with an apostrophe and double quotes is matched as written.
        await engine.drag(page, quoted, 3);
        assert.equal(await value(page, box(3)), quoted);
        assert.deepEqual(alerts, ['Réponse incorrecte']);

        await page.click('input[type="button"][value="Correction"]');
        const frames = await page.$$eval('form[name="test"] input[type="text"]',
          (inputs) => inputs.slice(0, 3).map((input) => getComputedStyle(input).borderTopColor));
        assert.deepEqual(frames, ['rgb(0, 255, 0)', 'rgb(255, 0, 0)', 'rgb(0, 255, 0)']);
        assert.deepEqual(errors, []);
      } finally {
        await opened.close();
      }
    });

    test('path: a grid of Greek and accented letters is solved with the buttons after "Z"', async () => {
      const opened = await engine.open(browser, pathPage);
      const { page, alerts, errors } = opened;
      try {
        const buttons = await page.$$eval('form[name="place"] input[type="button"]', (all) => all.map((b) => b.value));
        assert.deepEqual(buttons.slice(26), ['É', 'Ό', 'Γ', 'Λ', 'Σ', 'Ἀ', 'ᾳ']);
        assert.equal(buttons.slice(0, 26).join(''), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ');

        for (const square of squares) {
          const [k, , button] = square;
          await page.click(`form[name="mcroise"] input[name="${k}"]`);
          await page.click(`form[name="place"] input[type="button"][value="${button}"]`);
          assert.equal(await value(page, `form[name="mcroise"] input[name="${k}"]`), shown(square));
        }
        assert.deepEqual(alerts, []);
        assert.equal(await value(page, 'form[name="resultat"] input[name="essai"]'), String(squares.length));
        assert.equal(await value(page, 'form[name="resultat"] input[name="erreurs"]'), '0');

        // A wrong button still counts an error, and the check keeps the right squares.
        await page.click('form[name="mcroise"] input[name="5"]');
        await page.click('form[name="place"] input[type="button"][value="Λ"]');
        assert.equal(alerts.length, 1);
        await page.click('form[name="valide"] input[type="button"]');
        const values = await page.$$eval('form[name="mcroise"] input', (all) => all.map((i) => i.value));
        const expected = Array(100).fill('');
        for (const square of squares)
          expected[square[0]] = shown(square);
        assert.deepEqual(values, expected);
        assert.deepEqual(errors, []);
      } finally {
        await opened.close();
      }
    });

    test('path: a Greek grid filled with Latin lookalikes, by button and typed, is right', async () => {
      const opened = await engine.open(browser, greekPathPage);
      const { page, alerts, errors } = opened;
      const square = (k) => `form[name="mcroise"] input[name="${k}"]`;
      const button = (letter) => `form[name="place"] input[type="button"][name="${letter}"]`;
      const counters = async () => [await value(page, 'form[name="resultat"] input[name="essai"]'),
        await value(page, 'form[name="resultat"] input[name="erreurs"]')];
      try {
        // No Greek button that looks like a Latin one: lambda alone after "Z".
        const buttons = await page.$$eval('form[name="place"] input[type="button"]', (all) => all.map((b) => b.value));
        assert.deepEqual(buttons.slice(26), ['Λ']);

        // Row A by the Latin buttons: each square takes the Greek capital.
        for (let k = 0; k < 10; ++k) {
          await page.click(square(k));
          await page.click(button(latinLetters[k]));
          assert.equal(await value(page, square(k)), greekLetters[k].toUpperCase());
        }
        // The Latin "A" still enters a Latin "A", and lambda its own button.
        await page.click(square(21));
        await page.click(button('A'));
        await page.click(square(20));
        await page.click(button('Λ'));
        assert.deepEqual(await counters(), ['12', '0']);
        assert.deepEqual(alerts, []);

        // Row B typed in Latin letters, in either case; then the check.
        for (const [k, typed] of [[10, 'p'], [11, 'T'], [12, 'x'], [13, 'Y']]) {
          await page.click(square(k));
          await page.keyboard.type(typed);
        }
        await page.click('form[name="valide"] input[type="button"]');
        const values = await page.$$eval('form[name="mcroise"] input', (all) => all.slice(0, 22).map((i) => i.value));
        assert.deepEqual(values, [
          'Α', 'Β', 'Ε', 'Ζ', 'Η', 'Ι', 'Κ', 'Μ', 'Ν', 'Ο', 'ρ', 'Τ', 'χ', 'Υ', '', '', '', '', '', '', 'Λ', 'A',
        ]);

        // A Latin letter that is no lookalike of the square's letter is still wrong.
        await page.click(square(0));
        await page.click(button('V'));
        assert.equal(await value(page, square(0)), '');
        assert.deepEqual(await counters(), ['13', '1']);
        assert.equal(alerts.length, 1);
        assert.deepEqual(errors, []);
      } finally {
        await opened.close();
      }
    });
  });
}
