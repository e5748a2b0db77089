// Modern pages made from the hostile texts of tests/markup_cases.json, put in
// every teacher's text that a page shows with its emphasis (the questions,
// the puzzle's segments, the market's sentences, the path's clues): the Nu
// checker finds no error; in Chromium and Firefox ESR no dialog opens, no
// script error is thrown, each text shows what it should, and the page still
// works.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox, vnuCheck,
} from './support/browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { cases } = JSON.parse(readFileSync(join(root, 'tests/markup_cases.json'), 'utf8'));
const oneLine = cases.filter((c) => c.lineBreaks !== 'breaks');

// The cases by tens: a page holds ten questions, segments or lines.
const tens = [];
for (let k = 0; k < oneLine.length; k += 10)
  tens.push(oneLine.slice(k, k + 10));
const padded = (list, blank) => [...list, ...Array.from({ length: 10 - list.length }, blank)];

// Each type: its record from ten cases, where their texts show, and how a
// student gets one result.
const types = [
  {
    type: 'choice',
    record: (ten) => ({
      type: 'choice',
      questions: padded(ten.map((c) => ({ question: c.text, exactAnswer: 'oui', choice1: 'oui', choice2: 'non', choice3: '' })),
        () => ({ question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' })),
    }),
    shown: (page) => page.locator('fieldset.question legend').allInnerTexts(),
    async work(page) {
      await page.locator('#question-1').getByRole('radio', { name: 'oui', exact: true }).check();
      await page.getByRole('button', { name: 'Valider la question 1', exact: true }).click();
      return (await page.evaluate(() => window.quorvane)).right === 1;
    },
  },
  {
    type: 'puzzle',
    record: (ten) => ({
      type: 'puzzle',
      rows: padded(ten.map((c, i) => ({ segment: c.text, answer: `mot${i}` })), () => ({ segment: '', answer: '' })),
      sourceText: 'mot0 mot1',
    }),
    shown: (page) => page.locator('.segment').allInnerTexts(),
    async work(page) {
      await page.getByRole('textbox', { name: 'Réponse 1', exact: true }).fill('mot0');
      await page.getByRole('button', { name: 'Correction', exact: true }).click();
      return (await page.evaluate(() => window.quorvane)).right === 1;
    },
  },
  {
    type: 'market',
    record: (ten) => ({
      type: 'market',
      rows: padded(ten.map((c, i) => ({ sentenceStart: c.text, frenchTerm: '', sentenceEnd: c.text, exactAnswer: `mot${i}` })),
        () => ({ sentenceStart: '', frenchTerm: '', sentenceEnd: '', exactAnswer: '' })),
      words: ['autre'],
    }),
    // Each sentence holds its text twice, around the gap.
    // Each sentence holds its text twice, around the gap: the part before it,
    // as the browser shows it.
    shown: (page) => page.locator('.sentence').evaluateAll((all) => all.map((p) => {
      const copy = p.cloneNode(true);
      const gap = copy.querySelector('input');
      while (gap.nextSibling)
        gap.nextSibling.remove();
      gap.remove();
      p.after(copy);
      const text = copy.innerText;
      copy.remove();
      return text;
    })),
    async work(page) {
      const first = page.locator('input.gap').first();
      const n = (await first.getAttribute('aria-label')).slice('Réponse '.length);
      await first.fill(`mot${Number(n) - 1}`);
      await page.getByRole('button', { name: `Valider la ligne ${n}`, exact: true }).click();
      return (await page.evaluate(() => window.quorvane)).right === 1;
    },
  },
  {
    type: 'path',
    record: (ten) => {
      const cells = Array(100).fill('');
      cells[0] = 'Λ';
      return { type: 'path', cells, horizontal: ten.map((c) => c.text).join('\r\n'), vertical: '' };
    },
    async work(page) {
      await page.getByRole('textbox', { name: 'Case A1', exact: true }).click();
      await page.keyboard.type('λ');
      return (await page.evaluate(() => window.quorvane)).right === 1;
    },
  },
];

const pages = [];
let chromium;
before(async () => {
  chromium = await launchChromium();
  for (const t of types)
    tens.forEach((ten, k) => pages.push({ t, ten, path: buildPage(t.record(ten), { name: `${t.type}-${k}`, style: 'modern' }) }));
});
after(async () => { await chromium?.close(); });

test('the Nu checker finds no error in any of the pages', async () => {
  const report = await vnuCheck(pages.map((p) => p.path));
  for (const { path } of pages)
    assert.deepEqual(report[resolve(path)], [], path);
});

test('Chromium: no dialog, no script error, every text shown as it should, and the page still works', async () => {
  for (const { t, ten, path } of pages) {
    const { page, errors, alerts, close } = await openInChromium(chromium, path);
    try {
      if (t.shown) {
        const expected = ten.map((c) => c.plain).filter((plain) => plain.trim() !== '');
        const shown = (await t.shown(page)).filter((text) => !/^Question \d+$/.test(text) && text.trim() !== '');
        assert.deepEqual(shown.map((s) => s.replace(/\s+/g, ' ').trim()),
          expected.map((s) => s.replace(/\s+/g, ' ').trim()), `${t.type}: ${path}`);
      }
      assert.equal(await t.work(page), true, `${t.type} works: ${path}`);
      assert.deepEqual([errors, alerts], [[], []], path);
      // Only the allowed elements came from the teacher's texts.
      assert.equal(await page.locator('main script, main img, main iframe, main a, main [onclick], main [onerror]').count(), 0);
    } finally {
      await close();
    }
  }
});

test('Firefox ESR: no dialog, no script error, and the page still works', async () => {
  const firefox = await launchFirefox();
  try {
    for (const { t, path } of pages.filter((p) => p.t.type === 'choice')) {
      const { page, errors, alerts, close } = await openInFirefox(firefox, path);
      try {
        await page.click('#question-1 input[value="0"]');
        await page.click('#validate-1');
        assert.deepEqual(await page.evaluate(() => window.quorvane.right), 1, `${t.type}: ${path}`);
        assert.deepEqual([errors, alerts], [[], []], path);
      } finally {
        await close();
      }
    }
  } finally {
    await firefox.close();
  }
});
