// The word-market page in Chromium: the market of word buttons, the answer
// fields, "Valider" with its gains and expenses, and the chronometer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, buildPage, openPage, openWithFakeClock } from './harness.mjs';

const emptyRow = { sentenceStart: '', frenchTerm: '', sentenceEnd: '', exactAnswer: '' };

const record = {
  type: 'market',
  rows: [
    { sentenceStart: 'Le chat', frenchTerm: 'dort', sentenceEnd: 'sur le lit.', exactAnswer: 'katheudei' },
    { sentenceStart: 'Il vient', frenchTerm: 'le "jour"', sentenceEnd: '.', exactAnswer: "aujourd'hui" },
    { sentenceStart: 'Le poète', frenchTerm: 'chante', sentenceEnd: 'les dieux.', exactAnswer: 'aeidei' },
    ...Array.from({ length: 7 }, () => ({ ...emptyRow })),
  ],
  words: ['logos', 'dit "oui"', 'a\\b', 'ἀγαθός', 'Hodos'],
};

let browser;
let pagePath;

before(async () => {
  pagePath = buildPage(record, 'market');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// A fresh page; the caller checks `errors` and `alerts` at the end.
async function open() {
  return openPage(browser, pagePath);
}

// The market button showing `word` (a CSS string takes the same escapes as JSON).
function wordButton(page, word) {
  return page.locator(`form[name="rep"] input[type="button"][value=${JSON.stringify(word)}]`);
}

async function values(page, names) {
  const out = {};
  for (const name of names)
    out[name] = await page.inputValue(`form[name="voca"] input[name="${name}"]`);
  return out;
}

async function validate(page, row) {
  await page.locator('form[name="voca"] input[value="Valider"]').nth(row - 1).click();
}

function assertClean({ errors, alerts }) {
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
}

test('the market holds the words and the answers in one sorted list', async () => {
  const opened = await open();
  const { page, context } = opened;
  const buttons = await page.locator('form[name="rep"] input[type="button"]').evaluateAll(
    (list) => list.map((b) => [b.name, b.value]));
  assert.deepEqual(buttons, [
    ['but0', 'a\\b'], ['but1', 'aeidei'], ['but2', "aujourd'hui"], ['but3', 'dit "oui"'],
    ['but4', 'Hodos'], ['but5', 'katheudei'], ['but6', 'logos'], ['but7', 'ἀγαθός'],
  ]);
  // Every answer field starts with its French term, also with a double quote in it.
  assert.deepEqual(await values(page, ['solution1', 'solution2', 'solution3', 'solution4']),
    { solution1: 'dort', solution2: 'le "jour"', solution3: 'chante', solution4: '' });
  assertClean(opened);
  await context.close();
});

test('a word button fills row 1 while no field was opened, then the opened field', async () => {
  const opened = await open();
  const { page, context } = opened;
  await wordButton(page, 'logos').click();
  assert.equal(await page.inputValue('input[name="solution1"]'), 'logos');

  await page.click('input[name="solution3"]');
  assert.equal(await page.inputValue('input[name="solution3"]'), '');
  assert.equal(await page.inputValue('input[name="position"]'), '10');
  await wordButton(page, 'aeidei').click();
  assert.deepEqual(await values(page, ['solution1', 'solution3']), { solution1: 'logos', solution3: 'aeidei' });

  // Words with quotes, backslashes and Greek letters arrive exactly.
  for (const word of ['dit "oui"', 'a\\b', 'ἀγαθός', "aujourd'hui"]) {
    await wordButton(page, word).click();
    assert.equal(await page.inputValue('input[name="solution3"]'), word);
  }

  // Focusing a field by the keyboard opens it too.
  await page.focus('input[name="solution10"]');
  assert.equal(await page.inputValue('input[name="position"]'), '45');
  await wordButton(page, 'Hodos').click();
  assert.equal(await page.inputValue('input[name="solution10"]'), 'Hodos');
  assertClean(opened);
  await context.close();
});

test('"Valider" with the right word scores a gain and an expense', async () => {
  const opened = await open();
  const { page, context } = opened;
  await page.click('input[name="solution3"]');
  await wordButton(page, 'aeidei').click();
  await validate(page, 3);
  assert.deepEqual(await values(page, ['solution3', 'nom3', 'gains3', 'depenses3', 'tgains', 'tdepenses']),
    { solution3: 'aeidei', nom3: 'aeidei', gains3: '1', depenses3: '1', tgains: '1', tdepenses: '1' });

  // Pressing again on a right row earns again; other rows are untouched.
  await validate(page, 3);
  assert.deepEqual(await values(page, ['gains3', 'depenses3', 'tgains', 'tdepenses', 'gains1', 'depenses1', 'nom1']),
    { gains3: '2', depenses3: '2', tgains: '2', tdepenses: '2', gains1: '0', depenses1: '0', nom1: '' });
  assertClean(opened);
  await context.close();
});

test('"Valider" with a wrong word puts the French term back and only costs', async () => {
  const opened = await open();
  const { page, context } = opened;
  await page.click('input[name="solution1"]');
  await wordButton(page, 'logos').click();
  await validate(page, 1);
  assert.deepEqual(await values(page, ['solution1', 'nom1', 'gains1', 'depenses1', 'tgains', 'tdepenses']),
    { solution1: 'dort', nom1: '--- Erreur ---', gains1: '0', depenses1: '1', tgains: '0', tdepenses: '1' });

  // The comparison is exact: letter case counts.
  await page.click('input[name="solution1"]');
  await page.fill('input[name="solution1"]', 'Katheudei');
  await validate(page, 1);
  assert.deepEqual(await values(page, ['solution1', 'nom1', 'depenses1', 'tdepenses']),
    { solution1: 'dort', nom1: '--- Erreur ---', depenses1: '2', tdepenses: '2' });

  // Then the right word.
  await page.click('input[name="solution1"]');
  await wordButton(page, 'katheudei').click();
  await validate(page, 1);
  assert.deepEqual(await values(page, ['nom1', 'gains1', 'depenses1', 'tgains', 'tdepenses']),
    { nom1: 'katheudei', gains1: '1', depenses1: '3', tgains: '1', tdepenses: '3' });
  assertClean(opened);
  await context.close();
});

test('a word with an apostrophe works as a button and as an answer', async () => {
  const opened = await open();
  const { page, context } = opened;
  await page.click('input[name="solution2"]');
  await wordButton(page, "aujourd'hui").click();
  await validate(page, 2);
  assert.deepEqual(await values(page, ['solution2', 'nom2', 'gains2', 'depenses2']),
    { solution2: "aujourd'hui", nom2: "aujourd'hui", gains2: '1', depenses2: '1' });

  // A wrong word brings back the French term with its double quotes.
  await page.click('input[name="solution2"]');
  await wordButton(page, 'dit "oui"').click();
  await validate(page, 2);
  assert.deepEqual(await values(page, ['solution2', 'nom2', 'gains2', 'depenses2', 'tgains', 'tdepenses']),
    { solution2: 'le "jour"', nom2: '--- Erreur ---', gains2: '1', depenses2: '2', tgains: '1', tdepenses: '2' });
  assertClean(opened);
  await context.close();
});

test('an empty row accepts only an empty answer field', async () => {
  const opened = await open();
  const { page, context } = opened;
  await page.click('input[name="solution5"]');
  await validate(page, 5);
  assert.deepEqual(await values(page, ['nom5', 'gains5', 'depenses5']), { nom5: '', gains5: '1', depenses5: '1' });
  assertClean(opened);
  await context.close();
});

test('the chronometer runs, stops and starts again from zero', async () => {
  const { page, context, errors } = await openWithFakeClock(browser, pagePath);
  const display = () => page.inputValue('form[name="h"] input[name="display"]');
  const chrono = page.locator('form[name="h"] input[name="chrono"]');

  assert.equal(await chrono.inputValue(), 'Initialisation du chronomètre');
  assert.equal(await display(), '');
  await chrono.click();
  assert.equal(await chrono.inputValue(), 'Arrêt du chronomètre');
  assert.equal(await display(), ' 00:00:00 ');
  await context.clock.runFor(61_000);
  assert.equal(await display(), ' 00:01:01 ');
  await context.clock.runFor(3_600_000 - 61_000);
  assert.equal(await display(), ' 01:00:00 ');

  // Stopped: the last time stays shown and no tick comes any more.
  await chrono.click();
  assert.equal(await chrono.inputValue(), 'Initialisation du chronomètre');
  await context.clock.runFor(5_000);
  assert.equal(await display(), ' 01:00:00 ');

  // Started again: from zero.
  await chrono.click();
  assert.equal(await display(), ' 00:00:00 ');
  await context.clock.runFor(2_000);
  assert.equal(await display(), ' 00:00:02 ');
  assert.deepEqual(errors, []);
  await context.close();
});
