// The table of forms at its limits: a page of 20 tables of 12 × 8 beside a
// one-table page, in one run: the size of each page, and the time in Chromium
// from the start of loading until the student's first answer is in (the
// page's script has run, the first field takes "lu/oimen" as λύοιμεν), median
// of several loads, each in a new page, the two pages in turn; then the
// ratios. The large page must stay under 200 KB, its first answer within 2×
// the small one's.
//
//   node bench/paradigm_page.mjs [--runs N]     (QUORVANE_CONVERT: the converter to use)
import { buildPage, launchChromium } from '../tests/browser/support/browsers.mjs';
import { statSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 15;

// `count` tables of 12 rows × 8 columns, every cell the form λύοιμεν, 6 cells
// of each drawn at each attempt.
function tables(count) {
  const table = (n) => ({
    title: `λύω ${n}`,
    columns: Array.from({ length: 8 }, (_, c) => `colonne ${c + 1}`),
    rows: Array.from({ length: 12 }, (_, r) => `ligne ${r + 1}`),
    cells: Array.from({ length: 12 }, () => Array.from({ length: 8 }, () => ({ forms: ['λύοιμεν'] }))),
    explanation: `Présent actif, <b>optatif</b> en -οι- (${n}).`,
  });
  return { format: 'quorvane-exercise', version: 1, type: 'paradigm', options: { retry: true, solution: true },
    drawnCells: 6, tables: Array.from({ length: count }, (_, t) => table(t + 1)) };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The loads of the two pages alternate, so that a change in the machine's
// load during the run weighs on both alike.
const browser = await launchChromium();
const results = {};
try {
  const paths = {};
  for (const count of [1, 20]) {
    paths[count] = buildPage(tables(count), { name: `paradigm-${count}`, style: 'modern' });
    results[count] = { bytes: statSync(paths[count]).size, times: [] };
  }
  for (let run = 0; run < runs; run++) {
    for (const count of [1, 20]) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const start = Date.now();
      await page.goto(pathToFileURL(paths[count]).href, { waitUntil: 'domcontentloaded' });
      // The first field by its place, as the gaps' bench does: a query by
      // role and name would walk the whole document in the driver.
      const box = page.locator('#paradigm-1 input.paradigm-input').first();
      await box.pressSequentially('lu/oimen');
      const value = await box.inputValue();
      results[count].times.push(Date.now() - start);
      if (value !== 'λύοιμεν')
        throw new Error(`the first field holds ${value}`);
      await context.close();
    }
  }
  for (const count of [1, 20])
    results[count].ms = median(results[count].times);
} finally {
  await browser.close();
}
for (const count of [1, 20])
  console.log(`${String(count).padStart(2)} table${count > 1 ? 's' : ' '}: ${(results[count].bytes / 1024).toFixed(1)} KiB, first answer in ${results[count].ms} ms`);
console.log(`20 against 1: size × ${(results[20].bytes / results[1].bytes).toFixed(1)}, `
  + `time to the first answer × ${(results[20].ms / results[1].ms).toFixed(2)}`);
if (results[20].bytes >= 200 * 1024)
  console.log('the 20-table page is 200 KB or more');
