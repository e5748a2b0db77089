// The "moderne" word-market page: a student's path with the mouse, by touch on
// a phone, with the keyboard alone and in Firefox; axe-core, the Nu checker and
// the phone-width checks. The page is driven by role and accessible name.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox,
  runAxe, vnuCheck, noHorizontalOverflow, smallestFontPx,
} from './support/browsers.mjs';

const emptyRow = { sentenceStart: '', frenchTerm: '', sentenceEnd: '', exactAnswer: '' };

// Rows 1, 3 and 10 hold something; the others are empty and not shown.
// "katheudei" is both in the word list and an answer: one button.
const record = {
  type: 'market',
  rows: [
    { sentenceStart: 'Le <b>chat</b> & "le" chien', frenchTerm: 'dort', sentenceEnd: 'sur le lit \\ </script>.', exactAnswer: 'katheudei' },
    { ...emptyRow },
    { sentenceStart: 'ὁ ποιητὴς', frenchTerm: 'chante', sentenceEnd: 'τοὺς θεούς.', exactAnswer: 'ᾄδει' },
    ...Array.from({ length: 6 }, () => ({ ...emptyRow })),
    { sentenceStart: 'Il vient', frenchTerm: 'le "jour"', sentenceEnd: '.', exactAnswer: "aujourd'hui" },
  ],
  words: ['logos', 'dit "oui"', 'a\\b', 'ἀγαθός', 'katheudei', '<b>gras</b> & co'],
};

const marketOrder = ['<b>gras</b> & co', 'a\\b', "aujourd'hui", 'dit "oui"', 'katheudei', 'logos', 'ἀγαθός', 'ᾄδει'];

let pagePath;
let chromium;

before(async () => {
  pagePath = buildPage(record, { name: 'market', style: 'modern' });
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
});

const answer = (page, n) => page.getByRole('textbox', { name: `Réponse ${n}`, exact: true });
const word = (page, w) => page.getByRole('button', { name: w, exact: true });
const validate = (page, n) => page.getByRole('button', { name: `Valider la ligne ${n}`, exact: true });

// What the student reads for a row: the outcome, the gains and the expenses;
// and the two totals.
function readRow(page, n) {
  return page.evaluate((n) => ({
    outcome: document.getElementById(`outcome-${n}`).textContent,
    gains: document.getElementById(`gains-${n}`).textContent,
    expenses: document.getElementById(`expenses-${n}`).textContent,
  }), n);
}
function readTotals(page) {
  return page.evaluate(() => ({
    gains: document.getElementById('total-gains').textContent,
    expenses: document.getElementById('total-expenses').textContent,
  }));
}
function status(page) {
  return page.evaluate(() => document.querySelector('[role=status]').textContent);
}
// Keeps every result the page reports.
function recordResults(page) {
  return page.evaluate(() => {
    window.reported = [];
    document.addEventListener('quorvane:result', (e) => window.reported.push(e.detail));
  });
}

test('the page shows each market word once, only the rows that hold something, and the teacher\'s emphasis', async () => {
  const { page, errors, alerts, close } = await openInChromium(chromium, pagePath);
  const words = await page.locator('.words button').evaluateAll((list) => list.map((b) => b.textContent));
  assert.deepEqual(words, marketOrder);
  for (const w of marketOrder)
    assert.equal(await word(page, w).count(), 1, w);
  assert.deepEqual(await page.getByRole('textbox').evaluateAll((list) => list.map((f) => f.getAttribute('aria-label'))),
    ['Réponse 1', 'Réponse 3', 'Réponse 10']);
  // The French term is the gap's hint; the teacher's emphasis is shown as
  // such in the sentences, any other markup as text, never run; a word of
  // the market is an answer, its markup text.
  assert.equal(await answer(page, 10).getAttribute('placeholder'), 'le "jour"');
  assert.deepEqual(await page.locator('main b').allInnerTexts(), ['chat']);
  assert.match(await page.locator('.row').first().innerText(), /Le chat & "le" chien[\s\S]*sur le lit \\ <\/script>\./);
  assert.equal(await page.locator('.row').nth(1).locator('[lang=grc]').first().textContent(), 'ὁ ποιητὴς');
  assert.equal(await word(page, 'ἀγαθός').getAttribute('lang'), 'grc');
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 3, right: 0, finished: false });
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await close();
});

test('mouse: a word then a gap, a gap then a word; "Valider la ligne N" scores gains and expenses as the classic page', async () => {
  const { page, errors, alerts, close } = await openInChromium(chromium, pagePath);
  await recordResults(page);

  // A word, then a gap.
  await word(page, 'logos').click();
  assert.equal(await word(page, 'logos').getAttribute('aria-pressed'), 'true');
  await answer(page, 1).click();
  assert.equal(await answer(page, 1).inputValue(), 'logos');
  assert.equal(await word(page, 'logos').getAttribute('aria-pressed'), 'false');

  // A gap, then a word: the other gap keeps its word.
  await answer(page, 3).click();
  await word(page, 'ᾄδει').click();
  assert.equal(await answer(page, 3).inputValue(), 'ᾄδει');
  assert.equal(await answer(page, 1).inputValue(), 'logos');

  // A wrong word: an expense, "--- Erreur ---", and the gap shows its French term again.
  await validate(page, 1).click();
  assert.deepEqual(await readRow(page, 1), { outcome: '--- Erreur ---', gains: '0', expenses: '1' });
  assert.equal(await answer(page, 1).inputValue(), '');
  assert.match(await status(page), /Ligne 1\u00a0: --- Erreur ---/);

  // The right word: a gain and an expense; pressing again earns again.
  await validate(page, 3).click();
  assert.deepEqual(await readRow(page, 3), { outcome: 'ᾄδει', gains: '1', expenses: '1' });
  assert.equal(await page.locator('#outcome-3').getAttribute('lang'), 'grc');
  await validate(page, 3).click();
  assert.deepEqual(await readRow(page, 3), { outcome: 'ᾄδει', gains: '2', expenses: '2' });
  assert.deepEqual(await readTotals(page), { gains: '2', expenses: '3' });

  // Words with quotes and backslashes arrive exactly; the comparison is exact.
  await answer(page, 10).click();
  await word(page, 'dit "oui"').click();
  assert.equal(await answer(page, 10).inputValue(), 'dit "oui"');
  await answer(page, 10).fill("Aujourd'hui");
  await validate(page, 10).click();
  assert.deepEqual(await readRow(page, 10), { outcome: '--- Erreur ---', gains: '0', expenses: '1' });
  assert.equal(await page.evaluate(() => window.quorvane.finished), true);

  await answer(page, 1).click();
  await word(page, 'katheudei').click();
  await validate(page, 1).click();
  await answer(page, 10).click();
  await word(page, "aujourd'hui").click();
  await validate(page, 10).click();
  assert.deepEqual(await readRow(page, 1), { outcome: 'katheudei', gains: '1', expenses: '2' });
  assert.deepEqual(await readRow(page, 10), { outcome: "aujourd'hui", gains: '1', expenses: '2' });
  assert.deepEqual(await readTotals(page), { gains: '4', expenses: '6' });

  // Reported: right rows so far, finished once every row has been validated.
  const reported = await page.evaluate(() => window.reported);
  assert.deepEqual(reported, [
    { total: 3, right: 1, finished: false },
    { total: 3, right: 1, finished: true },
    { total: 3, right: 2, finished: true },
    { total: 3, right: 3, finished: true },
  ]);
  assert.deepEqual(await runAxe(page), []);
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await close();
});

test('keyboard only: Enter chooses a gap, Tab through a gap neither chooses nor empties it', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent);

  // Tab to the first word (after the chronometer's button), Enter chooses it.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), '<b>gras</b> & co');
  await page.keyboard.press('Enter');
  assert.equal(await word(page, '<b>gras</b> & co').getAttribute('aria-pressed'), 'true');
  // Tab on to the first gap, Enter puts the word there.
  for (let i = 0; i < marketOrder.length; ++i)
    await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Réponse 1');
  await page.keyboard.press('Enter');
  assert.equal(await answer(page, 1).inputValue(), '<b>gras</b> & co');

  // Enter in gap 3 chooses it; Shift+Tab back to the words passes through gap 1.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Réponse 3');
  await page.keyboard.press('Enter');
  assert.match(await status(page), /Réponse 3 choisie/);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'Réponse 1');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'ᾄδει');
  await page.keyboard.press('Enter');
  assert.equal(await answer(page, 3).inputValue(), 'ᾄδει');
  assert.equal(await answer(page, 1).inputValue(), '<b>gras</b> & co');

  // Escape forgets a chosen word.
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Space');
  assert.equal(await word(page, 'ἀγαθός').getAttribute('aria-pressed'), 'true');
  await page.keyboard.press('Escape');
  assert.equal(await word(page, 'ἀγαθός').getAttribute('aria-pressed'), 'false');

  // Typing into gap 10 and validating with the keyboard.
  await answer(page, 10).focus();
  await page.keyboard.type("aujourd'hui");
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Valider la ligne 10');
  await page.keyboard.press('Enter');
  assert.deepEqual(await readRow(page, 10), { outcome: "aujourd'hui", gains: '1', expenses: '1' });
  assert.deepEqual(errors, []);
  await close();
});

test('phone, taps only: words and gaps by touch; the gap is chosen without raising the keyboard', async () => {
  const { page, errors, alerts, close } = await openInChromium(chromium, pagePath, { phone: true });
  await answer(page, 1).tap();
  assert.notEqual(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Réponse 1');
  await word(page, 'katheudei').tap();
  await word(page, 'ᾄδει').tap();
  await answer(page, 3).tap();
  await answer(page, 10).tap();
  await word(page, "aujourd'hui").tap();
  assert.deepEqual(await Promise.all([1, 3, 10].map((n) => answer(page, n).inputValue())), ['katheudei', 'ᾄδει', "aujourd'hui"]);
  for (const n of [1, 3, 10])
    await validate(page, n).tap();
  assert.deepEqual(await readTotals(page), { gains: '3', expenses: '3' });
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 3, right: 3, finished: true });

  // Every control is at least 44 by 44 CSS px.
  const small = await page.locator('button, input').evaluateAll((list) => list
    .map((el) => ({ el: el.getAttribute('aria-label') ?? el.textContent, r: el.getBoundingClientRect() }))
    .filter(({ r }) => r.width > 1 && (r.width < 44 || r.height < 44))
    .map(({ el, r }) => `${el}: ${r.width}×${r.height}`));
  assert.deepEqual(small, []);
  assert.deepEqual(await runAxe(page), []);
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await close();
});

test('at 320 and 390 px nothing is wider than the screen and no text is under 16 px', async () => {
  for (const width of [320, 390]) {
    const { page, close } = await openInChromium(chromium, pagePath, { phone: true, width });
    await noHorizontalOverflow(page);
    const smallest = await smallestFontPx(page);
    assert.ok(smallest.px >= 16, `${width} px: ${JSON.stringify(smallest)}`);
    await close();
  }
});

test('printed: a worksheet with the sentences, their gaps as lines and the words as a list', async () => {
  const { page, close } = await openInChromium(chromium, pagePath);
  await page.emulateMedia({ media: 'print' });
  // The words stay, as text: the other buttons, the scores and the chronometer go.
  assert.deepEqual(await page.locator('button:visible').allTextContents(), marketOrder);
  assert.equal(await page.getByRole('timer').isVisible(), false);
  assert.equal(await page.locator('.totals').isVisible(), false);
  const gap = await answer(page, 1).evaluate((f) => {
    const s = getComputedStyle(f);
    return [s.borderTopWidth, s.borderBottomStyle];
  });
  assert.deepEqual(gap, ['0px', 'solid']);
  await close();
});

test('the chronometer starts at zero again after a stop', async () => {
  const { page, context, close } = await openInChromium(chromium, pagePath, { contextOptions: {} });
  await context.clock.install({ time: 0 });
  await page.reload();
  // Time stands still but for runFor(): a slow step of a loaded machine adds no tick.
  await context.clock.pauseAt(1_000);
  const chrono = page.getByRole('button', { name: 'Initialisation du chronomètre' });
  const shown = () => page.getByRole('timer').textContent();
  await chrono.click();
  await context.clock.runFor(61_000);
  assert.equal(await shown(), '00:01:01');
  await page.getByRole('button', { name: 'Arrêt du chronomètre' }).click();
  await context.clock.runFor(5_000);
  assert.equal(await shown(), '00:01:01');
  await chrono.click();
  await context.clock.runFor(2_000);
  assert.equal(await shown(), '00:00:02');
  await close();
});

test('Firefox ESR: a word then a gap, a gap then a word, and the scores', async () => {
  const firefox = await launchFirefox();
  try {
    const { page, errors, close } = await openInFirefox(firefox, pagePath);
    const click = (selector) => page.locator(selector).click();
    const wordButton = (w) => `::-p-text(${JSON.stringify(w)})`;
    await click(wordButton('katheudei'));
    await click('[aria-label="Réponse 1"]');
    await click('[aria-label="Réponse 10"]');
    await click(wordButton("aujourd'hui"));
    await click('[aria-label="Réponse 3"]');
    await click(wordButton('logos'));
    for (const n of [1, 3, 10])
      await click(`button[data-row="${n}"]`);
    const shown = await page.evaluate(() => [1, 3, 10].map((n) => [
      document.querySelector(`[aria-label="Réponse ${n}"]`).value,
      document.getElementById(`outcome-${n}`).textContent,
    ]));
    assert.deepEqual(shown, [['katheudei', 'katheudei'], ['', '--- Erreur ---'], ["aujourd'hui", "aujourd'hui"]]);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('total-gains').textContent,
      document.getElementById('total-expenses').textContent]), ['2', '3']);
    assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 3, right: 2, finished: true });
    assert.deepEqual(errors, []);
    await close();
  } finally {
    await firefox.close();
  }
});

test('the Nu checker finds no error in the page', async () => {
  const report = await vnuCheck([pagePath]);
  assert.deepEqual(Object.values(report)[0], []);
});
