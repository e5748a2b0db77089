// French as it is printed, on every modern page: whatever a student can read or
// hear (the text, each label and name, every message written while the page is
// used) has a non-breaking space before : ; ! ? » and after «. The teacher's
// texts below are typed with plain spaces there, as a teacher types them; the
// page shows them with non-breaking ones.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { convertBinary, convertFile, launchChromium, writeQuorvaneFile } from './support/browsers.mjs';

const lessonFixtures = join(dirname(fileURLToPath(import.meta.url)), 'lesson');

const options = { solution: true, retry: true, passMark: 50 };
const records = {
  puzzle: {
    type: 'puzzle', title: 'Le Prologue : Jean', instructions: 'Placez les morceaux ; puis validez !',
    options,
    rows: [{ segment: 'Au commencement : était', answer: 'Ἐν ἀρχῇ ἦν ὁ λόγος' },
      { segment: 'et le verbe', answer: 'καὶ ὁ λόγος' }],
    sourceText: 'Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος',
  },
  choice: {
    type: 'choice', title: 'Vocabulaire : les noms', options,
    questions: [{ question: 'Que signifie λόγος ?', exactAnswer: 'la parole', choices: ['la parole', 'le lieu', '« le temps »'],
      explanation: 'Voir la leçon 3 : le nom.' }],
  },
  market: {
    type: 'market', title: 'Au marché !', options,
    rows: [{ sentenceStart: 'Le chat :', frenchTerm: 'dort', sentenceEnd: 'sur le lit ?', exactAnswer: 'katheudei' }],
    words: ['logos', 'katheudei'],
  },
  path: {
    type: 'path', title: 'Sentier : les mots', options,
    rows: 5, columns: 5, cells: Array.from({ length: 25 }, (_, i) => (i < 3 ? 'ABC'[i] : '')),
    horizontal: 'A : un mot ; deux ?', vertical: '1 : lumière !',
  },
  gaps: {
    type: 'gaps', title: 'Déclinaisons : λόγος', instructions: 'Tapez en Beta Code : lo/gou donne λόγου !',
    options: { ...options, letterHints: true },
    text: ['Singulier : ὁ λόγος, τοῦ ', { answers: ['λόγου'], hint: 'génitif ?', explanation: 'Deuxième déclinaison : -ου.' },
      ' ; fin.'],
  },
  paradigm: {
    type: 'paradigm', title: 'Déclinaison : λόγος', instructions: 'Tapez en Beta Code : lo/gou donne λόγου !',
    options, drawnCells: 2,
    tables: [{ title: 'λόγος', columns: ['singulier', 'pluriel'], rows: ['nominatif', 'génitif'],
      cells: [[{ forms: ['λόγος'], given: true }, { forms: ['λόγοι'] }], [{ forms: ['λόγου'] }, { forms: ['λόγων'] }]],
      explanation: 'Deuxième déclinaison : -ου ?' }],
  },
};

// Where `text` breaks the rule: a plain space or a letter, digit or bracket
// right before : ; ! ? », or right after «. A time (14:02), an address
// (https://) and Greek (whose question mark is ;) are not French punctuation.
function spacingFaults(text) {
  const faults = [];
  for (const match of text.matchAll(/[ \p{L}\p{N})][:;!?»]|«[ \p{L}\p{N}]/gu)) {
    const at = match.index;
    const around = text.slice(Math.max(0, at - 1), at + 4);
    if (/^\p{N}:\p{N}/u.test(text.slice(at)) || /^\p{L}:\/\//u.test(text.slice(at)) || /\p{Script=Greek}[;]/u.test(around))
      continue;
    faults.push(`« ${match[0]} » dans « ${text} »`);
  }
  return faults;
}

// Records, from before the page's first script, every text the page shows or
// names: text nodes as they are written and changed, and the names, titles,
// placeholders and labels of each element.
function recordTexts() {
  window.shownTexts = [];
  const note = (text) => { if (text && text.trim()) window.shownTexts.push(text); };
  const code = (node) => node.parentElement?.closest('script, style') ?? false;
  const visit = (node) => {
    if (node.nodeType === Node.TEXT_NODE) {
      if (!code(node))
        note(node.data);
    } else if (node.nodeType === Node.ELEMENT_NODE) {
      for (const name of ['aria-label', 'title', 'placeholder', 'alt', 'aria-roledescription', 'data-tooltip'])
        note(node.getAttribute(name));
      for (const child of node.childNodes)
        visit(child);
    }
  };
  new MutationObserver((records) => {
    for (const record of records) {
      if (record.type === 'characterData' && !code(record.target))
        note(record.target.data);
      else if (record.type === 'attributes')
        note(record.target.getAttribute(record.attributeName));
      else
        record.addedNodes.forEach(visit);
    }
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true,
    attributeFilter: ['aria-label', 'title', 'placeholder', 'alt', 'aria-roledescription'] });
  addEventListener('DOMContentLoaded', () => visit(document.documentElement));
}

let chromium;
before(async () => { chromium = await launchChromium(); });
after(() => chromium?.close());

// Opens the page and walks it: a wrong answer where one is typed, then every
// button offered (the keypad and its keys, a lesson's navigation included), so
// that each message the page can write is written once. Every text seen.
async function textsOfPage(pagePath) {
  const context = await chromium.newContext();
  try {
    await context.addInitScript(recordTexts);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('dialog', (d) => d.accept());
    await page.goto(pathToFileURL(pagePath).href);
    for (const field of await page.getByRole('textbox').all()) {
      if (await field.isVisible() && await field.isEditable())
        await field.fill('x');
    }
    for (const name of ['Valider', 'Vérifier', 'Correction', 'Voir la solution', 'Recommencer']) {
      for (const button of await page.getByRole('button', { name }).all()) {
        if (await button.isVisible() && await button.isEnabled())
          await button.click();
      }
    }
    for (const button of await page.getByRole('button').all()) {
      if (await button.isVisible() && await button.isEnabled())
        await button.click({ timeout: 2000 }).catch(() => {});
    }
    assert.deepEqual(errors, []);
    return await page.evaluate(() => [...window.shownTexts, document.title]);
  } finally {
    await context.close();
  }
}

function assertFrench(texts) {
  assert.ok(texts.some((text) => text.includes('\u00a0:')), 'no French colon was seen: the walk saw too little');
  assert.deepEqual([...new Set(texts.flatMap(spacingFaults))], []);
}

for (const [type, record] of Object.entries(records)) {
  test(`${type}: every text shown or said, from the first paint to the solution and a new attempt`, async () => {
    assertFrench(await textsOfPage(convertFile(writeQuorvaneFile(record, type))));
  });
}

test('a lesson: its list, its navigation, its summary', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-lesson-'));
  const page = join(dir, 'seance.html');
  execFileSync(convertBinary, ['lesson', join(lessonFixtures, 'seance.quorvane-lesson'), '-o', page], { stdio: 'pipe' });
  assertFrench(await textsOfPage(page));
});

test('the rule itself: what it takes for a fault and what it leaves', () => {
  const cases = [
    ['Question 1\u00a0: juste', 0], ['Question 1 : juste', 1], ['Question 1: juste', 1], ['«\u00a0oui\u00a0»', 0],
    ['« oui »', 2], ['Aïe\u00a0!', 0], ['Aïe!', 1], ['à 14:02', 0], ['https://example.org', 0], ['τίς;', 0],
    ['50\u00a0%', 0],
  ];
  for (const [text, faults] of cases)
    assert.equal(spacingFaults(text).length, faults, text);
});
