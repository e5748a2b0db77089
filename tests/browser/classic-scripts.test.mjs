// The classic pages show the teacher's text as markup. Each case of
// tests/script_cases.json (which the C++ check is tested against) is put into
// a classic page by quorvane-convert, which refuses the page when the check
// finds a script and writes it with --allow-script; the page is then opened in
// Chromium and Firefox ESR to see whether the text really runs: at once, after
// the button the case names, or as a javascript:/vbscript: address that a
// student would follow. What runs must be what the check finds, and what the
// check lets through must not run.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { convertBinary, launchChromium, launchFirefox } from './support/browsers.mjs';

const cases = JSON.parse(readFileSync(resolve(dirname(fileURLToPath(import.meta.url)), '..', 'script_cases.json'), 'utf8'));

const emptyQuestion = { question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' };

// Every case as a record: a text goes into the first question of a multiple choice.
const pages = [
  ...cases.texts.map((c) => ({
    name: c.name,
    record: { type: 'choice', questions: [{ ...emptyQuestion, question: c.text }, ...Array(9).fill(emptyQuestion)] },
    refused: c.found.length > 0,
    active: c.active,
  })),
  ...cases.records.map((c) => ({ name: c.name, record: c.record, click: c.click, refused: c.scripts.length > 0, active: c.active })),
];

// What the page does before it loads: ran() notes that a payload ran, and so
// does the message 'ran' from a frame of another origin (a data: page).
function watch() {
  window.__ran = false;
  window.ran = () => { window.__ran = true; };
  window.addEventListener('message', (e) => { if (e.data === 'ran') window.__ran = true; });
}

// The schemes of every address of the page, as the browser reads them.
function addressSchemes() {
  const schemes = [];
  for (const element of document.querySelectorAll('*')) {
    for (const a of element.attributes) {
      if (!/^(href|src|action|formaction|data|xlink:href)$/i.test(a.name))
        continue;
      try {
        schemes.push(new URL(a.value, document.baseURI).protocol);
      } catch {
        // not an address
      }
    }
  }
  return schemes;
}

const settle = () => new Promise((r) => { setTimeout(r, 100); });

// Whether the page ran a payload, or offers a script address to follow.
async function activity(page, click) {
  await page.evaluate(settle);
  if (click) {
    await page.click(`input[value="${click}"]`);
    await page.evaluate(settle);
  }
  const ran = await page.evaluate(() => window.__ran);
  const schemes = await page.evaluate(addressSchemes);
  return ran || schemes.includes('javascript:') || schemes.includes('vbscript:');
}

let dir;
before(() => {
  dir = mkdtempSync(join(tmpdir(), 'quorvane-scripts-'));
});

// quorvane-convert refuses the page exactly when the check finds a script, and
// writes it with --allow-script.
describe('quorvane-convert html, classic pages', () => {
  pages.forEach((p, n) => {
    test(p.name, () => {
      const json = join(dir, `${n}.json`);
      const html = join(dir, `${n}.HTML`);
      writeFileSync(json, JSON.stringify(p.record));
      const refused = spawnSync(convertBinary, ['html', '--style', 'classic', json, '-o', html], { encoding: 'utf8' });
      assert.equal(refused.status, p.refused ? 1 : 0, refused.stderr);
      assert.equal(existsSync(html), !p.refused);
      assert.equal(refused.stderr.includes('la page classique exécuterait du script'), p.refused, refused.stderr);
      const allowed = spawnSync(convertBinary, ['html', '--style', 'classic', '--allow-script', json, '-o', html], { encoding: 'utf8' });
      assert.equal(allowed.status, 0, allowed.stderr);
      p.path = html;
    });
  });
});

describe('classic pages in Chromium', () => {
  let browser;
  before(async () => { browser = await launchChromium(); });
  after(async () => { await browser?.close(); });
  for (const p of pages) {
    test(p.name, async () => {
      const context = await browser.newContext();
      await context.addInitScript(watch);
      const page = await context.newPage();
      page.on('dialog', (d) => d.accept());
      await page.goto(pathToFileURL(p.path).href);
      assert.equal(await activity(page, p.click), p.active);
      await context.close();
    });
  }
});

describe('classic pages in Firefox ESR', () => {
  let browser;
  before(async () => { browser = await launchFirefox(); });
  after(async () => { await browser?.close(); });
  for (const p of pages) {
    test(p.name, async () => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('dialog', (d) => d.accept());
      await page.evaluateOnNewDocument(watch);
      await page.goto(pathToFileURL(p.path).href);
      assert.equal(await activity(page, p.click), p.active);
      await context.close();
    });
  }
});
