// Shared helpers for the page tests: build a page with quorvane-convert from a
// JSON record and open it in Debian's Chromium through playwright-core.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const convertBinary = process.env.QUORVANE_CONVERT ?? join(root, 'build', 'quorvane-convert');

export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// Writes the record as JSON, converts it, and returns the page's path.
export function buildPage(record, name = 'page') {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-page-'));
  const json = join(dir, `${name}.json`);
  const html = join(dir, `${name}.HTML`);
  writeFileSync(json, JSON.stringify(record));
  execFileSync(convertBinary, ['html', json, '-o', html], { stdio: 'pipe' });
  return html;
}

export function pageBytes(path) {
  return readFileSync(path);
}

// Opens a built page in a fresh browser page; collects script errors and alerts.
export async function openPage(browser, htmlPath) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  const alerts = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('dialog', async (d) => { alerts.push(d.message()); await d.accept(); });
  await page.goto(pathToFileURL(htmlPath).href);
  return { page, context, errors, alerts };
}
