// The pages' comparison of typed answers (src/core/pages/answer_compare.js),
// run in Chromium and Firefox ESR on the table of cases that the program's
// own comparison follows (tests/comparison_cases.json, read by
// tests/text/tst_answer_comparison.cpp): the browser's Unicode tables, not
// Node's, are the ones students run.
import { everyCaseInEachEngine, readTable, tablePage } from './support/case_table.mjs';

const { text, cases } = readTable('comparison_cases.json');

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

everyCaseInEachEngine({
  name: 'every case of the shared table gives the program\'s answer',
  pagePath: () => tablePage('Comparaison', ['src/core/pages/answer_compare.js'], text),
  cases,
  run: runCases,
  mismatches: (c, r) => (r.match !== c.match || r.reversed !== c.match || !r.stable
    ? [`${c.mode}: ${c.case} (${JSON.stringify(r)})`] : []),
});
