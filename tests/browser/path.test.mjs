// The words-on-path page in Chromium: letter buttons, counters, check button, clues.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, buildPage, openPage } from './harness.mjs';

// Solutions: row A "So\\\"λ" (a backslash, a double quote and a Greek letter
// in squares 2 to 4), row B "T" in B1 and "u" in B3; everything else empty.
const cells = Array(100).fill('');
cells[0] = 'S';
cells[1] = 'o';
cells[2] = '\\';
cells[3] = '"';
cells[4] = 'λ';
cells[10] = 'T';
cells[12] = 'u';

const record = {
  type: 'path',
  cells,
  horizontal: 'A. <b>gras</b> et <i>penché</i>\r\nB. ὁ λόγος',
  vertical: '1. <span class="v">un</span>',
};

let browser;
let pagePath;

before(async () => {
  browser = await launchBrowser();
  pagePath = buildPage(record, 'sentier');
});

after(async () => {
  await browser?.close();
});

const square = (k) => `form[name="mcroise"] input[name="${k}"]`;
const letter = (L) => `form[name="place"] input[type="button"][name="${L}"]`;

async function counters(page) {
  return {
    essai: await page.inputValue('form[name="resultat"] input[name="essai"]'),
    erreurs: await page.inputValue('form[name="resultat"] input[name="erreurs"]'),
  };
}

async function withPage(fn) {
  const opened = await openPage(browser, pagePath);
  try {
    await fn(opened);
    assert.deepEqual(opened.errors, []);
  } finally {
    await opened.context.close();
  }
}

test('the right letter stays and counts one try, no error', () => withPage(async ({ page, alerts }) => {
  await page.click(square(0));
  await page.click(letter('S'));
  assert.equal(await page.inputValue(square(0)), 'S');
  assert.deepEqual(await counters(page), { essai: '1', erreurs: '0' });
  assert.deepEqual(alerts, []);
}));

test('a wrong letter empties the square, counts an error and shows the counts', () => withPage(async ({ page, alerts }) => {
  await page.click(square(0));
  await page.click(letter('S'));
  await page.click(square(10));
  await page.click(letter('X'));
  assert.equal(await page.inputValue(square(10)), '');
  assert.equal(await page.inputValue(square(0)), 'S');
  assert.deepEqual(await counters(page), { essai: '2', erreurs: '1' });
  assert.deepEqual(alerts, ["Ceci n'est pas la bonne lettre !! \n2 essai(s) / 100\n1 erreur(s)\n"]);
}));

test('a lower-case solution letter is accepted from the upper-case button', () => withPage(async ({ page, alerts }) => {
  await page.click(square(1));
  await page.click(letter('O'));
  assert.equal(await page.inputValue(square(1)), 'O');
  assert.deepEqual(await counters(page), { essai: '1', erreurs: '0' });
  assert.deepEqual(alerts, []);
}));

test('a square without a letter takes no letter', () => withPage(async ({ page, alerts }) => {
  await page.click(square(99));
  await page.click(letter('A'));
  assert.equal(await page.inputValue(square(99)), '');
  assert.deepEqual(await counters(page), { essai: '1', erreurs: '1' });
  assert.equal(alerts.length, 1);
}));

test('"Vérification" fills the wrong and empty squares and leaves the right ones', () => withPage(async ({ page, alerts }) => {
  await page.fill(square(0), 's');   // right, other case: kept
  await page.fill(square(10), 'Q');  // wrong: replaced
  await page.fill(square(12), 'U');  // right, other case: kept
  await page.fill(square(55), 'Z');  // a square without a letter: emptied
  await page.click('form[name="valide"] input[type="button"]');
  const expected = cells.slice();
  expected[0] = 's';
  expected[12] = 'U';
  const values = await page.$$eval('form[name="mcroise"] input', (inputs) => inputs.map((i) => i.value));
  assert.deepEqual(values, expected);
  assert.equal(await page.inputValue('form[name="valide"] input[type="button"]'), 'Vérification');
  assert.deepEqual(await counters(page), { essai: '', erreurs: '' });
  assert.deepEqual(alerts, []);
}));

test('squares holding a backslash, a double quote or a Greek letter keep the script working', () => withPage(async ({ page, alerts }) => {
  await page.click(square(3));
  await page.click(letter('A'));
  assert.equal(await page.inputValue(square(3)), '');
  assert.equal(alerts.length, 1);
  await page.click('form[name="valide"] input[type="button"]');
  assert.equal(await page.inputValue(square(2)), '\\');
  assert.equal(await page.inputValue(square(3)), '"');
  assert.equal(await page.inputValue(square(4)), 'λ');
}));

test('clues holding HTML markup render as markup, with their line breaks', () => withPage(async ({ page }) => {
  assert.equal(await page.textContent('form[name="mcroise"] td b'), 'gras');
  assert.equal(await page.textContent('form[name="mcroise"] td i'), 'penché');
  assert.equal(await page.textContent('form[name="mcroise"] span.v'), 'un');
  const across = await page.$eval('form[name="mcroise"] td b', (b) => b.parentElement.innerText);
  assert.match(across, /^Horizontalement\nA\. gras et penché\s*\nB\. ὁ λόγος\s*$/);
  // "A" to "Z", then a button for each sign the solution holds beyond them.
  const buttons = await page.locator('form[name="place"] input[type="button"]').evaluateAll((all) => all.map((b) => b.value));
  assert.deepEqual(buttons.slice(26), ['"', '\\', 'Λ']);
}));
