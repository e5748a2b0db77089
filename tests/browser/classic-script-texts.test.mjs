// Texts of the teacher that once broke a classic page's own script, in
// Chromium: each page loads without a script error, shows no message the
// teacher did not write, and its check still gives the right result.
//
// In a script element "</script" ends the element whatever string it stands
// in, and "<!--" then "<script" makes the browser read past its end (the
// puzzle's answers, the path's squares). In an attribute the browser decodes
// the character references before the script reads its strings (the multiple
// choice's and the word market's exact answers, the market's buttons): a
// reference to an apostrophe ended the string.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { buildPage, launchChromium, openInChromium } from './support/browsers.mjs';

// [text, the pages it goes into]
const texts = [
  ['</script>', ['puzzle', 'path', 'choice', 'market']],
  ['a</SCRIPT >b', ['puzzle', 'path', 'choice', 'market']],
  // The multiple choice shows its choices as markup, the teacher's own: these
  // two run or hide what follows them there, as the teacher wrote.
  ['</script><script>alert("perdu")</script>', ['puzzle', 'path', 'market']],
  ['<!--<script>', ['puzzle', 'path', 'market']],
  ['<b>gras</b>', ['puzzle', 'choice', 'market']],
  ['&#39;', ['choice', 'market', 'puzzle']],
  ['l&#39;homme', ['choice', 'market', 'puzzle']],
  ['&#039;', ['choice', 'market']],
  ['&#39', ['choice', 'market']],
  ['&apos;', ['choice', 'market', 'puzzle']],
  ['&#x27;', ['choice', 'market']],
  ['&#X0027;', ['choice', 'market']],
  ["&#39;);alert('perdu');('", ['choice', 'market', 'puzzle']],
  ['&#92;', ['choice', 'market', 'puzzle']],
  ['a&bsol;', ['choice', 'market']],
  ['a&#10;b', ['choice']],
  ['a&NewLine;b&#13;', ['choice']],
  ["l'a dit \"oui\" \\", ['choice', 'market', 'puzzle']],
];
const textsFor = (type) => texts.filter(([, pages]) => pages.includes(type)).map(([text]) => text);

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// Opens the page of `record`, runs `fn` on it, then checks that no script
// error and no message came up. The page is written with --allow-script: the
// converter refuses by default a classic page whose text holds a script.
async function onPage(record, fn) {
  const opened = await openInChromium(browser, buildPage(record, { allowScript: true }));
  try {
    await fn(opened.page);
    assert.deepEqual(opened.errors, []);
    assert.deepEqual(opened.alerts, []);
  } finally {
    await opened.close();
  }
}

describe('multiple choice: the exact answer', () => {
  const blank = { question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' };
  for (const text of textsFor('choice')) {
    test(JSON.stringify(text), () => onPage({
      type: 'choice',
      questions: [
        { question: 'Laquelle ?', exactAnswer: text, choice1: 'autre', choice2: text, choice3: 'encore' },
        { question: 'Et celle-ci ?', exactAnswer: 'oui', choice1: 'non', choice2: 'oui', choice3: 'si' },
        ...Array.from({ length: 8 }, () => ({ ...blank })),
      ],
    }, async (page) => {
      const radio = (n, i) => page.locator(`input[type="radio"][name="repetud${n}"]`).nth(i);
      const valider = (n) => page.locator('input[value="Valider"]').nth(n - 1);
      const field = (name) => page.inputValue(`form[name="voca"] input[name="${name}"]`);
      await radio(1, 1).click();
      await valider(1).click();
      assert.deepEqual([await field('app1'), await field('point1')], ['Bravo', '5/5']);
      // A text field drops line breaks.
      assert.equal(await field('nom1'), (await radio(1, 1).inputValue()).replace(/[\r\n]/g, ''));
      await radio(2, 0).click();
      await valider(2).click();
      assert.deepEqual([await field('app2'), await field('result')], ['!Aie!', '5/10']);
    }));
  }
});

describe('word market: the exact answer and its button', () => {
  const empty = { sentenceStart: '', frenchTerm: '', sentenceEnd: '', exactAnswer: '' };
  for (const text of textsFor('market')) {
    test(JSON.stringify(text), () => onPage({
      type: 'market',
      rows: [
        { sentenceStart: 'Le', frenchTerm: 'mot', sentenceEnd: '.', exactAnswer: text },
        { sentenceStart: 'La', frenchTerm: 'parole', sentenceEnd: '.', exactAnswer: 'logos' },
        ...Array.from({ length: 8 }, () => ({ ...empty })),
      ],
      words: ['aqua'],
    }, async (page) => {
      const buttons = page.locator('form[name="rep"] input[type="button"]');
      const shown = await buttons.evaluateAll((list) => list.map((b) => b.value));
      assert.equal(shown.length, 3);
      const field = (name) => page.inputValue(`form[name="voca"] input[name="${name}"]`);
      const valider = (n) => page.locator('form[name="voca"] input[value="Valider"]').nth(n - 1);
      await page.click('input[name="solution1"]');
      await buttons.nth(shown.findIndex((w) => w !== 'aqua' && w !== 'logos')).click();
      await valider(1).click();
      assert.deepEqual([await field('gains1'), await field('depenses1')], ['1', '1']);
      assert.equal(await field('nom1'), await field('solution1'));
      await page.click('input[name="solution2"]');
      await buttons.nth(shown.indexOf('aqua')).click();
      await valider(2).click();
      assert.deepEqual([await field('nom2'), await field('tgains'), await field('tdepenses')], ['--- Erreur ---', '1', '2']);
    }));
  }
});

describe('puzzle: the answer', () => {
  const empty = { segment: '', answer: '' };
  for (const text of textsFor('puzzle')) {
    test(JSON.stringify(text), () => onPage({
      type: 'puzzle',
      rows: [{ segment: 'Premier', answer: text }, { segment: 'Second', answer: 'logos' },
        ...Array.from({ length: 8 }, () => ({ ...empty }))],
      sourceText: 'ὁ λόγος',
    }, async (page) => {
      const box = (i) => `form[name="test"] input[name="b03Target0${i}a"]`;
      await page.fill(box(1), text);
      await page.fill(box(2), 'autre chose');
      await page.click('input[value="Correction"]');
      const border = (i) => page.$eval(box(i), (e) => e.style.borderColor);
      assert.equal(await border(1), 'rgb(0, 255, 0)');
      assert.equal(await border(2), 'rgb(255, 0, 0)');
      assert.equal(await page.$eval('#b03Targeta02a', (e) => e.textContent), 'logos');
    }));
  }
});

describe('words on a path: a square', () => {
  for (const text of textsFor('path')) {
    const cells = Array(100).fill('');
    cells[0] = text;
    cells[1] = 'A';
    test(JSON.stringify(text), () => onPage({ type: 'path', cells, horizontal: 'A. ?', vertical: '1. ?' }, async (page) => {
      const buttons = page.locator('form[name="place"] input[type="button"]');
      const shown = await buttons.evaluateAll((list) => list.map((b) => b.value));
      await page.click('form[name="mcroise"] input[name="0"]');
      await buttons.nth(shown.indexOf(text)).click();
      const counter = (name) => page.inputValue(`form[name="resultat"] input[name="${name}"]`);
      assert.deepEqual([await counter('essai'), await counter('erreurs')], ['1', '0']);
      await page.click('form[name="valide"] input[type="button"]');
      assert.equal(await page.inputValue('form[name="mcroise"] input[name="1"]'), 'A');
    }));
  }
});
