// A page inside a SCORM 1.2 package, launched by a platform that hosts a real
// SCORM 1.2 runtime (scorm-again) in the ways platforms launch: what the
// runtime records of a student's attempt, and the page without a runtime.
// The page is the multiple-choice page of a package made by
// quorvane-convert scorm, whose four questions give every share of right answers.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser, buildPage } from './harness.mjs';
import { withPageData } from './support/browsers.mjs';
import { openPlatform, buildPackage, LMS } from './scorm_lms.mjs';

const blank = { question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' };
// Questions 1, 2, 4 and 9 hold something: the right answer, then a wrong one.
const questions = [[1, 'logou', 'logos'], [2, "l'homme", 'la femme'], [4, 'ἀνήρ', 'γυνή'], [9, 'il dit "oui"', 'a\\b']];
const record = {
  type: 'choice',
  questions: [
    { question: 'Génitif de <i>logos</i> ?', exactAnswer: 'logou', choice1: 'logos', choice2: 'logou', choice3: 'logôi' },
    { question: 'Traduisez ho anêr', exactAnswer: "l'homme", choice1: "l'homme", choice2: "l'enfant", choice3: 'la femme' },
    { ...blank },
    { question: 'Que veut dire « homme » ?', exactAnswer: 'ἀνήρ', choice1: 'γυνή', choice2: 'ἀνήρ', choice3: 'παῖς' },
    ...Array.from({ length: 4 }, () => ({ ...blank })),
    { question: 'Citation', exactAnswer: 'il dit "oui"', choice1: 'il dit "non"', choice2: 'il dit "oui"', choice3: 'a\\b' },
    { ...blank },
  ],
};
const path = '/sco/choix.html';

let browser;
let files;
let pagePath;
before(async () => {
  const { unpacked } = buildPackage({ choix: record });
  pagePath = join(unpacked, 'choix.html');
  files = { [path]: readFileSync(pagePath) };
  browser = await launchBrowser();
});
after(async () => { await browser?.close(); });

// Answers the first answers.length questions (true: right) and validates each.
async function play(frame, answers) {
  for (const [i, right] of answers.entries()) {
    const [n, good, bad] = questions[i];
    await frame.getByRole('group').nth(i).getByRole('radio', { name: right ? good : bad, exact: true }).check();
    await frame.getByRole('button', { name: `Valider la question ${n}`, exact: true }).click();
  }
}

const names = (calls) => calls.map((c) => c.name);
const setValues = (calls, element) => calls.filter((c) => c.name === 'LMSSetValue' && c.args[0] === element);

async function withPlatform(options, body) {
  const lms = await openPlatform(browser, files, options);
  try {
    await body(lms);
  } finally {
    await lms.context.close();
  }
}

for (const mode of ['frame', 'nested', 'window']) {
  test(`launched in a ${mode}: all right passes with 100, a new attempt all wrong fails with 0`, async () => {
    for (const [right, raw, status] of [[true, '100', 'passed'], [false, '0', 'failed']]) {
      await withPlatform({}, async (lms) => {
        const frame = await lms.launch(path, mode);
        let seen = await lms.record();
        assert.deepEqual(names(seen.calls).slice(0, 1), ['LMSInitialize']);
        assert.equal(seen.status, 'incomplete', 'the attempt is under way from the start');

        await play(frame, [right, right, right, right]);
        seen = await lms.record();
        assert.deepEqual({ raw: seen.raw, min: seen.min, max: seen.max, status: seen.status }, { raw, min: '0', max: '100', status });
        assert.deepEqual(setValues(seen.calls, 'cmi.core.score.max').map((c) => c.args[1]), ['100']);
        const refused = seen.calls.filter((c) => c.result !== 'true' && c.name !== 'LMSGetValue');
        assert.deepEqual(refused, [], 'the runtime accepted every call');
        assert.equal(names(seen.calls).at(-1), 'LMSCommit', 'the result is committed');
        assert.ok(!names(seen.calls).includes('LMSFinish'));

        await lms.leave(frame);
        seen = await lms.record();
        const finishes = seen.calls.filter((c) => c.name === 'LMSFinish');
        assert.equal(finishes.length, 1, 'LMSFinish once, when the page is left');
        assert.equal(finishes[0].result, 'true');
        assert.equal(seen.status, status, 'the status outlives the session');
        assert.deepEqual(lms.errors, []);
      });
    }
  });
}

test('score is the rounded share of right answers among the questions; passed from 50 on', async () => {
  const cases = [
    [[true, true, false, false], '50', 'passed'],
    [[false, true, false, false], '25', 'failed'],
    [[true, false, true, true], '75', 'passed'],
  ];
  for (const [answers, raw, status] of cases) {
    await withPlatform({}, async (lms) => {
      await play(await lms.launch(path), answers);
      const seen = await lms.record();
      assert.deepEqual([seen.raw, seen.status], [raw, status], `answers ${answers}`);
    });
  }
});

test('session time: HHHH:MM:SS.SS, the time spent on the page, accepted by the runtime', async () => {
  await withPlatform({}, async (lms) => {
    // The page's clock, stopped: the student spends exactly 83.25 s on it.
    await lms.context.clock.install({ time: 0 });
    await lms.context.clock.pauseAt(1000);
    const frame = await lms.launch(path);
    await lms.context.clock.fastForward(83_250);
    await play(frame, [true, true, true, false]);
    let seen = await lms.record();
    const [sent] = setValues(seen.calls, 'cmi.core.session_time');
    assert.deepEqual([sent.args[1], sent.result], ['0000:01:23.25', 'true']);
    assert.match(seen.sessionTime, /^0*0:01:23/, 'the runtime keeps it');

    await lms.leave(frame);
    seen = await lms.record();
    const last = seen.calls.lastIndexOf(setValues(seen.calls, 'cmi.core.session_time').at(-1));
    assert.ok(last < names(seen.calls).indexOf('LMSFinish'), 'the whole session is recorded before LMSFinish');
  });
});

test('questions answered short of the last leave the attempt incomplete, unscored', async () => {
  await withPlatform({}, async (lms) => {
    const frame = await lms.launch(path);
    await play(frame, [true, true, true]);
    await lms.leave(frame);
    const seen = await lms.record();
    assert.equal(seen.status, 'incomplete');
    assert.equal(seen.raw, '');
    assert.deepEqual(setValues(seen.calls, 'cmi.core.score.raw'), []);
    assert.equal(seen.calls.filter((c) => c.name === 'LMSFinish').length, 1);
  });
});

test('a relaunch after a result keeps it until the student gives another', async () => {
  const preset = { core: { lesson_status: 'passed', score: { raw: '100', min: '0', max: '100' } } };
  await withPlatform({ preset }, async (lms) => {
    const frame = await lms.launch(path);
    let seen = await lms.record();
    assert.deepEqual([seen.status, seen.raw], ['passed', '100']);
    assert.deepEqual(setValues(seen.calls, 'cmi.core.lesson_status'), []);
    await play(frame, [false, false, false, true]);
    seen = await lms.record();
    assert.deepEqual([seen.status, seen.raw], ['failed', '25']);
  });
});

test('without a runtime the page does exactly what the modern page does, without an error', async () => {
  // What the student sees after the same answers on the modern page itself.
  const modern = await browser.newContext();
  const page = await modern.newPage();
  await page.goto(pathToFileURL(buildPage(record, { name: 'choix', style: 'modern' })).href);
  await play(page.mainFrame(), [true, false, true, true]);
  const expected = await page.evaluate(() => ({ status: document.querySelector('[role=status]').textContent, result: window.quorvane }));
  await modern.close();
  assert.deepEqual(expected.result, { total: 4, right: 3, finished: true });

  for (const where of ['folder', 'platform address', 'portal']) {
    await withPlatform({ portal: where === 'portal' }, async (lms) => {
      // Opened from the unpacked package, alone at the platform's address, or
      // framed by a portal of another origin.
      let frame = lms.page.mainFrame();
      if (where === 'portal')
        frame = await lms.launch(path);
      else
        await lms.page.goto(where === 'folder' ? pathToFileURL(pagePath).href : `${LMS}${path}`);
      await play(frame, [true, false, true, true]);
      const shown = await frame.evaluate(() => ({ status: document.querySelector('[role=status]').textContent, result: window.quorvane }));
      assert.deepEqual(shown, expected, where);
      await lms.leave(frame);
      assert.deepEqual(lms.errors, [], where);
    });
  }
});

test('an exercise without any question is reported completed, without a score', async () => {
  const rows = Array.from({ length: 10 }, () => ({ segment: '', answer: '' }));
  const { unpacked } = buildPackage({ vide: { type: 'puzzle', rows, sourceText: 'ἐν ἀρχῇ' } });
  const lms = await openPlatform(browser, { '/sco/vide.html': readFileSync(join(unpacked, 'vide.html')) });
  try {
    const frame = await lms.launch('/sco/vide.html');
    await frame.getByRole('button', { name: 'Correction', exact: true }).click();
    assert.deepEqual(await frame.evaluate(() => window.quorvane), { total: 0, right: 0, finished: true });
    const seen = await lms.record();
    assert.equal(seen.status, 'completed');
    assert.equal(seen.raw, '');
    assert.deepEqual(setValues(seen.calls, 'cmi.core.score.raw'), []);
    assert.deepEqual(seen.calls.filter((c) => c.result !== 'true' && c.name !== 'LMSGetValue'), []);
  } finally {
    await lms.context.close();
  }
});

// The teacher's options are set in the page's data block, which the page reads.
test('the pass mark of the teacher decides passed or failed', async () => {
  const changed = { [path]: readFileSync(withPageData(pagePath, { options: { passMark: 75 } })) };
  for (const [answers, raw, status] of [[[true, true, false, false], '50', 'failed'], [[true, false, true, true], '75', 'passed']]) {
    const lms = await openPlatform(browser, changed);
    try {
      await play(await lms.launch(path), answers);
      const seen = await lms.record();
      assert.deepEqual([seen.raw, seen.status], [raw, status], `answers ${answers}`);
    } finally {
      await lms.context.close();
    }
  }
});

test('"Voir la solution" reports nothing: no score, no "passed"; the score already reported stays', async () => {
  const changed = { [path]: readFileSync(withPageData(pagePath, { options: { solution: true, retry: true } })) };
  for (const [answers, raw, status] of [[[true, true], '', 'incomplete'], [[false, false, false, false], '0', 'failed']]) {
    const lms = await openPlatform(browser, changed);
    try {
      const frame = await lms.launch(path);
      await play(frame, answers);
      await frame.getByRole('button', { name: 'Voir la solution', exact: true }).click();
      const seen = await lms.record();
      assert.deepEqual([seen.raw, seen.status], [raw, status], `answers ${answers}`);
      assert.ok(!setValues(seen.calls, 'cmi.core.lesson_status').some((c) => c.args[1] === 'passed'));
    } finally {
      await lms.context.close();
    }
  }
});

test('"Recommencer" starts a new attempt in the page: its result is reported when it is finished', async () => {
  const changed = { [path]: readFileSync(withPageData(pagePath, { options: { solution: true, retry: true } })) };
  const lms = await openPlatform(browser, changed);
  try {
    const frame = await lms.launch(path);
    await play(frame, [false, false, false, false]);
    assert.deepEqual([(await lms.record()).raw, (await lms.record()).status], ['0', 'failed']);
    // A solution seen, then a new start: the new attempt counts again.
    await frame.getByRole('button', { name: 'Voir la solution', exact: true }).click();
    await frame.getByRole('button', { name: 'Recommencer', exact: true }).click();
    await play(frame, [true, true, true]);
    assert.deepEqual([(await lms.record()).raw, (await lms.record()).status], ['0', 'failed'], 'unfinished: the last result stays');
    await frame.getByRole('group').nth(3).getByRole('radio', { name: questions[3][1], exact: true }).check();
    await frame.getByRole('button', { name: `Valider la question ${questions[3][0]}`, exact: true }).click();
    const seen = await lms.record();
    assert.deepEqual([seen.raw, seen.status], ['100', 'passed']);
    assert.deepEqual(lms.errors, []);
  } finally {
    await lms.context.close();
  }
});
