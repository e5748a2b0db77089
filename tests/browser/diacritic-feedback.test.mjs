// What a typed answer's mark says (src/core/pages/answer_feedback.js, after
// answer_compare.js as in a page), run in Chromium and Firefox ESR on the
// table tests/diacritic_feedback_cases.json: the verdict and the words, and
// a verdict "right" exactly when the comparison accepts the answer.
import { everyCaseInEachEngine, readTable, tablePage } from './support/case_table.mjs';

const { text, cases } = readTable('diacritic_feedback_cases.json');

function runCases(page) {
  return page.evaluate(() => {
    const all = JSON.parse(document.getElementById('cases').textContent).cases;
    return all.map((c) => {
      const answers = [].concat(c.answer);
      return {
        ...answerFeedback(c.typed, answers, c.mode),
        accepted: answers.some((answer) => answersMatch(c.typed, answer, c.mode)),
      };
    });
  });
}

everyCaseInEachEngine({
  name: 'every case of the table: its verdict and its words',
  pagePath: () => tablePage('Diacritiques', ['src/core/pages/answer_compare.js', 'src/core/pages/answer_feedback.js'], text),
  cases,
  run: runCases,
  mismatches: (c, r) => (r.verdict !== c.verdict || r.words !== c.words || r.accepted !== (c.verdict === 'right')
    ? [`${c.mode}: ${c.case} (${JSON.stringify(r)})`] : []),
});
