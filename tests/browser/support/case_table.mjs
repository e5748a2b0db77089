// A table of cases in tests/ that the program's C++ follows too, run by the
// pages' own scripts in Chromium and Firefox ESR: the browsers' Unicode
// tables, not Node's, are the ones students run.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, openInChromium, launchFirefox, openInFirefox } from './browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export const engines = [
  { name: 'Chromium', launch: launchChromium, open: openInChromium },
  { name: 'Firefox ESR', launch: launchFirefox, open: openInFirefox },
];

// The table's text and its cases (tests/<file>).
export function readTable(file) {
  const text = readFileSync(join(root, 'tests', file), 'utf8');
  return { text, cases: JSON.parse(text).cases };
}

// A page holding the scripts (paths from the top of the tree) as a page holds
// its own, and the table as a data block with the id "cases", parsed in the
// page: the texts reach the scripts exactly as written in the file, halves of
// surrogate pairs included.
export function tablePage(title, scriptFiles, tableText) {
  const scripts = scriptFiles.map((file) => readFileSync(join(root, file), 'utf8')).join('\n');
  const path = join(mkdtempSync(join(tmpdir(), 'quorvane-table-')), 'table.html');
  writeFileSync(path, `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><title>${title}</title></head><body>
<script type="application/json" id="cases">${tableText.replaceAll('<', '\\u003c')}</script>
<script>${scripts}</script>
</body></html>
`);
  return path;
}

// In each engine, `name`: run(page) gives one result per case (in the order of
// `cases`), mismatches(case, result) the lines that say what differs; the test
// fails with every such line, or on an error of the page. `more(engine,
// browser, path)` adds the file's other tests inside each engine's suite.
export function everyCaseInEachEngine({ name, pagePath, cases, run, mismatches, more }) {
  let path;
  before(() => { path = pagePath(); });
  for (const engine of engines) {
    describe(engine.name, () => {
      let browser;
      before(async () => { browser = await engine.launch(); });
      after(async () => { await browser?.close(); });

      test(name, async () => {
        const opened = await engine.open(browser, path);
        try {
          const results = await run(opened.page);
          assert.equal(results.length, cases.length);
          assert.deepEqual(cases.flatMap((c, i) => mismatches(c, results[i])), []);
          assert.deepEqual(opened.errors, []);
        } finally {
          await opened.close();
        }
      });
      more?.(engine, () => browser, () => path);
    });
  }
}
