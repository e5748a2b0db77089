// Pages made by the command line from the Quorvane exercise files of
// tests/exercises/ (one per type, each with a title, instructions, options
// and explanations), as a teacher makes them: valid HTML (the Nu checker),
// accessible (axe-core), and in Chromium and Firefox ESR the teacher's title
// and instructions on top, the buttons of the options, explanations once the
// solution is shown, and the answer key that "Voir la solution" gives.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  convertFile, pageData, launchChromium, openInChromium, launchFirefox, openInFirefox, runAxe, vnuCheck,
  french,
} from './support/browsers.mjs';

const exercises = join(dirname(fileURLToPath(import.meta.url)), '..', 'exercises');
const out = mkdtempSync(join(tmpdir(), 'quorvane-exercise-pages-'));

// Each fixture: its title and instructions (the start of them), the options'
// buttons, and what the page shows once "Voir la solution" is pressed (its
// explanations and a right answer).
const fixtures = [
  {
    type: 'puzzle',
    title: 'Le prologue de Jean',
    instructions: 'Placez chaque morceau du texte grec en face de sa traduction.',
    buttons: ['Recommencer', 'Voir la solution'],
    explanations: ['Datif de temps : ἐν + datif.', 'πρός + accusatif.'],
    bold: 'ἐν',
  },
  {
    type: 'choice',
    title: 'Le génitif',
    instructions: 'Choisissez la bonne forme, puis appuyez sur « Valider ».',
    buttons: ['Recommencer', 'Voir la solution'],
    explanations: ['Deuxième déclinaison : -ου.', 'Troisième déclinaison, thème en -ι/-ε.'],
    bold: '-ου',
  },
  {
    type: 'market',
    title: 'Au marché des mots',
    instructions: 'Achetez le mot grec qui convient à chaque phrase.',
    buttons: ['Recommencer', 'Voir la solution'],
    explanations: ['Le mot a donné hippodrome.', 'Comme dans héliotrope.'],
    bold: 'héliotrope',
  },
  {
    type: 'path',
    title: 'Mots croisés grecs',
    instructions: 'Remplissez la grille avec les mots grecs, en capitales.',
    buttons: ['Recommencer', 'Voir la solution'],
    explanations: [],
  },
];
for (const f of fixtures)
  f.page = convertFile(join(exercises, `${f.type}.quorvane`), { output: join(out, `${f.type}.HTML`) });

const texts = (locator) => locator.evaluateAll((all) => all.map((e) => e.textContent.replace(/[^\S\u00a0]+/g, ' ').trim()));

describe('pages made from Quorvane exercise files', () => {
  test('the Nu checker finds no error in any of them', async () => {
    const report = await vnuCheck(fixtures.map((f) => f.page));
    for (const [file, errors] of Object.entries(report))
      assert.deepEqual(errors, [], file);
  });

  test('the students\' page holds the teacher\'s options, never the answer key\'s member', () => {
    for (const f of fixtures) {
      const data = pageData(f.page);
      assert.equal(data.answerKey, undefined, f.type);
      assert.equal(data.options.retry, true, f.type);
      assert.equal(data.options.solution, true, f.type);
    }
    assert.equal(pageData(fixtures[1].page).options.passMark, 70);
    assert.equal(pageData(fixtures[0].page).options.comparison, 'ignoring-accents');
  });

  describe('in Chromium', () => {
    let browser;
    before(async () => { browser = await launchChromium(); });
    after(async () => { await browser?.close(); });

    for (const f of fixtures) {
      test(`${f.type}: title, instructions, buttons, explanations after the solution, axe-core clean`, async () => {
        const { page, errors, alerts, close } = await openInChromium(browser, f.page);
        try {
          assert.equal(await page.title(), f.title);
          assert.equal(await page.getByRole('heading', { level: 1 }).innerText(), f.title);
          assert.equal((await page.locator('.instructions').innerText()).split('\n')[0], french(f.instructions));
          for (const name of f.buttons)
            assert.ok(await page.getByRole('button', { name, exact: true }).isVisible(), name);
          assert.deepEqual(await texts(page.locator('.explanation')), f.explanations.map(() => ''),
            'no explanation before the result');
          assert.deepEqual(await runAxe(page), [], 'axe-core before any answer');
          await page.getByRole('button', { name: 'Voir la solution', exact: true }).click();
          assert.ok(await page.getByText('Corrigé', { exact: true }).isVisible());
          const shown = await texts(page.locator('.explanation'));
          assert.deepEqual(shown.filter((t) => t !== '').sort(), f.explanations.map(french).sort());
          if (f.bold)
            assert.ok(await page.locator('.explanation b, .explanation i').getByText(f.bold).count() > 0);
          assert.deepEqual(await runAxe(page), [], 'axe-core after the solution');
          assert.deepEqual(errors, []);
          assert.deepEqual(alerts, []);
        } finally {
          await close();
        }
      });
    }
  });

  describe('in Firefox ESR', () => {
    let browser;
    before(async () => { browser = await launchFirefox(); });
    after(async () => { await browser?.close(); });

    for (const f of fixtures) {
      test(`${f.type}: title, instructions, and the solution with its explanations`, async () => {
        const { page, errors, alerts, close } = await openInFirefox(browser, f.page);
        try {
          assert.equal(await page.title(), f.title);
          assert.equal(await page.$eval('h1', (h) => h.textContent), f.title);
          assert.ok((await page.$eval('.instructions', (p) => p.textContent)).startsWith(french(f.instructions)));
          await page.locator('::-p-aria([name="Voir la solution"][role="button"])').click();
          assert.equal(await page.$eval('.answer-key', (p) => p.hidden), false);
          const shown = await page.$$eval('.explanation', (all) => all.map((e) => e.textContent.replace(/[^\S\u00a0]+/g, ' ').trim()));
          assert.deepEqual(shown.filter((t) => t !== '').sort(), f.explanations.map(french).sort());
          assert.deepEqual(errors, []);
          assert.deepEqual(alerts, []);
        } finally {
          await close();
        }
      });
    }
  });
});
