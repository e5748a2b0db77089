// A package of the six exercise types, made by quorvane-convert scorm: a
// valid zip whose manifest lists every file, and whose pages, launched by a
// platform that hosts scorm-again, report all right as passed with 100 and,
// on a new attempt, all wrong as failed with 0. The same exercises as a
// lesson make one package in the lesson's order, each SCO reporting alike.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser } from './harness.mjs';
import { openPlatform, buildPackage } from './scorm_lms.mjs';

const blankRow = { segment: '', answer: '' };
const blankQuestion = { question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' };
const blankMarketRow = { sentenceStart: '', frenchTerm: '', sentenceEnd: '', exactAnswer: '' };

// Each exercise with the student's answers: right ones, then wrong ones.
const exercises = {
  puzzle: {
    record: {
      type: 'puzzle',
      rows: [
        { segment: 'ἐν ἀρχῇ', answer: 'ἦν ὁ λόγος' },
        { ...blankRow },
        { segment: 'καὶ ὁ λόγος "ἦν"', answer: 'πρὸς τὸν θεόν' },
        ...Array.from({ length: 7 }, () => ({ ...blankRow })),
      ],
      sourceText: 'ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν',
    },
    async play(frame, right) {
      for (const [n, answer] of [[1, 'ἦν ὁ λόγος'], [3, 'πρὸς τὸν θεόν']])
        await frame.getByRole('textbox', { name: `Réponse ${n}`, exact: true }).fill(right ? answer : 'faux');
      await frame.getByRole('button', { name: 'Correction', exact: true }).click();
    },
  },
  choix: {
    record: {
      type: 'choice',
      questions: [
        { question: 'Génitif de <i>logos</i> ?', exactAnswer: 'logou', choice1: 'logos', choice2: 'logou', choice3: 'logôi' },
        { ...blankQuestion },
        { question: 'Que veut dire ἀνήρ ?', exactAnswer: "l'homme", choice1: 'la femme', choice2: "l'enfant", choice3: "l'homme" },
        ...Array.from({ length: 7 }, () => ({ ...blankQuestion })),
      ],
    },
    async play(frame, right) {
      const picks = [[1, right ? 'logou' : 'logos'], [3, right ? "l'homme" : 'la femme']];
      for (const [i, [n, text]] of picks.entries()) {
        await frame.getByRole('group').nth(i).getByRole('radio', { name: text, exact: true }).check();
        await frame.getByRole('button', { name: `Valider la question ${n}`, exact: true }).click();
      }
    },
  },
  marche: {
    record: {
      type: 'market',
      rows: [
        { sentenceStart: 'Le chat', frenchTerm: 'dort', sentenceEnd: '.', exactAnswer: 'katheudei' },
        { sentenceStart: 'ὁ ποιητὴς', frenchTerm: 'chante', sentenceEnd: 'τοὺς θεούς.', exactAnswer: 'ᾄδει' },
        ...Array.from({ length: 8 }, () => ({ ...blankMarketRow })),
      ],
      words: ['logos', 'ἀγαθός'],
    },
    async play(frame, right) {
      for (const [n, answer] of [[1, 'katheudei'], [2, 'ᾄδει']]) {
        await frame.getByRole('textbox', { name: `Réponse ${n}`, exact: true }).click();
        await frame.getByRole('button', { name: right ? answer : 'logos', exact: true }).click();
        await frame.getByRole('button', { name: `Valider la ligne ${n}`, exact: true }).click();
      }
    },
  },
  sentier: {
    record: {
      type: 'path',
      cells: ['L', 'O', 'G', 'O', 'S', ...Array(95).fill('')],
      horizontal: 'A. parole',
      vertical: '',
    },
    async play(frame, right) {
      for (const [k, letter] of ['L', 'O', 'G', 'O', 'S'].entries()) {
        await frame.getByRole('textbox', { name: `Case A${k + 1}`, exact: true }).click();
        await frame.getByRole('button', { name: right ? letter : (letter === 'L' ? 'O' : 'L'), exact: true }).click();
      }
      await frame.getByRole('button', { name: 'Vérification', exact: true }).click();
    },
  },
  trous: {
    record: {
      type: 'gaps',
      text: ['ὁ λόγος, τοῦ ', { answers: ['λόγου'], hint: 'génitif' }, ' ; la ', { answers: ['parole'] }, '.'],
    },
    async play(frame, right) {
      await frame.getByRole('textbox', { name: 'Trou 1', exact: true }).pressSequentially(right ? 'lo/gou' : 'lo/gos');
      await frame.getByRole('textbox', { name: 'Trou 2', exact: true }).fill(right ? 'parole' : 'mot');
      await frame.getByRole('button', { name: 'Valider', exact: true }).click();
    },
  },
  formes: {
    record: {
      type: 'paradigm',
      tables: [{ title: 'λόγος', columns: ['singulier', 'pluriel'], rows: ['nominatif', 'génitif'],
        cells: [[{ forms: ['λόγος'], given: true }, { forms: ['λόγοι'] }], [{ forms: ['λόγου'] }, { forms: ['λόγων'] }]] }],
    },
    async play(frame, right) {
      await frame.getByRole('textbox', { name: 'λόγος — nominatif pluriel', exact: true }).pressSequentially(right ? 'lo/goi' : 'lo/gos');
      await frame.getByRole('textbox', { name: 'λόγος — génitif singulier', exact: true }).pressSequentially(right ? 'lo/gou' : 'lo/gos');
      await frame.getByRole('textbox', { name: 'λόγος — génitif pluriel', exact: true }).pressSequentially(right ? 'lo/gwn' : 'lo/gos');
      await frame.getByRole('button', { name: 'Valider', exact: true }).click();
    },
  },
};

let browser;
let packagePath;
let unpacked;
const files = {};

before(async () => {
  const records = Object.fromEntries(Object.entries(exercises).map(([name, { record }]) => [name, record]));
  ({ packagePath, unpacked } = buildPackage(records, ['--title', 'Révisions']));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// The manifest as a platform reads it, through the browser's XML parser.
async function readManifest(xml) {
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    return await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'application/xml');
      if (doc.getElementsByTagName('parsererror').length) return { error: doc.documentElement.textContent };
      const cp = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
      const adl = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
      const resources = new Map([...doc.getElementsByTagNameNS(cp, 'resource')].map((r) => [r.getAttribute('identifier'), r]));
      const organization = doc.getElementsByTagNameNS(cp, 'organization')[0];
      return {
        title: organization.getElementsByTagNameNS(cp, 'title')[0].textContent,
        items: [...organization.getElementsByTagNameNS(cp, 'item')].map((item) => {
          const resource = resources.get(item.getAttribute('identifierref'));
          return {
            title: item.getElementsByTagNameNS(cp, 'title')[0].textContent,
            href: resource.getAttribute('href'),
            scormType: resource.getAttributeNS(adl, 'scormtype'),
          };
        }),
        files: [...doc.getElementsByTagNameNS(cp, 'file')].map((f) => f.getAttribute('href')),
      };
    }, xml);
  } finally {
    await context.close();
  }
}

test('the package is a valid zip whose well-formed manifest lists every file, one SCO per exercise', async () => {
  const check = execFileSync('unzip', ['-t', packagePath], { encoding: 'utf8' });
  assert.match(check, /No errors detected/);
  execFileSync('xmllint', ['--noout', join(unpacked, 'imsmanifest.xml')]);
  const inArchive = execFileSync('unzip', ['-Z1', packagePath], { encoding: 'utf8' }).split('\n').filter(Boolean).sort();
  const manifest = await readManifest(readFileSync(join(unpacked, 'imsmanifest.xml'), 'utf8'));
  assert.equal(manifest.error, undefined);
  assert.equal(manifest.title, 'Révisions');
  assert.deepEqual(manifest.items.map((i) => i.title), Object.keys(exercises));
  assert.deepEqual(manifest.items.map((i) => i.scormType), Object.keys(exercises).map(() => 'sco'));
  assert.deepEqual([...manifest.files, 'imsmanifest.xml'].sort(), inArchive);
  for (const item of manifest.items) files[item.title] = item.href;
});

test('a lesson is one package: its exercises in its order under its title, each a SCO that reports passed with 100', async () => {
  const records = Object.fromEntries(Object.entries(exercises).map(([name, { record }]) => [name, record]));
  const order = Object.keys(exercises).reverse();
  const lesson = buildPackage(records, [], { lesson: { title: 'Séance 4 : les déclinaisons', order } });
  execFileSync('xmllint', ['--noout', join(lesson.unpacked, 'imsmanifest.xml')]);
  const manifest = await readManifest(readFileSync(join(lesson.unpacked, 'imsmanifest.xml'), 'utf8'));
  assert.equal(manifest.error, undefined);
  assert.equal(manifest.title, 'Séance 4 : les déclinaisons');
  assert.deepEqual(manifest.items.map((i) => i.title), order);
  assert.deepEqual(manifest.items.map((i) => i.scormType), order.map(() => 'sco'));
  for (const item of manifest.items) {
    const lms = await openPlatform(browser, { [`/sco/${item.href}`]: readFileSync(join(lesson.unpacked, item.href)) });
    try {
      const frame = await lms.launch(`/sco/${item.href}`);
      await exercises[item.title].play(frame, true);
      await lms.leave(frame);
      const seen = await lms.record();
      assert.deepEqual({ raw: seen.raw, status: seen.status }, { raw: '100', status: 'passed' }, item.title);
      assert.deepEqual(lms.errors, []);
    } finally {
      await lms.context.close();
    }
  }
});

for (const name of Object.keys(exercises)) {
  test(`${name}: all right passes with 100; a new attempt all wrong fails with 0; LMSFinish when left`, async () => {
    const href = files[name] ?? `${name}.html`;
    const page = readFileSync(join(unpacked, href));
    for (const [right, raw, status] of [[true, '100', 'passed'], [false, '0', 'failed']]) {
      const lms = await openPlatform(browser, { [`/sco/${href}`]: page });
      try {
        const frame = await lms.launch(`/sco/${href}`);
        assert.equal((await lms.record()).status, 'incomplete');
        await exercises[name].play(frame, right);
        const result = await frame.evaluate(() => window.quorvane);
        assert.equal(result.finished, true);
        let seen = await lms.record();
        assert.deepEqual({ raw: seen.raw, min: seen.min, max: seen.max, status: seen.status },
          { raw, min: '0', max: '100', status }, `${right ? 'all right' : 'all wrong'}: ${JSON.stringify(result)}`);
        assert.equal(Number(raw), Math.round((100 * result.right) / result.total));
        const sessionTime = seen.calls.filter((c) => c.name === 'LMSSetValue' && c.args[0] === 'cmi.core.session_time');
        assert.match(sessionTime[0]?.args[1] ?? '', /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
        assert.ok(seen.calls.every((c) => c.result === 'true' || c.name === 'LMSGetValue'), JSON.stringify(seen.calls));

        await lms.leave(frame);
        seen = await lms.record();
        assert.equal(seen.calls.filter((c) => c.name === 'LMSFinish' && c.result === 'true').length, 1);
        assert.equal(seen.status, status);
        assert.deepEqual(lms.errors, []);
      } finally {
        await lms.context.close();
      }
    }
  });
}
