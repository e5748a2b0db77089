// The pages' Beta Code (src/core/pages/beta_code.js), run in Chromium and
// Firefox ESR on the table of cases that the editor's converter follows
// (tests/beta_code_cases.json, read by tests/text/tst_beta_code.cpp): each
// case converted at once, and typed key by key as a student types it, the
// text converted after each key.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, openInChromium, launchFirefox, openInFirefox } from './support/browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const script = readFileSync(join(root, 'src/core/pages/beta_code.js'), 'utf8');
const casesText = readFileSync(join(root, 'tests/beta_code_cases.json'), 'utf8');
const cases = JSON.parse(casesText).cases.filter((c) => c.only !== 'editor');

function tablePage() {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-beta-'));
  const path = join(dir, 'beta.html');
  writeFileSync(path, `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><title>Beta Code</title></head><body>
<script type="application/json" id="cases">${casesText.replaceAll('<', '\\u003c')}</script>
<script>${script}</script>
</body></html>
`);
  return path;
}

function runCases(page) {
  return page.evaluate(() => {
    const all = JSON.parse(document.getElementById('cases').textContent).cases.filter((c) => c.only !== 'editor');
    return all.map((c) => {
      let typed = null;
      if (c.typing !== false && /^[\x00-\x7f]*$/.test(c.beta)) {
        typed = '';
        for (const key of c.beta) typed = betaCodeToGreek(typed + key);
      }
      return { whole: betaCodeToGreek(c.beta), typed };
    });
  });
}

const engines = [
  { name: 'Chromium', launch: launchChromium, open: openInChromium },
  { name: 'Firefox ESR', launch: launchFirefox, open: openInFirefox },
];

let pagePath;
before(() => { pagePath = tablePage(); });

for (const engine of engines) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.launch(); });
    after(async () => { await browser?.close(); });

    test('every case of the shared table, at once and typed key by key', async () => {
      const opened = await engine.open(browser, pagePath);
      try {
        const results = await runCases(opened.page);
        assert.equal(results.length, cases.length);
        const wrong = [];
        cases.forEach((c, i) => {
          const r = results[i];
          if (r.whole !== c.greek) wrong.push(`${c.case}: at once ${JSON.stringify(r.whole)}`);
          if (r.typed !== null && r.typed !== c.greek) wrong.push(`${c.case}: typed ${JSON.stringify(r.typed)}`);
        });
        assert.deepEqual(wrong, []);
        assert.deepEqual(opened.errors, []);
      } finally {
        await opened.close();
      }
    });

    test('a key typed at the caret, as the keypad does: a breathing inside a word is one, at its end a bracket', async () => {
      const opened = await engine.open(browser, pagePath);
      try {
        const typed = await opened.page.evaluate(() => [
          ['κα|γώ', ')'], ['λόγου|', ')'], ['ου|', ')'], ['(λόγου| καί', ')'], ['λογ|ου', 'o'],
        ].map(([text, key]) => {
          const input = document.createElement('input');
          document.body.append(input);
          input.value = text.replace('|', '');
          input.setSelectionRange(text.indexOf('|'), text.indexOf('|'));
          typeBetaCodeAtCaret(input, key);
          const result = `${input.value.slice(0, input.selectionStart)}|${input.value.slice(input.selectionStart)}`;
          input.remove();
          return result;
        }));
        assert.deepEqual(typed, ['κἀ|γώ', 'λόγου)|', 'οὐ|', '(λόγου)| καί', 'λογο|ου']);
        assert.deepEqual(opened.errors, []);
      } finally {
        await opened.close();
      }
    });
  });
}
