// The pages' Beta Code (src/core/pages/beta_code.js), run in Chromium and
// Firefox ESR on the table of cases that the editor's converter follows
// (tests/beta_code_cases.json, read by tests/text/tst_beta_code.cpp): each
// case converted at once, and typed key by key as a student types it, the
// text converted after each key.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { everyCaseInEachEngine, readTable, tablePage } from './support/case_table.mjs';

const table = readTable('beta_code_cases.json');
const cases = table.cases.filter((c) => c.only !== 'editor');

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

everyCaseInEachEngine({
  name: 'every case of the shared table, at once and typed key by key',
  pagePath: () => tablePage('Beta Code', ['src/core/pages/beta_code.js'], table.text),
  cases,
  run: runCases,
  mismatches: (c, r) => [
    ...(r.whole !== c.greek ? [`${c.case}: at once ${JSON.stringify(r.whole)}`] : []),
    ...(r.typed !== null && r.typed !== c.greek ? [`${c.case}: typed ${JSON.stringify(r.typed)}`] : []),
  ],
  more: (engine, browser, path) => {
    test('a key typed at the caret, as the keypad does: a breathing inside a word is one, at its end a bracket', async () => {
      const opened = await engine.open(browser(), path());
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
  },
});
