// Long exercises (60 items, made from Quorvane files by the command line):
// the page builds its first items at once and the others just after, so the
// student may answer at once. Whatever needs every item gets them all at
// once: "Voir la solution" and "Recommencer" pressed as soon as the page is
// loaded, printing, and the sheets made for printing; the items come in
// their order (the keyboard's), or in a new one when the teacher asked for
// it, each exactly once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { convertFile, launchChromium, withPageData, writeQuorvaneFile } from './support/browsers.mjs';

const count = 60;
const numbers = Array.from({ length: count }, (_, k) => k + 1);
const answers = numbers.map((n) => `mot${n}`);

const types = [
  {
    type: 'choice',
    exercise: {
      questions: answers.map((answer, k) => ({
        question: `Question <b>${k + 1}</b>`, exactAnswer: answer, choices: ['autre', answer, 'non'],
      })),
    },
    items: 'fieldset.question',
    numberOf: (item) => Number(item.id.replace('question-', '')),
    // The answers shown, item by item in the exercise's order.
    shown: () => [...document.querySelectorAll('fieldset.question')]
      .sort((a, b) => Number(a.id.replace('question-', '')) - Number(b.id.replace('question-', '')))
      .map((group) => group.querySelector('input:checked')?.closest('label').textContent ?? ''),
  },
  {
    type: 'puzzle',
    exercise: {
      rows: answers.map((answer, k) => ({ segment: `Phrase <i>${k + 1}</i>`, answer })),
      sourceText: answers.join(' '),
    },
    items: 'li.row',
    numberOf: (item) => Number(item.querySelector('input').id.replace('answer-', '')),
    shown: () => [...document.querySelectorAll('li.row input')]
      .sort((a, b) => Number(a.id.replace('answer-', '')) - Number(b.id.replace('answer-', '')))
      .map((field) => field.value),
  },
  {
    type: 'market',
    exercise: {
      rows: answers.map((answer, k) => ({ sentenceStart: `Le <b>${k + 1}</b>`, frenchTerm: 'mot', sentenceEnd: '.', exactAnswer: answer })),
      words: ['alpha', 'beta'],
    },
    items: 'li.row',
    numberOf: (item) => Number(item.querySelector('input').id.replace('answer-', '')),
    shown: () => [...document.querySelectorAll('li.row input')]
      .sort((a, b) => Number(a.id.replace('answer-', '')) - Number(b.id.replace('answer-', '')))
      .map((field) => field.value),
  },
  {
    // Its gaps stay in the text's order, whatever the options say.
    type: 'gaps',
    shuffles: false,
    exercise: { text: answers.flatMap((answer, k) => [`Phrase <b>${k + 1}</b> : `, { answers: [answer] }]) },
    items: 'input.gap-input',
    numberOf: (item) => Number(item.id.replace('gap-input-', '')),
    shown: () => [...document.querySelectorAll('input.gap-input')]
      .sort((a, b) => Number(a.id.replace('gap-input-', '')) - Number(b.id.replace('gap-input-', '')))
      .map((field) => field.value),
  },
];

let chromium;
before(async () => {
  chromium = await launchChromium();
  for (const t of types)
    t.page = convertFile(writeQuorvaneFile({ type: t.type, options: { retry: true, solution: true }, ...t.exercise }, `${t.type}-long`));
});
after(async () => { await chromium?.close(); });

// Opens the page; `atLoad` (run in the page when its DOMContentLoaded comes,
// before anything else may run) gives what it returns as window.atLoad.
async function open(path, atLoad = () => null) {
  const context = await chromium.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('dialog', async (d) => { errors.push(`dialog: ${d.message()}`); await d.dismiss(); });
  await page.addInitScript((source) => {
    document.addEventListener('DOMContentLoaded', () => { window.atLoad = (0, eval)(`(${source})`)(); });
  }, atLoad.toString());
  await page.goto(pathToFileURL(path).href);
  return { page, errors, close: () => context.close() };
}

const button = (label) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === label);

for (const t of types) {
  test(`${t.type}: the first items at once, then every item in its order, each once`, async () => {
    const { page, errors, close } = await open(t.page, new Function(`return document.querySelectorAll('${t.items}').length;`));
    try {
      const atLoad = await page.evaluate(() => window.atLoad);
      assert.ok(atLoad > 0 && atLoad < count, `${atLoad} items at once`);
      await page.waitForFunction(([selector, n]) => document.querySelectorAll(selector).length === n, [t.items, count]);
      const order = await page.locator(t.items).evaluateAll((items, source) => items.map((0, eval)(`(${source})`)),
        t.numberOf.toString());
      assert.deepEqual(order, numbers);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test(`${t.type}: "Voir la solution" and "Recommencer" at once reach every item`, async () => {
    const { page, errors, close } = await open(t.page, new Function(`
      const b = ${button.toString()};
      b('Voir la solution').click();
      const solved = document.querySelectorAll('${t.items}').length;
      return solved;`));
    try {
      assert.equal(await page.evaluate(() => window.atLoad), count);
      assert.deepEqual(await page.evaluate(`(${t.shown.toString()})()`), answers);
      assert.equal(await page.locator('.answer-key').isVisible(), true);
      await page.getByRole('button', { name: 'Recommencer', exact: true }).click();
      assert.deepEqual(await page.evaluate(`(${t.shown.toString()})()`), answers.map(() => ''));
      assert.equal(await page.locator(t.items).count(), count);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test(`${t.type}: printing gets every item, and a sheet made for printing has them all from the start`, async () => {
    const countAtLoad = new Function(`return document.querySelectorAll('${t.items}').length;`);
    const printing = new Function(`window.dispatchEvent(new Event('beforeprint'));
      return document.querySelectorAll('${t.items}').length;`);
    for (const [path, atLoad, what] of [
      [t.page, printing, 'printed from the page'],
      [withPageData(t.page, { edit: (data) => { data.printed = true; } }), countAtLoad, 'the worksheet'],
    ]) {
      const { page, errors, close } = await open(path, atLoad);
      try {
        assert.equal(await page.evaluate(() => window.atLoad), count, what);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    }
  });

  if (t.shuffles === false)
    continue;
  test(`${t.type}: shuffled, every item comes once, in a new order`, async () => {
    const path = withPageData(t.page, { options: { shuffle: true } });
    const { page, errors, close } = await open(path);
    try {
      await page.waitForFunction(([selector, n]) => document.querySelectorAll(selector).length === n, [t.items, count]);
      const order = await page.locator(t.items).evaluateAll((items, source) => items.map((0, eval)(`(${source})`)),
        t.numberOf.toString());
      assert.deepEqual([...order].sort((a, b) => a - b), numbers);
      assert.notDeepEqual(order, numbers);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
}
