// What a typed answer's mark says (src/core/pages/answer_feedback.js, after
// answer_compare.js as in a page), run in Chromium and Firefox ESR on the
// table tests/diacritic_feedback_cases.json: the verdict and the words, and
// a verdict "right" exactly when the comparison accepts the answer.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, openInChromium, launchFirefox, openInFirefox } from './support/browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const scripts = ['src/core/pages/answer_compare.js', 'src/core/pages/answer_feedback.js']
  .map((file) => readFileSync(join(root, file), 'utf8')).join('\n');
const casesText = readFileSync(join(root, 'tests/diacritic_feedback_cases.json'), 'utf8');
const { cases } = JSON.parse(casesText);

function feedbackPage() {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-feedback-'));
  const path = join(dir, 'feedback.html');
  writeFileSync(path, `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><title>Diacritiques</title></head><body>
<script type="application/json" id="cases">${casesText.replaceAll('<', '\\u003c')}</script>
<script>${scripts}</script>
</body></html>
`);
  return path;
}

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

const engines = [
  { name: 'Chromium', launch: launchChromium, open: openInChromium },
  { name: 'Firefox ESR', launch: launchFirefox, open: openInFirefox },
];

let pagePath;
before(() => { pagePath = feedbackPage(); });

for (const engine of engines) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.launch(); });
    after(async () => { await browser?.close(); });

    test('every case of the table: its verdict and its words', async () => {
      const opened = await engine.open(browser, pagePath);
      try {
        const results = await runCases(opened.page);
        assert.equal(results.length, cases.length);
        const wrong = [];
        cases.forEach((c, i) => {
          const r = results[i];
          if (r.verdict !== c.verdict || r.words !== c.words || r.accepted !== (c.verdict === 'right'))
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
