// The student pages side by side: for a full exercise of each type, the size
// of the classic and of the modern page, and the time each takes in Chromium
// from the start of loading until its script has run and the page answers
// (the end of DOMContentLoaded, median of several loads, each in a new page).
// Then the modern page of each type made from Quorvane exercise files of 10
// and of 500 items (a 10 × 10 and a 20 × 20 grid for the path), converted by
// the command line: their sizes (under 40 KB and under 200 KB), and the time
// from the start of loading until the page has taken the student's first
// answer, the large page against the small one in the same run (at most 2×).
//
//   node bench/pages.mjs [--runs N]     (QUORVANE_CONVERT: the converter to use)
import { buildPage, convertFile, launchChromium, writeQuorvaneFile } from '../tests/browser/support/browsers.mjs';
import { statSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 15;

const greek = 'ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν';
const quoted = 'l\'a dit "oui" <b>&amp;</b> C:\\logos\\';

// Full exercises: every row or question holds something, with quotes,
// backslashes, markup and polytonic Greek.
const fullExercises = {
  puzzle: {
    type: 'puzzle',
    rows: Array.from({ length: 10 }, (_, k) => ({
      segment: `Segment ${k + 1} : « ${quoted} » et la suite de la phrase à traduire`,
      answer: `${greek} ${k + 1}`,
    })),
    sourceText: Array.from({ length: 10 }, (_, k) => `${greek} ${k + 1}. ${quoted}`).join('\r\n'),
  },
  choice: {
    type: 'choice',
    questions: Array.from({ length: 10 }, (_, k) => ({
      question: `Question ${k + 1} : que signifie « ${greek.slice(0, 20)} » (${quoted}) ?`,
      exactAnswer: `au commencement était le verbe ${k + 1}`,
      choice1: `au commencement était le verbe ${k + 1}`,
      choice2: `${greek} ${k + 1}`,
      choice3: `${quoted} ${k + 1}`,
    })),
  },
  market: {
    type: 'market',
    rows: Array.from({ length: 10 }, (_, k) => ({
      sentenceStart: `Phrase ${k + 1} (${quoted}) : ${greek.slice(0, 24)}`,
      frenchTerm: `le "terme" ${k + 1}`,
      sentenceEnd: `${greek.slice(24)} \\ fin.`,
      exactAnswer: `λόγος${k + 1}`,
    })),
    words: Array.from({ length: 35 }, (_, k) => (k % 2 ? `${quoted} ${k}` : `ἀγαθός${k}`)),
  },
  path: {
    type: 'path',
    cells: Array.from({ length: 100 }, (_, k) => 'ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψωάέήίόύώἀἁῆῖῦϊϋABCDEFGHIJKLMNOPQRSTUVWXYZ'[k % 82]),
    horizontal: Array.from({ length: 10 }, (_, k) => `${String.fromCharCode(65 + k)} : ${greek} (${quoted})`).join('\r\n'),
    vertical: Array.from({ length: 10 }, (_, k) => `${k + 1} : ${greek} (${quoted})`).join('\r\n'),
  },
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function interactiveMs(browser, path) {
  const times = [];
  const context = await browser.newContext();
  for (let k = 0; k < runs; ++k) {
    const page = await context.newPage();
    await page.goto(pathToFileURL(path).href, { waitUntil: 'load' });
    times.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
    await page.close();
  }
  await context.close();
  return median(times);
}

const browser = await launchChromium();
const rows = [];
try {
  for (const [type, record] of Object.entries(fullExercises)) {
    for (const style of ['classic', 'modern']) {
      const path = buildPage(record, { name: `${type}-${style}`, style });
      rows.push({ type, style, bytes: statSync(path).size, ms: await interactiveMs(browser, path) });
    }
  }
} finally {
  await browser.close();
}

const line = (cells) => `| ${cells.map((c, k) => String(c).padStart(k < 2 ? 7 : 12)).join(' | ')} |`;
console.log(`Full exercises, Chromium, median of ${runs} loads each`);
console.log(line(['type', 'style', 'size (bytes)', 'ready (ms)']));
console.log(line(['-------', '-------', '------------', '------------']));
for (const r of rows)
  console.log(line([r.type, r.style, r.bytes, r.ms.toFixed(1)]));
const tooBig = rows.filter((r) => r.style === 'modern' && r.bytes >= 40 * 1024);
if (tooBig.length) {
  console.log(`modern pages of 40 KB or more: ${tooBig.map((r) => r.type).join(', ')}`);
  process.exitCode = 1;
}

// Exercises of n items as a teacher writes them: short Greek and French
// texts, an explanation every third item, every option on but the shuffle.
const sized = {
  puzzle: (n) => ({
    type: 'puzzle',
    rows: Array.from({ length: n }, (_, k) => ({
      segment: `Phrase ${k + 1}`,
      answer: `λόγος ${k + 1}`,
      ...(k % 3 ? {} : { explanation: `Nominatif, <b>${k + 1}</b>.` }),
    })),
    sourceText: Array.from({ length: n }, (_, k) => `λόγος ${k + 1}`).join(' '),
  }),
  choice: (n) => ({
    type: 'choice',
    questions: Array.from({ length: n }, (_, k) => ({
      question: `Génitif de λόγος (${k + 1}) ?`,
      exactAnswer: 'λόγου',
      choices: ['λόγος', 'λόγου', 'λόγῳ'],
      ...(k % 3 ? {} : { explanation: 'Deuxième déclinaison.' }),
    })),
  }),
  market: (n) => ({
    type: 'market',
    rows: Array.from({ length: n }, (_, k) => ({
      sentenceStart: `Le ${k + 1}e`,
      frenchTerm: 'cheval',
      sentenceEnd: 'court.',
      exactAnswer: `ἵππος${k + 1}`,
      ...(k % 3 ? {} : { explanation: 'Comme hippodrome.' }),
    })),
    words: Array.from({ length: Math.min(n, 40) }, (_, k) => `ἵππος${k + 1}`),
  }),
  path: (n) => {
    const side = n > 10 ? 20 : 10;
    return {
      type: 'path',
      rows: side,
      columns: side,
      cells: Array.from({ length: side * side }, (_, k) => (k % 3 ? 'ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ'[k % 24] : '')),
      horizontal: Array.from({ length: side }, (_, k) => `${k + 1}. un mot`).join('\n'),
      vertical: Array.from({ length: side }, (_, k) => `${String.fromCharCode(65 + k)}. un mot`).join('\n'),
    };
  },
};

// The student's first answer on each page, run in the page itself (so that
// the figure is the page's, not the test tool's): the controls a student
// would use, found by their names, and the value typed set as typing would.
// The puzzle's first answer is a piece of the source text put into its row
// ("λόγος 1" selected, then "Placer la sélection"); its "Correction" marks
// every row, and is measured beside it.
const puzzleCorrection = () => {
  const field = [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === 'Réponse 1')?.control
    ?? document.querySelector('[aria-label="Réponse 1"]');
  field.value = 'λόγος 1';
  field.dispatchEvent(new Event('input', { bubbles: true }));
  [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Correction').click();
};
const firstAnswer = {
  puzzle: () => {
    const source = document.querySelector('[aria-label="Texte source"]');
    const greek = source.querySelector('[lang="grc"]');
    const range = document.createRange();
    range.setStart(greek.firstChild, 0);
    range.setEnd(greek.nextSibling, 2); // "λόγος" and " 1"
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    [...document.querySelectorAll('button')]
      .find((b) => b.textContent.replace(/\s+/g, ' ').trim() === 'Placer la sélection dans la réponse 1').click();
  },
  choice: () => {
    document.querySelector('#question-1 input[value="1"]').click();
    document.getElementById('validate-1').click();
  },
  market: () => {
    const field = document.querySelector('[aria-label="Réponse 1"]');
    field.value = 'ἵππος1';
    field.dispatchEvent(new Event('input', { bubbles: true }));
    [...document.querySelectorAll('button')].find((b) => b.textContent.replace(/\s+/g, ' ').trim() === 'Valider la ligne 1').click();
  },
  path: () => {
    const square = document.querySelector('[aria-label="Case A2"]');
    square.focus();
    square.value = 'Β';
    square.dispatchEvent(new InputEvent('input', { bubbles: true, data: 'Β', inputType: 'insertText' }));
  },
};

// From the start of loading until the first answer has been taken: the page's
// time to the end of DOMContentLoaded, then the answer's time in the page,
// until the next frame is drawn.
async function firstAnswerMs(browser, path, answer) {
  const times = [];
  const readyTimes = [];
  const context = await browser.newContext();
  for (let k = 0; k < runs; ++k) {
    const page = await context.newPage();
    await page.goto(pathToFileURL(path).href, { waitUntil: 'load' });
    const ready = await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd);
    const answered = await page.evaluate(async (source) => {
      const start = performance.now();
      (0, eval)(`(${source})()`);
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      return { ms: performance.now() - start, right: window.quorvane.right };
    }, answer.toString());
    // The answer must have been taken (the path's letter counts at its check).
    if (answered.right !== 1 && !path.includes('path-'))
      throw new Error(`${path}: the first answer was not taken`);
    times.push(ready + answered.ms);
    readyTimes.push(ready);
    await page.close();
  }
  await context.close();
  return { ms: median(times), ready: median(readyTimes) };
}

const large = [];
const chromium = await launchChromium();
try {
  for (const [type, make] of Object.entries(sized)) {
    const figures = { type };
    for (const n of [10, 500]) {
      const file = writeQuorvaneFile({
        title: `Exercice de ${n} éléments`,
        instructions: 'Répondez à chaque question.',
        options: { retry: true, solution: true },
        ...make(n),
      }, `${type}-${n}`);
      const html = convertFile(file);
      figures[n] = { bytes: statSync(html).size, ...await firstAnswerMs(chromium, html, firstAnswer[type]) };
      if (type === 'puzzle')
        figures[n].correction = (await firstAnswerMs(chromium, html, puzzleCorrection)).ms;
    }
    large.push(figures);
  }
} finally {
  await chromium.close();
}

console.log(`\nModern pages from Quorvane files, Chromium, median of ${runs} loads each (path: 10 × 10 and 20 × 20)`);
console.log(line(['type', 'items', 'size (bytes)', 'ready (ms)', 'first answer (ms)']));
console.log(line(['-------', '-------', '------------', '------------', '------------']));
for (const f of large) {
  for (const n of [10, 500])
    console.log(line([f.type, n, f[n].bytes, f[n].ready.toFixed(1), f[n].ms.toFixed(1)]));
}
for (const f of large.filter((f) => f[10].correction !== undefined)) {
  console.log(`${f.type}: "Correction" of every row: ${f[10].correction.toFixed(1)} ms (10 items), `
    + `${f[500].correction.toFixed(1)} ms (500 items), ${(f[500].correction / f[10].correction).toFixed(2)}×`);
}
for (const f of large) {
  const ratio = f[500].ms / f[10].ms;
  console.log(`${f.type}: first answer, 500 items against 10: ${ratio.toFixed(2)}×`);
  if (f[10].bytes >= 40 * 1024 || f[500].bytes >= 200 * 1024 || ratio > 2) {
    console.log(`${f.type}: over a bound (10 items under 40 KB, 500 under 200 KB, at most 2×)`);
    process.exitCode = 1;
  }
}
