// The lesson's page (quorvane-convert lesson): three exercises made by the
// teacher (a multiple choice, a text with gaps, a path) in one file, each
// type's style sheet and script held once, every exercise's page put back
// together as its own modern page shows it. Driven by role and accessible
// name in Chromium on a desktop and on a phone: the list and its states,
// the navigation, a reload that keeps the progress, "Bilan",
// "Recommencer la séance", a browser that refuses storage; axe-core and the
// Nu checker; in Firefox ESR and WebKitGTK, an exercise done and kept across
// a reload from file://.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import {
  convertBinary, launchChromium, openInChromium, launchFirefox, openInFirefox, runAxe, vnuCheck, noHorizontalOverflow,
  french,
} from './support/browsers.mjs';
import { launchWebKit } from './support/webkit.mjs';

const fixtures = resolve(dirname(fileURLToPath(import.meta.url)), 'lesson');
const exerciseFiles = ['choix.quorvane', 'trous.quorvane', 'sentier.quorvane'];

let dir;
let lessonPath;
let chromium;

// The lesson's data block, parsed.
const lessonData = (html) => JSON.parse(/<script type="application\/json" id="lesson-data">(.*?)<\/script>/s.exec(html)[1]);
// Each exercise's page as the lesson's script puts it together.
const framePages = (data) => data.exercises.map((exercise) =>
  exercise.pieces.map((piece) => (typeof piece === 'number' ? data.texts[piece] : piece)).join(''));

function convertLesson(lesson, name) {
  const file = join(dir, `${name}.quorvane-lesson`);
  writeFileSync(file, JSON.stringify({ format: 'quorvane-lesson', version: 1, ...lesson }));
  const page = join(dir, `${name}.html`);
  execFileSync(convertBinary, ['lesson', file, '-o', page], { stdio: 'pipe' });
  return page;
}

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'quorvane-lesson-'));
  for (const file of [...exerciseFiles, 'seance.quorvane-lesson'])
    copyFileSync(join(fixtures, file), join(dir, file));
  // Beside the lesson by default.
  execFileSync(convertBinary, ['lesson', join(dir, 'seance.quorvane-lesson')], { stdio: 'pipe' });
  lessonPath = join(dir, 'seance.html');
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
});

const button = (page, name) => page.getByRole('button', { name, exact: true });
const exercise = (page) => page.frameLocator('#frames iframe:not([hidden])');
const states = (page) => page.getByRole('list').getByRole('listitem').allInnerTexts();
const focusedId = (page) => page.evaluate(() => document.activeElement?.id);

// The multiple choice: the first question right, the second wrong.
async function answerChoice(page, act = 'click') {
  const frame = exercise(page);
  await frame.getByRole('radio', { name: 'λόγου', exact: true })[act === 'tap' ? 'tap' : 'check']();
  await frame.getByRole('button', { name: 'Valider la question 1', exact: true })[act]();
  await frame.getByRole('radio', { name: 'χώραν', exact: true })[act === 'tap' ? 'tap' : 'check']();
  await frame.getByRole('button', { name: 'Valider la question 2', exact: true })[act]();
}

async function answerGaps(page) {
  const frame = exercise(page);
  await frame.getByRole('textbox', { name: 'Trou 1', exact: true }).fill('τὸν');
  await frame.getByRole('textbox', { name: 'Trou 2', exact: true }).fill('τὴν');
  await frame.getByRole('button', { name: 'Valider', exact: true }).click();
}

test('one file: each exercise is its modern page, each shared style sheet and script held once', () => {
  // The choice twice: its script and style once all the same.
  const twice = convertLesson({ title: 'Deux fois', exercises: ['choix.quorvane', ...exerciseFiles] }, 'deux-fois');
  const html = readFileSync(twice, 'utf8');
  const data = lessonData(html);
  const pages = exerciseFiles.map((file) => {
    const out = join(dir, `${file}.HTML`);
    execFileSync(convertBinary, ['html', '--style', 'modern', join(dir, file), '-o', out], { stdio: 'pipe' });
    return readFileSync(out, 'utf8');
  });
  // Put together, each frame's page is the exercise's own page, byte for byte.
  assert.deepEqual(framePages(data), [pages[0], ...pages]);
  // The start and the end of each page's style sheet and script (the shared
  // part, the type's part) are in the file once, as the data block writes them.
  const inBlock = (text) => JSON.stringify(text).slice(1, -1).replace(/</g, '\\u003c');
  const occurrences = (text) => html.split(inBlock(text)).length - 1;
  for (const page of pages) {
    const style = /<style>(.*?)<\/style>/s.exec(page)[1];
    const script = /<\/script>\n<script>\n(.*)\n<\/script>\n<\/body>/s.exec(page)[1];
    for (const part of [style.slice(0, 300), style.slice(-300), script.slice(0, 300), script.slice(-300)])
      assert.equal(occurrences(part), 1, part.slice(0, 60));
  }
  // Nothing is fetched: no address to load anything from.
  assert.doesNotMatch(html, /<(link|img|iframe)\b[^>]*\b(src|href)=|<script\b[^>]*\bsrc=/);
});

test('a student goes through the lesson: states in the list, navigation, a reload keeps the progress, "Bilan"', async () => {
  const { page, errors, close } = await openInChromium(chromium, lessonPath);
  try {
    assert.equal(await page.getByRole('heading', { level: 1 }).innerText(), 'La deuxième déclinaison');
    assert.ok(await page.getByText(french("Trois exercices : faites-les dans l'ordre !"), { exact: true }).isVisible());
    assert.deepEqual(await states(page), ['Le génitif — à faire', 'Les articles — à faire', 'Mots croisés — à faire']);
    await page.getByRole('textbox', { name: 'Votre nom (facultatif)' }).fill('Hélène');

    await button(page, 'Commencer').click();
    const heading = page.getByRole('heading', { level: 2 });
    assert.equal(await heading.innerText(), 'Exercice 1 sur 3\u00a0: Le génitif');
    assert.equal(await focusedId(page), 'exercise-heading');
    assert.equal(await button(page, 'Précédent').isDisabled(), true);
    await answerChoice(page);
    assert.match(await exercise(page).locator('#summary').innerText(), /^1 sur 2 — /);

    // Forward and back: the exercise keeps its answers while the lesson is open.
    await button(page, 'Suivant').click();
    assert.equal(await heading.innerText(), 'Exercice 2 sur 3\u00a0: Les articles');
    assert.equal(await focusedId(page), 'exercise-heading');
    await button(page, 'Précédent').click();
    assert.equal(await exercise(page).getByRole('radio', { name: 'λόγου', exact: true }).isChecked(), true);
    await button(page, 'Séance').click();
    assert.equal(await focusedId(page), 'home-heading');
    assert.deepEqual(await states(page), ['Le génitif — 1 sur 2', 'Les articles — à faire', 'Mots croisés — à faire']);

    // Reopened: the name and the result are still there.
    await page.reload();
    assert.equal(await page.getByRole('textbox', { name: 'Votre nom (facultatif)' }).inputValue(), 'Hélène');
    assert.deepEqual(await states(page), ['Le génitif — 1 sur 2', 'Les articles — à faire', 'Mots croisés — à faire']);
    await button(page, 'Continuer').click();
    assert.equal(await heading.innerText(), 'Exercice 2 sur 3\u00a0: Les articles');
    await answerGaps(page);
    // A reload comes back to the exercise the student was on.
    await page.reload();
    assert.equal(await page.getByRole('heading', { level: 2 }).innerText(), 'Exercice 2 sur 3\u00a0: Les articles');
    await button(page, 'Suivant').click();
    assert.equal(await heading.innerText(), 'Exercice 3 sur 3\u00a0: Mots croisés');
    assert.equal(await exercise(page).getByRole('heading', { level: 1 }).innerText(), 'Mots croisés');

    // After the last exercise, the summary.
    await button(page, 'Suivant').click();
    assert.equal(await focusedId(page), 'summary-heading');
    const summary = page.locator('#summary-text');
    const today = await page.evaluate(() => new Date().toLocaleDateString('fr-FR', { day: 'numeric', month: 'long', year: 'numeric' }));
    assert.ok(await summary.getByText('Nom\u00a0: Hélène', { exact: true }).isVisible());
    assert.ok(await summary.getByText(`Date\u00a0: ${today}`, { exact: true }).isVisible());
    const rows = await page.getByRole('table', { name: 'Score de chaque exercice' }).getByRole('row').allInnerTexts();
    assert.deepEqual(rows.map((row) => row.replace(/\s+/g, ' ').trim()), [
      'Exercice Score', '1. Le génitif 1 sur 2', '2. Les articles 2 sur 2', '3. Mots croisés à faire', 'Total 3 sur 4']);
    assert.ok(await summary.getByText('2 exercices faits sur 3.', { exact: true }).isVisible());
    // "Copier": the summary as text, to paste anywhere.
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await button(page, 'Copier').click();
    await page.getByRole('status').filter({ hasText: 'Bilan' }).waitFor(); // the clipboard answers later
    assert.equal(await page.getByRole('status').innerText(), 'Bilan copié\u00a0: collez-le où vous voulez.');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), [
      'Bilan\u00a0: La deuxième déclinaison', 'Nom\u00a0: Hélène', `Date\u00a0: ${today}`, '1. Le génitif\u00a0: 1 sur 2',
      '2. Les articles\u00a0: 2 sur 2', '3. Mots croisés\u00a0: à faire', 'Total\u00a0: 3 sur 4 (2 exercices faits sur 3)'].join('\n'));
    assert.deepEqual(errors, []);
  } finally {
    await close();
  }
});

test('"Recommencer la séance" clears the progress, a reload too', async () => {
  const { page, errors, close } = await openInChromium(chromium, lessonPath);
  try {
    await page.getByRole('textbox', { name: 'Votre nom (facultatif)' }).fill('Hélène');
    await button(page, 'Commencer').click();
    await answerChoice(page);
    await button(page, 'Séance').click();
    assert.equal((await states(page))[0], 'Le génitif — 1 sur 2');
    await button(page, 'Recommencer la séance').click();
    const cleared = ['Le génitif — à faire', 'Les articles — à faire', 'Mots croisés — à faire'];
    assert.deepEqual(await states(page), cleared);
    assert.equal(await page.getByRole('textbox', { name: 'Votre nom (facultatif)' }).inputValue(), '');
    assert.equal(await page.getByRole('status').innerText(), 'La séance recommence\u00a0: tous les résultats sont effacés.');
    await page.reload();
    assert.deepEqual(await states(page), cleared);
    // Started anew, the exercise is a new one too.
    await button(page, 'Commencer').click();
    assert.equal(await exercise(page).getByRole('radio', { name: 'λόγου', exact: true }).isChecked(), false);
    assert.deepEqual(errors, []);
  } finally {
    await close();
  }
});

test('where the browser refuses storage the lesson still works, without memory', async () => {
  const { page, errors, close } = await openInChromium(chromium, lessonPath, {
    contextOptions: {},
  });
  try {
    await page.context().addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('refusé', 'SecurityError');
        },
      });
    });
    await page.reload();
    assert.match(await page.getByRole('status').innerText(), /^Ce navigateur ne garde rien de cette page/);
    await button(page, 'Commencer').click();
    await answerChoice(page);
    await button(page, 'Séance').click();
    assert.equal((await states(page))[0], 'Le génitif — 1 sur 2');
    await page.reload();
    assert.equal((await states(page))[0], 'Le génitif — à faire');
    assert.deepEqual(errors, []);
  } finally {
    await close();
  }
});

test('on a phone (390 px), by taps: nothing wider than the screen, an exercise done', async () => {
  const { page, errors, close } = await openInChromium(chromium, lessonPath, { phone: true });
  try {
    await noHorizontalOverflow(page);
    await button(page, 'Commencer').tap();
    assert.equal(await focusedId(page), 'exercise-heading');
    await noHorizontalOverflow(page);
    await answerChoice(page, 'tap');
    await button(page, 'Suivant').tap();
    await noHorizontalOverflow(page);
    await button(page, 'Séance').tap();
    assert.equal((await states(page))[0], 'Le génitif — 1 sur 2');
    await button(page, 'Bilan').tap();
    await noHorizontalOverflow(page);
    assert.deepEqual(errors, []);
  } finally {
    await close();
  }
});

test('axe-core finds nothing on the lesson, its exercise and its summary; the Nu checker finds nothing', async () => {
  const { page, close } = await openInChromium(chromium, lessonPath);
  // The lesson's document, then each exercise's in its frame (axe-core run
  // inside it: a frame of a file:// page does not answer the outer one).
  const axeSource = readFileSync(join(dirname(fileURLToPath(import.meta.resolve('axe-core'))), 'axe.min.js'), 'utf8');
  const axe = async () => {
    const found = await runAxe(page, { iframes: false });
    for (const frame of page.frames().slice(1)) {
      await frame.evaluate(`${axeSource}\n;void 0`);
      found.push(...await frame.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => ({ id: v.id, nodes: v.nodes.map((n) => n.target.join(' ')) }))));
    }
    return found;
  };
  try {
    assert.deepEqual(await axe(), []);
    await button(page, 'Commencer').click();
    assert.equal(page.frames().length, 2);
    assert.deepEqual(await axe(), []);
    await button(page, 'Séance').click();
    await button(page, 'Bilan').click();
    assert.deepEqual(await axe(), []);
  } finally {
    await close();
  }
  const report = await vnuCheck([lessonPath]);
  assert.deepEqual(Object.values(report).flat(), []);
});

describe('Firefox ESR', () => {
  let browser;
  before(async () => { browser = await launchFirefox(); });
  after(async () => { await browser?.close(); });

  test('from file://, an exercise done in its frame, its state kept across a reload', async () => {
    const { page, errors, close } = await openInFirefox(browser, lessonPath, { width: 390, height: 844 });
    try {
      const stateTexts = () => page.$$eval('.exercises li', (items) => items.map((item) => item.innerText));
      // In the exercise's frame, of the lesson's origin.
      const inFrame = (selector) => page.waitForFunction((s) =>
        document.querySelector('#frames iframe:not([hidden])')?.contentDocument?.querySelector(s), {}, selector);
      const clickInFrame = async (selector) => {
        await inFrame(selector);
        await page.evaluate((s) => document.querySelector('#frames iframe:not([hidden])').contentDocument.querySelector(s).click(),
          selector);
      };
      await page.type('#student-name', 'Hélène');
      await page.click('#open-first');
      assert.equal(await page.$eval('#exercise-heading', (h) => h.textContent), 'Exercice 1 sur 3\u00a0: Le génitif');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'exercise-heading');
      await clickInFrame('#question-1 input[value="1"]');
      await clickInFrame('#validate-1');
      await clickInFrame('#question-2 input[value="2"]');
      await clickInFrame('#validate-2');
      await page.click('#back');
      assert.deepEqual(await stateTexts(), ['Le génitif — 1 sur 2', 'Les articles — à faire', 'Mots croisés — à faire']);
      await page.reload();
      assert.deepEqual(await stateTexts(), ['Le génitif — 1 sur 2', 'Les articles — à faire', 'Mots croisés — à faire']);
      assert.equal(await page.$eval('#student-name', (field) => field.value), 'Hélène');
      await page.click('#open-summary');
      assert.match(await page.$eval('#summary-text', (s) => s.innerText), /Nom\u00a0: Hélène[\s\S]*Total\s+1 sur 2/);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe('WebKitGTK', () => {
  let webkit;
  before(async () => {
    webkit = await launchWebKit();
    assert.ok(!webkit.unavailable, webkit.unavailable);
  });
  after(async () => { await webkit?.close?.(); });

  test('from file://, an exercise done in its frame, its state kept across a reload', async () => {
    const page = await webkit.open(lessonPath);
    try {
      const press = async (name) => page.click(await page.byRole('button', name));
      const stateTexts = () => page.execute('return [...document.querySelectorAll(".exercises li")].map((item) => item.textContent)');
      // In the exercise's frame, of the lesson's origin, once it is loaded.
      const clickInFrame = (selector) => page.execute(`return new Promise((resolve) => {
        const tryNow = () => {
          const target = document.querySelector("#frames iframe:not([hidden])")?.contentDocument?.querySelector(arguments[0]);
          if (target) { target.click(); resolve(true); } else { setTimeout(tryNow, 50); }
        };
        tryNow();
      })`, selector);
      await press('Commencer');
      assert.equal(await page.execute('return document.activeElement.id'), 'exercise-heading');
      await clickInFrame('#question-1 input[value="1"]');
      await clickInFrame('#validate-1');
      await clickInFrame('#question-2 input[value="2"]');
      await clickInFrame('#validate-2');
      // "Séance" of the exercise (the summary, hidden, has one too).
      await page.click((await page.all('#back'))[0]);
      const done = ['Le génitif — 1 sur 2', 'Les articles — à faire', 'Mots croisés — à faire'];
      assert.deepEqual(await stateTexts(), done);
      await page.goto(pathToFileURL(lessonPath).href);
      assert.deepEqual(await stateTexts(), done);
    } finally {
      await webkit.closePage(page);
    }
  });
});
