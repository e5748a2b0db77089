// Pages inside a SCORM 1.2 package, launched by a platform that hosts a real
// SCORM 1.2 runtime (scorm-again): what the runtime records of a student's
// attempt, and pages that find no runtime.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './harness.mjs';
import { openPlatform, LMS } from './scorm_lms.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const script = readFileSync(join(root, 'src', 'core', 'scorm', 'scorm_runtime.js'), 'utf8');
// A page that keeps the result as the exercise pages do, with the script.
const contractPage = readFileSync(join(here, 'fixtures', 'scorm_contract_page.html'), 'utf8')
  .replace('<!--SCORM-->', `<script>${script}</script>`);
const files = { '/sco/exercice.html': contractPage };
const timeSpan = /^(\d{4}):(\d{2}):(\d{2})\.(\d{2})$/;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Answers the four questions of the page (true: right) and, if `finish`, ends.
async function play(frame, answers, finish = true) {
  for (const [n, right] of answers.entries())
    await frame.getByRole('button', { name: `${right ? 'Juste' : 'Faux'} ${n + 1}`, exact: true }).click();
  if (finish) await frame.getByRole('button', { name: 'Terminer' }).click();
}

const names = (calls) => calls.map((c) => c.name);
const setValues = (calls, element) => calls.filter((c) => c.name === 'LMSSetValue' && c.args[0] === element);

for (const mode of ['frame', 'nested', 'window']) {
  test(`launched in a ${mode}: all right passes with 100, a new attempt all wrong fails with 0`, async () => {
    for (const [answers, raw, status] of [[[true, true, true, true], '100', 'passed'], [[false, false, false, false], '0', 'failed']]) {
      const lms = await openPlatform(browser, files);
      try {
        const frame = await lms.launch('/sco/exercice.html', mode);
        let seen = await lms.record();
        assert.deepEqual(names(seen.calls).slice(0, 1), ['LMSInitialize']);
        assert.equal(seen.status, 'incomplete', 'the attempt is under way from the start');

        await play(frame, answers);
        seen = await lms.record();
        assert.deepEqual({ raw: seen.raw, min: seen.min, max: seen.max, status: seen.status }, { raw, min: '0', max: '100', status });
        assert.deepEqual(setValues(seen.calls, 'cmi.core.score.max').map((c) => c.args[1]), ['100']);
        const failed = seen.calls.filter((c) => c.result !== 'true' && c.name !== 'LMSGetValue');
        assert.deepEqual(failed, [], 'the runtime accepted every call');
        assert.equal(names(seen.calls).at(-1), 'LMSCommit', 'the result is committed');
        assert.ok(!names(seen.calls).includes('LMSFinish'));

        await lms.leave(frame);
        seen = await lms.record();
        const finishes = seen.calls.filter((c) => c.name === 'LMSFinish');
        assert.equal(finishes.length, 1, 'LMSFinish once, when the page is left');
        assert.equal(finishes[0].result, 'true');
        assert.equal(seen.status, status, 'the status outlives the session');
        assert.deepEqual(lms.errors, []);
      } finally {
        await lms.context.close();
      }
    }
  });
}

test('score is the rounded share of right answers; passed from 50 on', async () => {
  const cases = [
    [[true, true, false, false], '50', 'passed'],
    [[true, false, false, false], '25', 'failed'],
    [[true, true, true, false], '75', 'passed'],
  ];
  for (const [answers, raw, status] of cases) {
    const lms = await openPlatform(browser, files);
    try {
      await play(await lms.launch('/sco/exercice.html'), answers);
      const seen = await lms.record();
      assert.deepEqual([seen.raw, seen.status], [raw, status], `answers ${answers}`);
    } finally {
      await lms.context.close();
    }
  }
});

test('session time: HHHH:MM:SS.SS, the time spent on the page, accepted by the runtime', async () => {
  const lms = await openPlatform(browser, files);
  try {
    const started = Date.now();
    const frame = await lms.launch('/sco/exercice.html');
    await frame.waitForTimeout(1300);
    await play(frame, [true, true, true, false]);
    const elapsed = (Date.now() - started) / 1000;
    let seen = await lms.record();
    const [sent] = setValues(seen.calls, 'cmi.core.session_time');
    assert.match(sent.args[1], timeSpan);
    assert.equal(sent.result, 'true');
    const [, h, m, s, cs] = sent.args[1].match(timeSpan).map(Number);
    const seconds = h * 3600 + m * 60 + s + cs / 100;
    assert.ok(seconds >= 1.3 && seconds <= elapsed, `${seconds} s recorded for ${elapsed} s`);
    assert.match(seen.sessionTime, /^0*0:00:0[1-9]/, 'the runtime keeps it');

    await lms.leave(frame);
    seen = await lms.record();
    const last = setValues(seen.calls, 'cmi.core.session_time').at(-1);
    const finish = seen.calls.findIndex((c) => c.name === 'LMSFinish');
    assert.ok(seen.calls.indexOf(seen.calls.find((c) => c === last)) < finish, 'the whole session is recorded before LMSFinish');
  } finally {
    await lms.context.close();
  }
});

test('answers without the end of the exercise leave the attempt incomplete, unscored', async () => {
  const lms = await openPlatform(browser, files);
  try {
    const frame = await lms.launch('/sco/exercice.html');
    await play(frame, [true, true, true, true], false);
    await lms.leave(frame);
    const seen = await lms.record();
    assert.equal(seen.status, 'incomplete');
    assert.equal(seen.raw, '');
    assert.deepEqual(setValues(seen.calls, 'cmi.core.score.raw'), []);
    assert.equal(seen.calls.filter((c) => c.name === 'LMSFinish').length, 1);
  } finally {
    await lms.context.close();
  }
});

test('a relaunch after a result keeps it until the student gives another', async () => {
  const preset = { core: { lesson_status: 'passed', score: { raw: '100', min: '0', max: '100' } } };
  const lms = await openPlatform(browser, files, { preset });
  try {
    const frame = await lms.launch('/sco/exercice.html');
    let seen = await lms.record();
    assert.deepEqual([seen.status, seen.raw], ['passed', '100']);
    assert.deepEqual(setValues(seen.calls, 'cmi.core.lesson_status'), []);
    await play(frame, [false, false, false, true]);
    seen = await lms.record();
    assert.deepEqual([seen.status, seen.raw], ['failed', '25']);
  } finally {
    await lms.context.close();
  }
});

test('without a runtime the page works as it does alone, without an error', async () => {
  for (const portal of [false, true]) {
    const lms = await openPlatform(browser, files, { portal });
    try {
      // Alone at the platform's address, or framed by a portal of another origin.
      const frame = portal ? await lms.launch('/sco/exercice.html') : lms.page.mainFrame();
      if (!portal) await lms.page.goto(`${LMS}/sco/exercice.html`);
      await play(frame, [true, false, true, true]);
      assert.equal(await frame.locator('#state').textContent(), '3 / 4 (terminé)');
      await lms.leave(frame);
      assert.deepEqual(lms.errors, [], portal ? 'in a portal' : 'alone');
    } finally {
      await lms.context.close();
    }
  }
});
