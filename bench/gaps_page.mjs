// The text with gaps at its limits: a 500-gap page beside a 10-gap one, in
// one run: the size of each page, and the time in Chromium from the start of
// loading until the student's first answer is in (the page's script has run,
// the first gap takes "lo/gou" as λόγου), median of several loads, each in a
// new page, the two pages in turn; then the ratios 500 against 10.
//
//   node bench/gaps_page.mjs [--runs N]     (QUORVANE_CONVERT: the converter to use)
import { buildPage, launchChromium } from '../tests/browser/support/browsers.mjs';
import { statSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 15;

// A declension text of `count` gaps, each with two answers, a hint and an explanation.
function gapText(count) {
  const text = [];
  for (let k = 0; k < count; k++) {
    text.push(`${k % 5 === 0 ? '\n' : ''}${k + 1}. ὁ λόγος, τοῦ `);
    text.push({ answers: ['λόγου', 'λογου'], hint: 'génitif', explanation: `Deuxième déclinaison, <b>-ου</b> (${k + 1}).` });
  }
  return { format: 'quorvane-exercise', version: 1, type: 'gaps', options: { retry: true, solution: true }, text };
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
  for (const count of [10, 500]) {
    paths[count] = buildPage(gapText(count), { name: `gaps-${count}`, style: 'modern' });
    results[count] = { bytes: statSync(paths[count]).size, times: [] };
  }
  for (let run = 0; run < runs; run++) {
    for (const count of [10, 500]) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const start = Date.now();
      await page.goto(pathToFileURL(paths[count]).href, { waitUntil: 'domcontentloaded' });
      // The first gap by its id: a query by role and name walks the whole
      // document in the test's driver (the larger the page, the longer), a
      // cost that no student's keyboard pays.
      const box = page.locator('#gap-input-1');
      await box.pressSequentially('lo/gou');
      const value = await box.inputValue();
      results[count].times.push(Date.now() - start);
      if (value !== 'λόγου')
        throw new Error(`the first gap holds ${value}`);
      await context.close();
    }
  }
  for (const count of [10, 500])
    results[count].ms = median(results[count].times);
} finally {
  await browser.close();
}
for (const count of [10, 500])
  console.log(`${String(count).padStart(3)} gaps: ${(results[count].bytes / 1024).toFixed(1)} KiB, first answer in ${results[count].ms} ms`);
console.log(`500 against 10: size × ${(results[500].bytes / results[10].bytes).toFixed(1)}, `
  + `time to the first answer × ${(results[500].ms / results[10].ms).toFixed(2)}`);
