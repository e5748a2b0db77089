// The student pages side by side: for a full exercise of each type, the size
// of the classic and of the modern page, and the time each takes in Chromium
// from the start of loading until its script has run and the page answers
// (the end of DOMContentLoaded, median of several loads, each in a new page).
//
//   node bench/pages.mjs [--runs N]     (QUORVANE_CONVERT: the converter to use)
import { buildPage, launchChromium } from '../tests/browser/support/browsers.mjs';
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
