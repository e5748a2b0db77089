// What the teacher's options make of the modern pages, over the four types
// from one table: the marks "juste"/"faux" and the summary against the pass
// mark, "Recommencer", "Voir la solution" (and its answer key), the shuffled
// order with the right answers following, the comparison modes of typed
// answers and letters, the Latin lookalikes of Greek capitals in the path, and
// the items' explanations. The options are set in the page's data block
// (withPageData), as the page reads them.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildPage, withPageData, pageData, launchChromium, openInChromium, launchFirefox, openInFirefox, runAxe,
  french,
} from './support/browsers.mjs';

const emptyMarketRow = { sentenceStart: '', frenchTerm: '', sentenceEnd: '', exactAnswer: '' };
const pathCells = Array(100).fill('');
[...'ΛΟΓΟΣ'].forEach((letter, i) => { pathCells[i] = letter; });
[...'ἀρχή'].forEach((letter, i) => { pathCells[20 + i] = letter; });
const pathSquares = ['A1', 'A2', 'A3', 'A4', 'A5', 'C1', 'C2', 'C3', 'C4'];

const allOptions = { retry: true, solution: true };
const results = (page) => page.evaluate(() => window.quorvane);
const button = (page, name) => page.getByRole('button', { name, exact: true });
const summary = (page) => page.locator('#summary').innerText();
const marks = async (page) => (await page.locator('.mark, .feedback').allInnerTexts())
  .map((text) => text.trim().toLowerCase()).filter((text) => text !== '');

// Each type: its record, the answers the student gives (`partial`: some right,
// some wrong, then the type's way of getting the result), what the fields hold,
// and the right answers.
const types = [
  {
    type: 'choice',
    record: {
      type: 'choice',
      questions: [
        { question: 'Que signifie λόγος ?', exactAnswer: 'la parole', choice1: 'la parole', choice2: 'le lieu', choice3: 'le temps' },
        { question: 'Le génitif de θεός ?', exactAnswer: 'θεοῦ', choice1: 'θεῷ', choice2: 'θεοῦ', choice3: 'θεόν' },
        ...Array.from({ length: 8 }, () => ({ question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' })),
      ],
    },
    legends: ['Que signifie λόγος ?', 'Le génitif de θεός ?'],
    solution: ['la parole', 'θεοῦ'],
    async answer(page, n, text) {
      const group = page.getByRole('group', { name: this.legends[n - 1], exact: true });
      await group.getByRole('radio', { name: text, exact: true }).check();
      await button(page, `Valider la question ${n}`).click();
    },
    async partial(page) {
      await this.answer(page, 1, 'la parole');
      await this.answer(page, 2, 'θεῷ');
    },
    expected: { total: 2, right: 1, marks: ['juste', 'faux'] },
    values: (page) => page.getByRole('group').evaluateAll((groups) => groups.map((g) =>
      g.querySelector('input:checked')?.labels[0].innerText ?? '')),
    order: (page) => page.getByRole('group').evaluateAll((groups) => groups.map((g) => g.querySelector('legend').innerText)),
    async firstResult(page) { await this.answer(page, 1, 'le lieu'); },
    explain: (data, runs) => { data.questions[0].explanation = runs; },
  },
  {
    type: 'puzzle',
    record: {
      type: 'puzzle',
      rows: [
        { segment: 'Au commencement', answer: 'ἀρχή' }, { segment: 'la parole', answer: 'Logos' },
        ...Array.from({ length: 8 }, () => ({ segment: '', answer: '' })),
      ],
      sourceText: 'ἐν ἀρχῇ ἀρχή Logos',
    },
    solution: ['ἀρχή', 'Logos'],
    typed: true,
    async typeAnswer(page, n, text) { await page.getByRole('textbox', { name: `Réponse ${n}`, exact: true }).fill(text); },
    async finish(page) { await button(page, 'Correction').click(); },
    async partial(page) {
      await this.typeAnswer(page, 1, 'ἀρχή');
      await this.typeAnswer(page, 2, 'Lagos');
      await this.finish(page);
    },
    expected: { total: 2, right: 1, marks: ['juste', 'faux'] },
    values: (page) => page.getByRole('textbox').evaluateAll((all) => all.map((f) => f.value)),
    order: (page) => page.getByRole('textbox').evaluateAll((all) => all.map((f) => f.labels[0].innerText)),
    async firstResult(page) { await this.finish(page); },
    explain: (data, runs) => { data.rows[0].explanation = runs; },
    chronometer: true,
  },
  {
    type: 'market',
    record: {
      type: 'market',
      rows: [
        { sentenceStart: 'Le chat', frenchTerm: 'dort', sentenceEnd: '.', exactAnswer: 'ἀρχή' },
        { sentenceStart: 'La parole', frenchTerm: 'mot', sentenceEnd: '.', exactAnswer: 'Logos' },
        ...Array.from({ length: 8 }, () => ({ ...emptyMarketRow })),
      ],
      words: ['alpha', 'beta', 'gamma'],
    },
    solution: ['ἀρχή', 'Logos'],
    typed: true,
    async typeAnswer(page, n, text) { await page.getByRole('textbox', { name: `Réponse ${n}`, exact: true }).fill(text); },
    async check(page, n) { await button(page, `Valider la ligne ${n}`).click(); },
    async finish(page) { await this.check(page, 1); await this.check(page, 2); },
    async partial(page) {
      await this.typeAnswer(page, 1, 'ἀρχή');
      await this.typeAnswer(page, 2, 'Lagos');
      await this.finish(page);
    },
    expected: { total: 2, right: 1, marks: ['juste', 'faux'] },
    // A wrong answer is cleared by its line's check: the right ones stay.
    values: (page) => page.getByRole('textbox').evaluateAll((all) => all.map((f) => f.value)),
    order: (page) => page.getByRole('textbox').evaluateAll((all) => all.map((f) => f.getAttribute('aria-label'))),
    wordOrder: (page) => page.locator('button.word').allInnerTexts(),
    async firstResult(page) { await this.check(page, 1); },
    explain: (data, runs) => { data.rows[0].explanation = runs; },
    chronometer: true,
  },
  {
    type: 'path',
    record: { type: 'path', cells: pathCells, horizontal: 'A : la parole\r\nC : le commencement', vertical: '' },
    solution: [...'ΛΟΓΟΣἀρχή'],
    async typeLetter(page, square, letter) {
      await page.getByRole('textbox', { name: `Case ${square}`, exact: true }).click();
      await page.keyboard.type(letter);
    },
    async finish(page) { await button(page, 'Vérification').click(); },
    // Λ and Ο right, a wrong letter in A3 (refused), the rest given by the verification.
    async partial(page) {
      await this.typeLetter(page, 'A1', 'Λ');
      await this.typeLetter(page, 'A2', 'Ο');
      await this.typeLetter(page, 'A3', 'Ω');
      await this.finish(page);
    },
    expected: { total: 9, right: 2, marks: [] },
    values: (page) => page.evaluate((names) => names.map((name) =>
      document.querySelector(`input[aria-label="Case ${name}"]`).value), pathSquares),
    async firstResult(page) { await this.finish(page); },
    explain: (data, runs) => { data.explanation = runs; },
  },
];

let chromium;
before(async () => {
  chromium = await launchChromium();
  for (const t of types)
    t.page = buildPage(t.record, { name: t.type, style: 'modern' });
});
after(async () => { await chromium?.close(); });

async function inChromium(path, body, options) {
  const opened = await openInChromium(chromium, path, options);
  try {
    await body(opened.page, opened);
    assert.deepEqual([opened.errors, opened.alerts], [[], []]);
  } finally {
    await opened.close();
  }
}

const percent = (right, total) => Math.round((100 * right) / total);

for (const t of types) {
  describe(t.type, () => {
    test('the data block holds the options, all off by default; no "Recommencer" nor "Voir la solution" then', async () => {
      assert.deepEqual(pageData(t.page).options,
        { shuffle: false, retry: false, solution: false, comparison: 'exact', passMark: 50, letterHints: false });
      await inChromium(t.page, async (page) => {
        assert.equal(await button(page, 'Recommencer').count(), 0);
        assert.equal(await button(page, 'Voir la solution').count(), 0);
        assert.equal(await summary(page), '');
      });
    });

    test('each item says "juste" or "faux"; the summary gives the figure and "réussi" or "pas encore" against the pass mark', async () => {
      const { total, right } = t.expected;
      const share = percent(right, total);
      for (const [passMark, verdict] of [[share, 'réussi'], [share + 1, 'pas encore']]) {
        const path = withPageData(t.page, { options: { passMark } });
        await inChromium(path, async (page) => {
          await t.partial(page);
          assert.deepEqual(await marks(page), t.expected.marks);
          assert.equal(await summary(page), french(`${right} sur ${total} — ${share} % — ${verdict}`));
          assert.deepEqual(await results(page), { total, right, finished: true });
        });
      }
    });

    test('"Recommencer" clears the answers, the marks, the summary and the result; the next attempt counts', async () => {
      const path = withPageData(t.page, { options: allOptions });
      await inChromium(path, async (page) => {
        const { total, right } = t.expected;
        if (t.chronometer)
          await button(page, 'Initialisation du chronomètre').click();
        await t.partial(page);
        await button(page, 'Recommencer').click();
        assert.ok((await t.values(page)).every((value) => value === ''));
        assert.deepEqual(await marks(page), []);
        assert.equal(await summary(page), '');
        assert.deepEqual(await results(page), { total, right: 0, finished: false });
        if (t.chronometer) {
          assert.equal(await page.getByRole('timer').innerText(), '00:00:00');
          assert.equal(await button(page, 'Initialisation du chronomètre').count(), 1);
        }
        await t.partial(page);
        assert.deepEqual(await results(page), { total, right, finished: true });
        assert.match(await summary(page), new RegExp(`^${right} sur ${total} — `));
      });
    });

    test('"Voir la solution" fills every right answer as given, raises no score, and the printed sheet is the answer key', async () => {
      const path = withPageData(t.page, { options: allOptions });
      await inChromium(path, async (page) => {
        const answerKey = page.getByText('Corrigé', { exact: true });
        assert.equal(await answerKey.isVisible(), false);
        await t.partial(page);
        const before = await results(page);
        await button(page, 'Voir la solution').click();
        assert.deepEqual(await t.values(page), t.solution);
        assert.deepEqual(await results(page), before);
        assert.equal(await answerKey.isVisible(), true);
        await page.emulateMedia({ media: 'print' });
        assert.equal(await answerKey.isVisible(), true);
        assert.equal(await button(page, 'Recommencer').isVisible(), false);
        assert.equal(await button(page, 'Voir la solution').isVisible(), false);
      });
    });

    test('"Voir la solution" before any answer: the right answers are given and the result stays nothing', async () => {
      const path = withPageData(t.page, { options: allOptions });
      await inChromium(path, async (page) => {
        await button(page, 'Voir la solution').click();
        assert.deepEqual(await t.values(page), t.solution);
        assert.deepEqual(await results(page), { total: t.expected.total, right: 0, finished: false });
        assert.equal(await summary(page), '');
      });
    });

    test('the explanation shows in a live region once the item has its result, with the teacher\'s emphasis, never before', async () => {
      // As the program writes it: runs of text and parsed emphasis. A string
      // is text, whatever it holds; a tag outside the emphasis keeps its text only.
      const runs = ['Parce que ', ['b', ['grc', 'λόγος']], ' &amp; <img src=x onerror=alert(1)>', ['a', ' co']];
      const path = withPageData(t.page, { edit: (data) => t.explain(data, runs) });
      await inChromium(path, async (page) => {
        const explanation = page.locator('.explanation');
        assert.equal(await explanation.getAttribute('aria-live'), 'polite');
        assert.equal(await explanation.isVisible(), false);
        assert.equal(await page.getByText('Parce que').count(), 0);
        await t.firstResult(page);
        assert.equal(await explanation.innerText(), 'Parce que λόγος &amp; <img src=x onerror=alert(1)> co');
        assert.equal(await explanation.locator('b').innerText(), 'λόγος');
        assert.equal(await explanation.locator('b [lang=grc]').innerText(), 'λόγος');
        assert.equal(await explanation.locator('img, a').count(), 0);
      });
    });

    if (t.order) {
      test('shuffled, the items come in a new order and the right answers follow them', async () => {
        const path = withPageData(t.page, { options: { shuffle: true, ...allOptions } });
        let unshuffled;
        let unshuffledWords;
        await inChromium(t.page, async (page) => {
          unshuffled = await t.order(page);
          unshuffledWords = await t.wordOrder?.(page);
        });
        await inChromium(path, async (page, { context }) => {
          // Math.random always 0: the last item comes first.
          await context.addInitScript(() => { Math.random = () => 0; });
          await page.reload();
          const shuffled = await t.order(page);
          assert.notDeepEqual(shuffled, unshuffled);
          assert.deepEqual([...shuffled].sort(), [...unshuffled].sort());
          if (t.wordOrder) {
            const words = await t.wordOrder(page);
            assert.notDeepEqual(words, unshuffledWords);
            assert.deepEqual([...words].sort(), [...unshuffledWords].sort());
          }
          // The right answer of each item, wherever it went.
          if (t.type === 'choice') {
            await t.answer(page, 1, 'la parole');
            await t.answer(page, 2, 'θεοῦ');
          } else {
            await t.typeAnswer(page, 1, t.solution[0]);
            await t.typeAnswer(page, 2, t.solution[1]);
            await t.finish(page);
          }
          assert.equal(await summary(page), french('2 sur 2 — 100 % — réussi'));
          // A new start shuffles again: the two items swap back.
          await button(page, 'Recommencer').click();
          assert.deepEqual(await t.order(page), unshuffled);
        });
      });
    }
  });
}

// Typed answers and letters, in each mode of comparison.
const comparisons = [
  { typed: 'logos', item: 2, exact: false, 'ignoring-capitals': true, 'ignoring-accents': true },
  { typed: 'ἈΡΧΉ', item: 1, exact: false, 'ignoring-capitals': true, 'ignoring-accents': true },
  { typed: 'αρχη', item: 1, exact: false, 'ignoring-capitals': false, 'ignoring-accents': true },
  { typed: 'Logos', item: 2, exact: true, 'ignoring-capitals': true, 'ignoring-accents': true },
];
const modes = ['exact', 'ignoring-capitals', 'ignoring-accents'];

for (const t of types.filter((type) => type.typed)) {
  test(`${t.type}: typed answers are compared as the options say`, async () => {
    for (const comparison of modes) {
      const path = withPageData(t.page, { options: { comparison } });
      await inChromium(path, async (page) => {
        for (const c of comparisons) {
          await page.reload();
          await t.typeAnswer(page, c.item, c.typed);
          await t.finish(page);
          const right = (await results(page)).right;
          assert.equal(right, c[comparison] ? 1 : 0, `${c.typed} in ${comparison}`);
        }
      });
    }
  });
}

// A letter in a square of the path: [square, typed, what the square then holds in each mode].
const pathLetters = [
  ['A2', 'O', { exact: 'Ο', 'ignoring-capitals': 'Ο', 'ignoring-accents': 'Ο' }], // Latin O for Greek Ο
  ['A1', 'L', { exact: '', 'ignoring-capitals': '', 'ignoring-accents': '' }], // no lookalike of Λ
  ['A5', 'σ', { exact: 'σ', 'ignoring-capitals': 'σ', 'ignoring-accents': 'σ' }],
  ['C1', 'α', { exact: '', 'ignoring-capitals': '', 'ignoring-accents': 'ἀ' }],
  ['C4', 'Η', { exact: '', 'ignoring-capitals': '', 'ignoring-accents': 'ή' }],
  ['C4', 'H', { exact: '', 'ignoring-capitals': '', 'ignoring-accents': 'ή' }], // Latin H for Greek Η
];

test('path: a Latin lookalike of a Greek capital enters the Greek letter; accents are forgiven as the options say', async () => {
  const t = types.find((type) => type.type === 'path');
  for (const comparison of modes) {
    const path = withPageData(t.page, { options: { comparison } });
    await inChromium(path, async (page) => {
      for (const [square, typed, holds] of pathLetters) {
        await page.reload();
        await t.typeLetter(page, square, typed);
        const value = await page.getByRole('textbox', { name: `Case ${square}`, exact: true }).inputValue();
        assert.equal(value, holds[comparison], `${typed} in ${square}, ${comparison}`);
        assert.equal((await results(page)).right, holds[comparison] === '' ? 0 : 1);
      }
    });
  }
});

test('phone: "Voir la solution" and "Recommencer" by taps', async () => {
  const t = types.find((type) => type.type === 'choice');
  const path = withPageData(t.page, { options: allOptions });
  await inChromium(path, async (page) => {
    await button(page, 'Voir la solution').tap();
    assert.deepEqual(await t.values(page), t.solution);
    await button(page, 'Recommencer').tap();
    assert.deepEqual(await t.values(page), ['', '']);
    const group = page.getByRole('group', { name: t.legends[0], exact: true });
    await group.getByRole('radio', { name: 'la parole', exact: true }).tap();
    await button(page, 'Valider la question 1').tap();
    assert.deepEqual(await marks(page), ['juste']);
  }, { phone: true });
});

test('keyboard alone: Tab reaches "Recommencer" and "Voir la solution", Enter acts', async () => {
  const t = types.find((type) => type.type === 'puzzle');
  const path = withPageData(t.page, { options: allOptions });
  await inChromium(path, async (page) => {
    const focusedName = () => page.evaluate(() => document.activeElement.textContent);
    const tabTo = async (name) => {
      for (let k = 0; k < 40 && (await focusedName()) !== name; k++)
        await page.keyboard.press('Tab');
      assert.equal(await focusedName(), name);
    };
    await tabTo('Voir la solution');
    await page.keyboard.press('Enter');
    assert.deepEqual(await t.values(page), t.solution);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedName(), 'Recommencer');
    await page.keyboard.press('Enter');
    assert.deepEqual(await t.values(page), ['', '']);
  });
});

test('axe-core finds nothing on a page with every option, its marks, summary and explanation shown', async () => {
  for (const t of types) {
    const path = withPageData(t.page, { options: allOptions, edit: (data) => t.explain(data, 'Voir <i>ci-dessus</i>') });
    await inChromium(path, async (page) => {
      await t.partial(page);
      assert.deepEqual(await runAxe(page), [], t.type);
      await button(page, 'Voir la solution').click();
      assert.deepEqual(await runAxe(page), [], t.type);
    });
  }
});

describe('Firefox ESR', () => {
  let firefox;
  before(async () => { firefox = await launchFirefox(); });
  after(async () => { await firefox?.close(); });

  test('the summary, "Recommencer" and "Voir la solution" on each type', async () => {
    for (const t of types) {
      const { page, errors, alerts, close } = await openInFirefox(firefox, withPageData(t.page, { options: allOptions }));
      try {
        // The button of that name, clicked as a user would.
        const click = async (name) => {
          const target = await page.evaluateHandle((text) =>
            [...document.querySelectorAll('button')].find((b) => b.textContent === text), name);
          await target.asElement().click();
        };
        const values = () => page.evaluate(() => [...document.querySelectorAll('main input:not([type=radio]), main input[type=radio]:checked')].length);
        await click('Voir la solution');
        const given = await page.evaluate(() => document.querySelector('.answer-key').hidden);
        assert.equal(given, false, t.type);
        assert.ok((await values()) > 0);
        await click('Recommencer');
        const state = await page.evaluate(() => ({ result: window.quorvane, summary: document.getElementById('summary').textContent }));
        assert.deepEqual(state, { result: { total: t.expected.total, right: 0, finished: false }, summary: '' }, t.type);
        assert.deepEqual([errors, alerts], [[], []]);
      } finally {
        await close();
      }
    }
  });
});
