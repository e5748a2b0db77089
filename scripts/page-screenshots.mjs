// Makes the phone screenshots of the modern pages shown in the README:
// docs/screenshots/modern-<type>.png, each a 390×844 phone screen in
// Chromium after a few steps of a student.
//
//   node scripts/page-screenshots.mjs [TYPE...]      (after a build; QUORVANE_CONVERT: the converter)
import { buildPage, launchChromium, openInChromium } from '../tests/browser/support/browsers.mjs';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const out = join(resolve(dirname(fileURLToPath(import.meta.url)), '..'), 'docs', 'screenshots');

// Selects a piece of the source text as a finger on the selection handles does.
function select(page, piece) {
  return page.evaluate((text) => {
    const source = document.getElementById('source');
    const pointAt = (offset) => {
      const walker = document.createTreeWalker(source, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (offset <= node.length)
          return [node, offset];
        offset -= node.length;
      }
      return [source, 0];
    };
    const at = source.textContent.indexOf(text);
    const [from, to] = [pointAt(at), pointAt(at + text.length)];
    getSelection().setBaseAndExtent(from[0], from[1], to[0], to[1]);
  }, piece);
}

// Per type: an exercise, and what the student does before the picture.
const shots = [
  {
    type: 'puzzle',
    record: {
      type: 'puzzle',
      rows: [
        { segment: 'Au commencement était le verbe,', answer: 'Ἐν ἀρχῇ ἦν ὁ λόγος' },
        { segment: 'et le verbe était auprès de Dieu,', answer: 'καὶ ὁ λόγος ἦν πρὸς τὸν θεόν' },
        { segment: 'et le verbe était Dieu.', answer: 'καὶ θεὸς ἦν ὁ λόγος' },
        ...Array.from({ length: 7 }, () => ({ segment: '', answer: '' })),
      ],
      sourceText: 'Ἐν ἀρχῇ ἦν ὁ λόγος,\r\nκαὶ ὁ λόγος ἦν πρὸς τὸν θεόν,\r\nκαὶ θεὸς ἦν ὁ λόγος.',
    },
    async steps(page) {
      await select(page, 'Ἐν ἀρχῇ ἦν ὁ λόγος');
      await page.getByRole('button', { name: 'Placer la sélection dans la réponse 1' }).tap();
      await select(page, 'καὶ ὁ λόγος ἦν');
    },
  },
  {
    type: 'choice',
    record: {
      type: 'choice',
      questions: [
        { question: 'Que signifie λόγος ?', exactAnswer: 'la parole', choice1: 'la parole', choice2: 'le lieu', choice3: 'le temps' },
        { question: 'Quel est le génitif de θεός ?', exactAnswer: 'θεοῦ', choice1: 'θεῷ', choice2: 'θεοῦ', choice3: 'θεόν' },
        { question: 'Que signifie ἀρχή ?', exactAnswer: 'le commencement', choice1: 'la fin', choice2: 'le commencement', choice3: 'le milieu' },
        ...Array.from({ length: 7 }, () => ({ question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' })),
      ],
    },
    async steps(page) {
      await page.getByRole('radio', { name: 'la parole' }).tap();
      await page.getByRole('button', { name: 'Valider la question 1' }).tap();
      await page.getByRole('radio', { name: 'θεῷ' }).tap();
      await page.getByRole('button', { name: 'Valider la question 2' }).tap();
      await page.evaluate(() => document.getElementById('question-1').scrollIntoView());
    },
  },
  {
    type: 'market',
    record: {
      type: 'market',
      rows: [
        { sentenceStart: 'ὁ ποιητὴς', frenchTerm: 'chante', sentenceEnd: 'τοὺς θεούς.', exactAnswer: 'ᾄδει' },
        { sentenceStart: 'ὁ παῖς', frenchTerm: 'dort', sentenceEnd: 'ἐν τῇ οἰκίᾳ.', exactAnswer: 'καθεύδει' },
        { sentenceStart: 'ἡ μήτηρ', frenchTerm: 'écrit', sentenceEnd: 'ἐπιστολήν.', exactAnswer: 'γράφει' },
        ...Array.from({ length: 7 }, () => ({ sentenceStart: '', frenchTerm: '', sentenceEnd: '', exactAnswer: '' })),
      ],
      words: ['λέγει', 'φέρει', 'τρέχει'],
    },
    async steps(page) {
      await page.getByRole('button', { name: 'ᾄδει', exact: true }).tap();
      await page.getByRole('textbox', { name: 'Réponse 1', exact: true }).tap();
      await page.getByRole('button', { name: 'Valider la ligne 1' }).tap();
      await page.getByRole('textbox', { name: 'Réponse 2', exact: true }).tap();
      await page.getByRole('button', { name: 'λέγει', exact: true }).tap();
      await page.getByRole('button', { name: 'Valider la ligne 2' }).tap();
      await page.getByRole('textbox', { name: 'Réponse 3', exact: true }).tap();
      await page.evaluate(() => document.getElementById('market-heading').scrollIntoView());
    },
  },
  {
    type: 'path',
    record: {
      type: 'path',
      cells: (() => {
        const cells = Array(100).fill('');
        const put = (square, word, across) => [...word].forEach((l, i) => { cells[square + (across ? i : 10 * i)] = l; });
        put(11, 'λόγος', true);
        put(11, 'λύω', false);
        put(13, 'γῆ', false);
        put(52, 'ἄνθρωπος', true);
        put(31, 'ωφελεῖ', true);
        return cells;
      })(),
      horizontal: 'B : la parole\r\nD : il est utile\r\nF : l\'homme',
      vertical: '2 : je délie\r\n4 : la terre',
    },
    async steps(page) {
      await page.getByRole('textbox', { name: 'Case B2', exact: true }).tap();
      for (const letter of ['λ', 'ό', 'γ', 'ο'])
        await page.getByRole('button', { name: letter, exact: true }).tap();
      await page.getByRole('button', { name: 'ε', exact: true }).tap();
      await page.evaluate(() => document.querySelector('.letters').scrollIntoView());
    },
  },
];

mkdirSync(out, { recursive: true });
const browser = await launchChromium();
try {
  const only = process.argv.slice(2);
  for (const shot of shots.filter((s) => only.length === 0 || only.includes(s.type))) {
    const path = buildPage(shot.record, { name: shot.type, style: 'modern' });
    const { page, close } = await openInChromium(browser, path, { phone: true, contextOptions: { deviceScaleFactor: 2 } });
    await shot.steps(page);
    const file = join(out, `modern-${shot.type}.png`);
    await page.screenshot({ path: file });
    console.log(file);
    await close();
  }
} finally {
  await browser.close();
}
