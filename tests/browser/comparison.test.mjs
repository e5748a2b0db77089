// The pages' comparison of typed answers (src/core/pages/answer_compare.js),
// run in Chromium and Firefox ESR on the table of cases that the program's
// own comparison follows (tests/comparison_cases.json, read by
// tests/text/tst_answer_comparison.cpp): the browser's Unicode tables, not
// Node's, are the ones students run.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, openInChromium, launchFirefox, openInFirefox } from './support/browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const script = readFileSync(join(root, 'src/core/pages/answer_compare.js'), 'utf8');
const casesText = readFileSync(join(root, 'tests/comparison_cases.json'), 'utf8');
const { cases } = JSON.parse(casesText);

// A page holding the script as a page holds its own, and the table as a data
// block, parsed in the page: the texts reach the script exactly as written in
// the file, halves of surrogate pairs included.
function comparisonPage() {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-comparison-'));
  const path = join(dir, 'comparison.html');
  writeFileSync(path, `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><title>Comparaison</title></head><body>
<script type="application/json" id="cases">${casesText.replaceAll('<', '\\u003c')}</script>
<script>${script}</script>
</body></html>
`);
  return path;
}

// Runs every case in the page: whether the texts match both ways, and whether
// the key of a key is the key.
function runCases(page) {
  return page.evaluate(() => {
    const all = JSON.parse(document.getElementById('cases').textContent).cases;
    return all.map((c) => {
      const keys = [c.typed, c.expected].map((text) => comparisonKey(text, c.mode));
      return {
        match: answersMatch(c.typed, c.expected, c.mode),
        reversed: answersMatch(c.expected, c.typed, c.mode),
        stable: keys.every((key) => comparisonKey(key, c.mode) === key),
      };
    });
  });
}

const engines = [
  { name: 'Chromium', launch: launchChromium, open: openInChromium },
  { name: 'Firefox ESR', launch: launchFirefox, open: openInFirefox },
];

let pagePath;
before(() => { pagePath = comparisonPage(); });

for (const engine of engines) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.launch(); });
    after(async () => { await browser?.close(); });

    test('every case of the shared table gives the program\'s answer', async () => {
      const opened = await engine.open(browser, pagePath);
      try {
        const results = await runCases(opened.page);
        assert.equal(results.length, cases.length);
        const wrong = [];
        cases.forEach((c, i) => {
          const r = results[i];
          if (r.match !== c.match || r.reversed !== c.match || !r.stable)
            wrong.push(`${c.mode}: ${c.case} (${JSON.stringify(r)})`);
        });
        assert.deepEqual(wrong, []);
        assert.deepEqual(opened.errors, []);
      } finally {
        await opened.close();
      }
    });
  });
}
