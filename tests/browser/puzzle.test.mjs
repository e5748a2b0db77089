// The puzzle page in Chromium: the source text to drag from, the ten boxes,
// "Correction" with its frames and model answers, and the chronometer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, buildPage, openPage, openWithFakeClock } from './harness.mjs';

const quoted = 'l\'a dit "oui"';
const record = {
  type: 'puzzle',
  rows: [
    { segment: 'Au commencement était', answer: 'Ἐν ἀρχῇ ἦν ὁ λόγος' },
    { segment: 'et le verbe était auprès de Dieu', answer: 'καὶ ὁ λόγος ἦν πρὸς τὸν θεόν' },
    { segment: 'Citation <i>entre guillemets</i>', answer: quoted },
    { segment: '  et le verbe était', answer: '  θεός  ' },
    { segment: 'Le dossier', answer: 'C:\\logos\\' },
    ...Array.from({ length: 5 }, () => ({ segment: '', answer: '' })),
  ],
  sourceText: 'Ἐν ἀρχῇ ἦν ὁ λόγος,\r\nκαὶ ὁ λόγος ἦν πρὸς τὸν θεόν,\r\nκαὶ θεὸς ἦν ὁ λόγος. ' + quoted,
};
// What the model answers show: the answers without their outer spaces.
const models = ['Ἐν ἀρχῇ ἦν ὁ λόγος', 'καὶ ὁ λόγος ἦν πρὸς τὸν θεόν', quoted, 'θεός', 'C:\\logos\\', '', '', '', '', ''];

const green = 'rgb(0, 255, 0)';
const red = 'rgb(255, 0, 0)';

let browser;
let pagePath;

before(async () => {
  pagePath = buildPage(record, 'puzzle');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

const box = (page, i) => page.locator(`form[name="test"] input[name="b03Target0${i}a"]`);
const correction = (page) => page.locator('input[type="button"][value="Correction"]');

// The frame colour of each box and the text beside each segment.
async function corrections(page) {
  return page.evaluate(() => Array.from({ length: 10 }, (_, k) => {
    const input = document.getElementById(`b03Target0${k + 1}a`);
    const style = getComputedStyle(input);
    return {
      frame: input.style.border === '' ? 'none' : `${style.borderTopWidth} ${style.borderTopColor}`,
      model: document.getElementById(`b03Targeta0${k + 1}a`).innerText,
    };
  }));
}

function assertClean({ errors, alerts }) {
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
}

test('the page shows the Greek source text, the segments and ten empty boxes', async () => {
  const opened = await openPage(browser, pagePath);
  const { page, context } = opened;
  assert.equal(await page.title(), 'EXERCICES Pelmarion');
  // The source keeps its line breaks inside its pre element.
  assert.equal(await page.locator('#o03Source01b pre').innerText(), record.sourceText.replaceAll('\r\n', '\n'));
  const cells = await page.locator('font[color="black"]').allInnerTexts();
  assert.deepEqual(cells.slice(0, 4).map((t) => t.trim()), [
    'Au commencement était', 'et le verbe était auprès de Dieu', 'Citation entre guillemets', 'et le verbe était']);
  for (let i = 1; i <= 10; ++i)
    assert.equal(await box(page, i).inputValue(), '');
  assert.deepEqual((await corrections(page)).map((c) => c.model), Array(10).fill(''));
  assertClean(opened);
  await context.close();
});

test('"Correction" frames right and wrong answers once and shows every model answer', async () => {
  const opened = await openPage(browser, pagePath);
  const { page, context } = opened;
  await box(page, 1).fill('  Ἐν ἀρχῇ ἦν ὁ λόγος ');
  await box(page, 2).fill('καὶ ὁ λόγος');
  await correction(page).click();

  // The boxes are trimmed; an empty box is right only where the answer is empty.
  assert.equal(await box(page, 1).inputValue(), 'Ἐν ἀρχῇ ἦν ὁ λόγος');
  assert.equal(await box(page, 2).inputValue(), 'καὶ ὁ λόγος');
  const first = await corrections(page);
  assert.deepEqual(first.map((c) => c.frame), [
    `2px ${green}`, `2px ${red}`, `2px ${red}`, `2px ${red}`, `2px ${red}`,
    ...Array(5).fill(`2px ${green}`)]);
  assert.deepEqual(first.map((c) => c.model), models);

  // The second press does nothing more: no trimming, no new frames.
  await box(page, 2).fill(' καὶ ὁ λόγος ἦν πρὸς τὸν θεόν ');
  await box(page, 6).fill('x');
  await correction(page).click();
  assert.equal(await box(page, 2).inputValue(), ' καὶ ὁ λόγος ἦν πρὸς τὸν θεόν ');
  assert.deepEqual(await corrections(page), first);
  assertClean(opened);
  await context.close();
});

test('answers with an apostrophe, a double quote, a backslash or Greek are accepted as typed', async () => {
  const opened = await openPage(browser, pagePath);
  const { page, context } = opened;
  await box(page, 1).fill('Ἐν ἀρχῇ ἦν ὁ λόγος');
  await box(page, 2).fill('καὶ ὁ λόγος ἦν πρὸς τὸν θεόν');
  await box(page, 3).fill(quoted);
  await box(page, 4).fill('θεός');
  await box(page, 5).fill('C:\\logos\\');
  await correction(page).click();
  assert.deepEqual((await corrections(page)).map((c) => c.frame), Array(10).fill(`2px ${green}`));
  assertClean(opened);
  await context.close();
});

test('a selection of the source text dragged onto a box lands in it', async () => {
  const opened = await openPage(browser, pagePath);
  const { page, context } = opened;
  // Select the first answer inside the source text.
  const rect = await page.evaluate((answer) => {
    const text = document.querySelector('#o03Source01b font').firstChild;
    const range = document.createRange();
    range.setStart(text, text.data.indexOf(answer));
    range.setEnd(text, text.data.indexOf(answer) + answer.length);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    const r = range.getClientRects()[0];
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, models[0]);
  const target = await box(page, 1).boundingBox();
  await page.mouse.move(rect.x, rect.y);
  await page.mouse.down();
  await page.mouse.move(rect.x + 10, rect.y + 10, { steps: 5 });
  await page.mouse.move(target.x + target.width / 2, target.y + target.height / 2, { steps: 10 });
  await page.mouse.up();
  assert.equal(await box(page, 1).inputValue(), models[0]);

  await correction(page).click();
  assert.equal((await corrections(page))[0].frame, `2px ${green}`);
  assertClean(opened);
  await context.close();
});

test('the chronometer starts at zero and counts the seconds', async () => {
  const { page, context, errors } = await openWithFakeClock(browser, pagePath);
  const display = () => page.inputValue('form[name="h"] input[name="display"]');
  const chrono = page.locator('form[name="h"] input[name="chrono"]');

  assert.equal(await chrono.inputValue(), 'Initialisation du chronomètre');
  await chrono.click();
  assert.equal(await chrono.inputValue(), 'Arrêt du chronomètre');
  assert.equal(await display(), ' 00:00:00 ');
  await context.clock.runFor(1_000);
  assert.equal(await display(), ' 00:00:01 ');

  // Stopped, then started again: from zero.
  await chrono.click();
  assert.equal(await chrono.inputValue(), 'Initialisation du chronomètre');
  await context.clock.runFor(3_000);
  assert.equal(await display(), ' 00:00:01 ');
  await chrono.click();
  assert.equal(await display(), ' 00:00:00 ');
  assert.deepEqual(errors, []);
  await context.close();
});
