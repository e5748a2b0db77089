// The modern multiple-choice page as students use it: with the mouse, by
// touch on a phone, with the keyboard alone in Chromium, and in Firefox ESR;
// checked by axe-core, the Nu checker and at phone widths.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox,
  runAxe, vnuCheck, noHorizontalOverflow, smallestFontPx,
  french,
} from './support/browsers.mjs';

const quoted = 'l\'a dit "oui"';
const blank = { question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' };
const record = {
  type: 'choice',
  questions: [
    { question: 'Que signifie λόγος ?', exactAnswer: 'la parole', choice1: 'la parole', choice2: 'le lieu', choice3: 'le temps' },
    { question: 'Le génitif de <b>θεός</b> & co ?', exactAnswer: 'θεοῦ', choice1: 'θεῷ', choice2: 'θεοῦ', choice3: 'θεόν' },
    blank,
    { question: 'Guillemets "doubles" et \'simples\' </script><script>window.ran = 1</script>', exactAnswer: quoted,
      choice1: quoted, choice2: 'C:\\logos\\', choice3: '<b>gras</b> & co' },
    blank, blank,
    { question: 'Une question sans choix', exactAnswer: 'rien', choice1: '', choice2: '  ', choice3: '' },
    blank, blank,
    { question: 'Dixième', exactAnswer: 'C:\\logos\\', choice1: 'C:/logos/', choice2: 'C:\\logos\\', choice3: 'C:\\\\logos' },
  ],
};
const legends = {
  1: 'Que signifie λόγος ?',
  2: 'Le génitif de θεός & co ?',
  4: 'Guillemets "doubles" et \'simples\' </script><script>window.ran = 1</script>',
  10: 'Dixième',
};

let pagePath;
before(() => {
  pagePath = buildPage(record, { name: 'choix', style: 'modern' });
});

const group = (page, n) => page.getByRole('group', { name: legends[n], exact: true });
const choice = (page, n, text) => group(page, n).getByRole('radio', { name: text, exact: true });
const validate = (page, n) => page.getByRole('button', { name: `Valider la question ${n}`, exact: true });
const verdict = (page, n) => page.locator(`#verdict-${n}`).innerText();
const score = (page) => page.locator('.score').innerText();
const results = (page) => page.evaluate(() => window.quorvane);

async function watchResults(page) {
  await page.evaluate(() => {
    window.seen = [];
    document.addEventListener('quorvane:result', (e) => window.seen.push(e.detail));
  });
  return () => page.evaluate(() => window.seen);
}

describe('Chromium', () => {
  let browser;
  before(async () => { browser = await launchChromium(); });
  after(async () => { await browser?.close(); });

  test('only questions with choices are shown, each a group named by its question; the teacher\'s emphasis shown, other markup as text', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath);
    try {
      assert.equal(await page.getByRole('group').count(), 4);
      for (const n of [1, 2, 4, 10]) {
        assert.equal(await group(page, n).count(), 1);
        assert.equal(await validate(page, n).count(), 1);
      }
      assert.deepEqual(await group(page, 4).getByRole('radio').evaluateAll((all) => all.map((r) => r.labels[0].innerText)),
        [quoted, 'C:\\logos\\', '<b>gras</b> & co']);
      // The question's emphasis is bold; a choice is an answer: its markup is text.
      assert.equal(await group(page, 2).locator('legend b').innerText(), 'θεός');
      assert.equal(await page.getByText('Une question sans choix').count(), 0);
      assert.equal(await page.evaluate(() => window.ran), undefined);
      assert.deepEqual(await results(page), { total: 4, right: 0, finished: false });
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('mouse: "choisissez une solution.", "Bravo" and "Aïe !" with the points, the running result, locked answers', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath);
    try {
      const seen = await watchResults(page);
      await validate(page, 1).click();
      assert.equal(await verdict(page, 1), 'choisissez une solution.');
      assert.equal(await page.getByRole('status').innerText(), french('Question 1 : choisissez une solution.'));

      // The label is the target: a click on the text picks the choice.
      await page.getByText('la parole', { exact: true }).click();
      await validate(page, 1).click();
      assert.equal(await verdict(page, 1), french('Bravo 5/5 — La réponse exacte : la parole'));
      assert.equal(await score(page), french('Résultat final : 5/5'));

      await choice(page, 2, 'θεῷ').click();
      await validate(page, 2).click();
      assert.equal(await verdict(page, 2), french('Aïe\u00a0! 0/5 — La réponse exacte : θεοῦ'));
      assert.equal(await score(page), french('Résultat final : 5/10'));
      assert.equal(await page.getByRole('status').innerText(), french('Question 2 : Aïe\u00a0! 0/5. Résultat final : 5/10'));
      // A validated question keeps its answer and counts once.
      await choice(page, 2, 'θεοῦ').click({ force: true });
      assert.equal(await choice(page, 2, 'θεῷ').isChecked(), true);
      await validate(page, 2).click({ force: true }); // aria-disabled: it still takes the click
      assert.equal(await score(page), french('Résultat final : 5/10'));

      await choice(page, 4, quoted).click();
      await validate(page, 4).click();
      assert.equal(await verdict(page, 4), french(`Bravo 5/5 — La réponse exacte : ${quoted}`));
      await choice(page, 10, 'C:\\logos\\').click();
      await validate(page, 10).click();
      assert.equal(await verdict(page, 10), french('Bravo 5/5 — La réponse exacte : C:\\logos\\'));
      assert.equal(await score(page), french('Résultat final : 15/20'));
      // An event for each change: the wrong answer to question 2 changed nothing.
      assert.deepEqual(await seen(), [
        { total: 4, right: 1, finished: false }, { total: 4, right: 2, finished: false },
        { total: 4, right: 3, finished: true },
      ]);
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('phone: taps only, on a 390 px screen', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath, { phone: true });
    try {
      await choice(page, 1, 'le lieu').tap();
      await validate(page, 1).tap();
      await choice(page, 2, 'θεοῦ').tap();
      await validate(page, 2).tap();
      await choice(page, 4, '<b>gras</b> & co').tap();
      await validate(page, 4).tap();
      await page.getByText('C:\\\\logos', { exact: true }).tap();
      await validate(page, 10).tap();
      assert.deepEqual(await Promise.all([1, 2, 4, 10].map((n) => verdict(page, n))), [
        french('Aïe\u00a0! 0/5 — La réponse exacte : la parole'), french('Bravo 5/5 — La réponse exacte : θεοῦ'),
        french(`Aïe\u00a0! 0/5 — La réponse exacte : ${quoted}`), french('Aïe\u00a0! 0/5 — La réponse exacte : C:\\logos\\')]);
      assert.equal(await score(page), french('Résultat final : 5/20'));
      assert.deepEqual(await results(page), { total: 4, right: 1, finished: true });
      await noHorizontalOverflow(page);
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('keyboard only: Tab into each group, arrows or Space to choose, Enter or Space to validate', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath);
    try {
      const focused = () => page.evaluate(() => document.activeElement.labels?.[0]?.textContent ?? document.activeElement.textContent);
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'la parole');
      await page.keyboard.press('Space');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'Valider la question 1');
      await page.keyboard.press('Enter');

      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'θεῷ');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Space');

      await page.keyboard.press('Tab');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      assert.equal(await focused(), '<b>gras</b> & co');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');

      await page.keyboard.press('Tab');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'Valider la question 10');
      await page.keyboard.press('Enter');
      assert.equal(await score(page), french('Résultat final : 15/20'));
      assert.deepEqual(await results(page), { total: 4, right: 3, finished: true });
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('axe-core finds nothing, before and after validating; phone widths: nothing too wide, no text under 16 px', async () => {
    for (const width of [320, 390]) {
      const { page, close } = await openInChromium(browser, pagePath, { phone: true, width });
      try {
        assert.deepEqual(await runAxe(page), []);
        await validate(page, 1).tap();
        await choice(page, 2, 'θεόν').tap();
        await validate(page, 2).tap();
        await choice(page, 10, 'C:\\logos\\').tap();
        await validate(page, 10).tap();
        assert.deepEqual(await runAxe(page), []);
        await noHorizontalOverflow(page);
        const smallest = await smallestFontPx(page);
        assert.ok(smallest.px >= 16, `${smallest.px}px: ${smallest.text} (${smallest.element})`);
        // Buttons and the choices' labels (the radio's target) are at least 44×44.
        const small = await page.evaluate(() => [...document.querySelectorAll('button, label')]
          .map((e) => [e.textContent, e.getBoundingClientRect()])
          .filter(([, r]) => r.width < 44 || r.height < 44).map(([name]) => name));
        assert.deepEqual(small, []);
      } finally {
        await close();
      }
    }
  });

  test('printed, the page is a worksheet: the questions and their choices, no buttons, no status, no credits', async () => {
    const { page, close } = await openInChromium(browser, pagePath);
    try {
      await page.emulateMedia({ media: 'print' });
      for (const hidden of ['button', '[role=status]', 'footer', '[role=timer]'])
        for (const element of await page.locator(hidden).all())
          assert.equal(await element.isVisible(), false, hidden);
      assert.equal(await page.getByRole('radio').first().isVisible(), true);
    } finally {
      await close();
    }
  });

  test('the Nu checker finds no error', async () => {
    const report = await vnuCheck([pagePath]);
    assert.deepEqual(Object.values(report), [[]]);
  });
});

describe('Firefox ESR', () => {
  let browser;
  before(async () => { browser = await launchFirefox(); });
  after(async () => { await browser?.close(); });

  test('choose, validate, result', async () => {
    const { page, errors, alerts, close } = await openInFirefox(browser, pagePath, { width: 390, height: 844 });
    try {
      const radio = (n, k) => `#question-${n} input[value="${k}"]`;
      const said = (n) => page.$eval(`#verdict-${n}`, (e) => e.textContent);
      await page.click('#validate-1');
      assert.equal(await said(1), 'choisissez une solution.');
      await page.click(radio(1, 0));
      await page.click('#validate-1');
      await page.click(radio(2, 1));
      await page.click('#validate-2');
      await page.click(radio(4, 0));
      await page.click('#validate-4');
      await page.focus(radio(10, 0));
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      assert.deepEqual(await Promise.all([1, 2, 4, 10].map(said)), [
        french('Bravo 5/5 — La réponse exacte : la parole'), french('Bravo 5/5 — La réponse exacte : θεοῦ'),
        french(`Bravo 5/5 — La réponse exacte : ${quoted}`), french('Bravo 5/5 — La réponse exacte : C:\\logos\\')]);
      assert.equal(await page.$eval('.score', (e) => e.textContent), french('Résultat final : 20/20'));
      assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 4, right: 4, finished: true });
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });
});
