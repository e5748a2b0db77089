// What every page test needs: pages built by quorvane-convert from a JSON
// record, Debian's Chromium (desktop, or a phone emulated with touch) through
// playwright-core, Debian's Firefox ESR through puppeteer-core over WebDriver
// BiDi, axe-core, the Nu HTML checker, and the phone-width checks.
//
// A page opened by openInChromium or openInFirefox comes as
//   { page, context, errors, alerts, close }
// where errors collects the uncaught script errors and alerts the messages of
// the dialogs (each one accepted at once).
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const convertBinary = process.env.QUORVANE_CONVERT ?? join(root, 'build', 'quorvane-convert');

// ---------------------------------------------------------------- pages

// A French text as the modern pages print it: a non-breaking space before
// : ; ! ? % and » and after «, where the text has a plain one.
export function french(text) {
  return text.replace(/ ([:;!?%»])/g, '\u00a0$1').replace(/« /g, '«\u00a0');
}

// Writes the record as JSON into a fresh folder, converts it and returns the
// page's path. `options` is the file's base name, or { name, style, allowScript }
// where style is "classic" (left out) or "modern" and allowScript writes a
// classic page even when the exercise's text holds script.
export function buildPage(record, options = {}) {
  const { name = 'page', style = 'classic', allowScript = false } = typeof options === 'string' ? { name: options } : options;
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-page-'));
  const json = join(dir, `${name}.json`);
  const html = join(dir, `${name}.HTML`);
  writeFileSync(json, JSON.stringify(record));
  const args = ['html', '--style', style];
  if (allowScript)
    args.push('--allow-script');
  args.push(json, '-o', html);
  execFileSync(convertBinary, args, { stdio: 'pipe' });
  return html;
}

// The page that the converter makes of an exercise file (a `.quorvane` file,
// an exercise file, a JSON record), as the teacher would: `output` beside it
// by default. Returns the page's path.
export function convertFile(input, { style = 'modern', output, extraArgs = [] } = {}) {
  const html = output ?? input.replace(/\.[^./]+$/, '.HTML');
  execFileSync(convertBinary, ['html', '--style', style, ...extraArgs, input, '-o', html], { stdio: 'pipe' });
  return html;
}

// A Quorvane exercise file of `exercise` ({type, title, instructions,
// options, and the type's content}) in a new folder; returns its path.
export function writeQuorvaneFile(exercise, name = 'exercice') {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-exercise-'));
  const file = join(dir, `${name}.quorvane`);
  writeFileSync(file, `${JSON.stringify({ format: 'quorvane-exercise', version: 1, ...exercise }, null, 2)}\n`);
  return file;
}

// A copy of a modern page, beside it, with its data block changed: the page's
// own contract is that its script reads the teacher's options (and each
// item's explanation) from <script type="application/json" id="exercise-data">,
// so a test sets them there. `options` is merged into the block's "options";
// `edit(data)` may change the rest (e.g. give an item its "explanation").
// Every "<" is written \u003c again, as the program writes it.
export function withPageData(htmlPath, { options = {}, edit, name = 'options' } = {}) {
  const html = readFileSync(htmlPath, 'utf8');
  const pattern = /(<script type="application\/json" id="exercise-data">)(.*?)(<\/script>)/s;
  const found = pattern.exec(html);
  assert.ok(found, 'the page has its data block');
  const data = JSON.parse(found[2]);
  data.options = { ...data.options, ...options };
  edit?.(data);
  const json = JSON.stringify(data).replace(/</g, '\\u003c');
  const changed = html.slice(0, found.index) + found[1] + json + found[3] + html.slice(found.index + found[0].length);
  const path = join(dirname(htmlPath), `${name}-${Math.random().toString(36).slice(2)}.html`);
  writeFileSync(path, changed);
  return path;
}

// The data block of a page file, parsed.
export function pageData(htmlPath) {
  const found = /<script type="application\/json" id="exercise-data">(.*?)<\/script>/s.exec(readFileSync(htmlPath, 'utf8'));
  return JSON.parse(found[1]);
}

export function pageBytes(path) {
  return readFileSync(path);
}

// ---------------------------------------------------------------- Chromium

export const chromiumFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run'];

export function launchChromium() {
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: chromiumFlags });
}

// A phone held upright: 390×844 CSS px, three device pixels each, touch.
// Tests on it tap (locator.tap(), page.touchscreen.tap()) and never click.
export const phone = Object.freeze({
  viewport: { width: 390, height: 844 },
  screen: { width: 390, height: 844 },
  isMobile: true,
  hasTouch: true,
  deviceScaleFactor: 3,
});

// Opens the page in a new context of the browser: a desktop window, or with
// { phone: true } the phone above; { width } narrows either (e.g. 320).
export async function openInChromium(browser, htmlPath, { phone: onPhone = false, width, contextOptions = {} } = {}) {
  const options = onPhone ? structuredClone(phone) : {};
  if (width !== undefined) {
    options.viewport = { width, height: options.viewport?.height ?? 720 };
    if (options.screen)
      options.screen.width = width;
  }
  const context = await browser.newContext({ ...options, ...contextOptions });
  const page = await context.newPage();
  const errors = [];
  const alerts = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('dialog', async (d) => { alerts.push(d.message()); await d.accept(); });
  await page.goto(pathToFileURL(htmlPath).href);
  return { page, context, errors, alerts, close: () => context.close() };
}

// ---------------------------------------------------------------- Firefox

// A page opened in a new context of `browser` (Chromium) with its timers faked
// from time 0, installed before the page loads, so that a chronometer can be
// run forward: { page, context, errors }.
export async function openWithFakeClock(browser, htmlPath) {
  const context = await browser.newContext();
  await context.clock.install({ time: 0 });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(pathToFileURL(htmlPath).href);
  return { page, context, errors };
}

export function launchFirefox() {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    protocol: 'webDriverBiDi',
    headless: true,
  });
}

// Opens the page in a new browsing context of Firefox, in a window of
// `width`×`height` CSS px.
export async function openInFirefox(browser, htmlPath, { width = 1280, height = 900 } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height });
  const errors = [];
  const alerts = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('dialog', async (d) => { alerts.push(d.message()); await d.accept(); });
  await page.goto(pathToFileURL(htmlPath).href);
  return { page, context, errors, alerts, close: () => context.close() };
}

// ---------------------------------------------------------------- checks

const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Runs axe-core in the page (a playwright or a puppeteer page) with all its
// rules but the experimental ones; returns the violations, each as
// { id, impact, help, nodes: [{ target, html, summary }] }.
export async function runAxe(page, options = {}) {
  await page.evaluate(`${axeSource}\n;void 0`);
  return page.evaluate(async (opts) => {
    const result = await window.axe.run(document, opts);
    return result.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      help: v.help,
      nodes: v.nodes.map((n) => ({ target: n.target.join(' '), html: n.html, summary: n.failureSummary })),
    }));
  }, options);
}

export const vnuJar = require.resolve('vnu-jar/build/dist/vnu.jar');

// Checks the files with the Nu HTML checker in one run (it is slow to start:
// give it every file of a test file at once). Resolves to an object mapping
// each file's path to its errors, each { message, line, extract }.
export function vnuCheck(files) {
  const paths = files.map((f) => resolve(f));
  return new Promise((resolvePromise, reject) => {
    execFile(process.env.JAVA ?? 'java', ['-jar', vnuJar, '--errors-only', '--format', 'json', ...paths],
      { maxBuffer: 64 * 1024 * 1024 }, (error, stdout, stderr) => {
        // The checker reports on stderr and exits with 1 when it found errors.
        let report;
        try {
          report = JSON.parse(stderr || stdout);
        } catch {
          reject(error ?? new Error(`the Nu checker gave no report: ${stderr}`));
          return;
        }
        const byFile = Object.fromEntries(paths.map((p) => [p, []]));
        for (const m of report.messages) {
          const file = m.url ? fileURLToPath(m.url.replace(/^file:(?!\/\/)/, 'file://')) : undefined;
          const entry = { message: m.message, line: m.lastLine, extract: m.extract };
          if (file in byFile)
            byFile[file].push(entry);
          else
            reject(new Error(`the Nu checker failed: ${m.type}: ${m.message}`));
        }
        resolvePromise(byFile);
      });
  });
}

// The elements that reach past the right or left edge of the viewport, as
// short descriptions; the document itself first when it scrolls sideways.
// Boxes of 1 px or less (text kept for screen readers only) are left out.
export function overflowingElements(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const wide = [];
    if (document.documentElement.scrollWidth > width)
      wide.push(`document: ${document.documentElement.scrollWidth}px for a viewport of ${width}px`);
    for (const el of document.querySelectorAll('body *')) {
      const r = el.getBoundingClientRect();
      if (r.width <= 1 || r.height <= 1)
        continue;
      if (r.left < -0.5 || r.right > width + 0.5) {
        const name = el.tagName.toLowerCase() + (el.id ? `#${el.id}` : '')
          + (el.className && typeof el.className === 'string' ? `.${el.className.trim().split(/\s+/).join('.')}` : '');
        wide.push(`${name}: ${Math.round(r.left)}..${Math.round(r.right)}px for a viewport of ${width}px`);
      }
    }
    return wide;
  });
}

// Fails, naming them, when elements reach past the viewport's edges.
export async function noHorizontalOverflow(page) {
  const wide = await overflowingElements(page);
  assert.deepEqual(wide, [], `elements wider than the viewport:\n${wide.join('\n')}`);
}

// The smallest font size of any text on the screen (text nodes and form
// controls that are drawn, at least 2×2 px), in CSS px as the reader sees
// them: the computed size times the page's zoom (a page without a viewport
// is drawn zoomed out on a phone). Resolves to { px, text, element }.
export function smallestFontPx(page) {
  return page.evaluate(() => {
    const scale = window.visualViewport ? window.visualViewport.scale : 1;
    let smallest = { px: Infinity, text: '', element: '' };
    const consider = (el, text) => {
      const style = getComputedStyle(el);
      if (style.visibility !== 'visible' || Number(style.opacity) === 0)
        return;
      const r = el.getBoundingClientRect();
      if (r.width <= 1 || r.height <= 1)
        return;
      const px = parseFloat(style.fontSize) * scale;
      if (px < smallest.px)
        smallest = { px, text: text.trim().slice(0, 40), element: el.tagName.toLowerCase() + (el.id ? `#${el.id}` : '') };
    };
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      if (!node.data.trim() || !parent || parent.closest('script, style, noscript, template'))
        continue;
      consider(parent, node.data);
    }
    for (const control of document.querySelectorAll('input:not([type=hidden]), button, select, textarea'))
      consider(control, control.value || control.textContent || control.getAttribute('aria-label') || '');
    return smallest;
  });
}
