// The table of forms, from the example that ships with the program (λόγος,
// δῶρον and λύω, 6 cells of each table drawn at each attempt): the draw with a
// fixed Math.random, the fields named by table, row and column and typed in
// Beta Code with the keyboard alone (Tab and the arrows), a phone by taps on
// the keypad with the tables scrolling inside themselves, Firefox ESR, the
// solution and the printed sheets; axe-core and the Nu checker.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import {
  convertFile, writeQuorvaneFile, launchChromium, openInChromium, launchFirefox, openInFirefox,
  withPageData, runAxe, vnuCheck, french,
} from './support/browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { format: _format, version: _version, ...example } =
  JSON.parse(readFileSync(join(root, 'data/examples/paradigmes.quorvane'), 'utf8'));

// Every cell by its field's name: its forms, whether it may be drawn.
const cells = new Map();
for (const table of example.tables) {
  table.cells.forEach((row, r) => row.forEach((cell, c) => {
    cells.set(`${table.title} — ${table.rows[r]} ${table.columns[c]}`,
      { table: table.title, forms: cell.forms ?? [], drawable: !cell.given && (cell.forms ?? []).length > 0 });
  }));
}
const drawable = (title) => [...cells].filter(([, cell]) => cell.table === title && cell.drawable).map(([name]) => name);

// A form in Beta Code, as a student types it: lo/gou for λόγου.
const betaLetters = Object.fromEntries([...'αβγδεζηθικλμνξοπρστυφχψω'].map((g, i) => [g, 'abgdezhqiklmncoprstufxyw'[i]]));
const betaMarks = { '\u0313': ')', '\u0314': '(', '\u0301': '/', '\u0300': '\\', '\u0342': '=', '\u0345': '|', '\u0308': '+' };
const beta = (form) => [...form.normalize('NFD')].map((ch) => betaLetters[ch] ?? betaMarks[ch] ?? (ch === 'ς' ? 's' : ch)).join('');

// Math.random as a fixed sequence (a linear congruential generator), set
// before the page's scripts.
const fixedRandom = (seed) => {
  let state = seed;
  Math.random = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
};

let pagePath;
let worksheetPath;
let keyPath;
let chromium;

before(async () => {
  const file = writeQuorvaneFile(example, 'paradigmes');
  pagePath = convertFile(file);
  // The sheets that "--pdf" prints, as their data blocks say.
  worksheetPath = withPageData(pagePath, { name: 'fiche', edit: (data) => { data.printed = true; } });
  keyPath = withPageData(pagePath, { name: 'corrige', edit: (data) => { data.printed = true; data.answerKey = true; } });
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
});

// The names of the fields of this attempt, once the page has built every row
// (the first rows come at once, the others in the tasks that follow): as many
// as the draw takes from the data block.
async function fieldNames(page) {
  await page.waitForFunction(() => {
    const data = JSON.parse(document.getElementById('exercise-data').textContent);
    const drawn = data.drawnCells ?? 0;
    const expected = data.tables.reduce((sum, table) => {
      const candidates = table.cells.flat().filter((cell) => !cell.given
        && (drawn === 0 || (cell.forms ?? []).some((form) => form.trim() !== ''))).length;
      return sum + (drawn > 0 ? Math.min(drawn, candidates) : candidates);
    }, 0);
    return document.querySelectorAll('input.paradigm-input').length === expected;
  });
  return page.evaluate(() => [...document.querySelectorAll('input.paradigm-input')].map((i) => i.getAttribute('aria-label')));
}
const summary = (page) => page.evaluate(() => document.getElementById('summary').textContent);
const key = (page, name) => page.getByRole('group', { name: 'Clavier grec' }).getByRole('button', { name, exact: true });

test('the draw: each attempt 6 distinct cells of each table that hold a form and are to find; every such cell drawn over attempts', async () => {
  const fixed = await chromium.newContext();
  await fixed.addInitScript(fixedRandom, 20261214);
  const drawn = await fixed.newPage();
  const pageErrors = [];
  drawn.on('pageerror', (e) => pageErrors.push(String(e)));
  await drawn.goto(pathToFileURL(pagePath).href);
  const seen = new Set();
  const draws = new Set();
  for (let attempt = 0; attempt < 40; attempt++) {
    const names = await fieldNames(drawn);
    assert.equal(new Set(names).size, names.length, 'distinct cells');
    for (const table of example.tables) {
      const mine = names.filter((name) => cells.get(name)?.table === table.title);
      assert.equal(mine.length, Math.min(6, drawable(table.title).length), `${table.title}: ${mine}`);
      for (const name of mine)
        assert.ok(cells.get(name).drawable, `${name} may be drawn`);
    }
    names.forEach((name) => seen.add(name));
    draws.add(names.join('|'));
    // Shown cells hold their first form.
    const shown = await drawn.evaluate(() => [...document.querySelectorAll('td.shown')].map((td) => td.textContent));
    assert.equal(shown.length, [...cells.values()].filter((cell) => cell.forms.length).length - names.length);
    await drawn.getByRole('button', { name: 'Recommencer', exact: true }).click();
  }
  assert.deepEqual([...cells].filter(([name, cell]) => cell.drawable && !seen.has(name)).map(([name]) => name), []);
  assert.ok(draws.size > 30, 'attempts give new draws');
  assert.deepEqual(pageErrors, []);
  await fixed.close();
});

test('with the keyboard alone: Tab and the arrows from cell to cell, lo/gou typed gives λόγου, "presque : l\'accent", 17 sur 18', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  const active = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent);
  for (let i = 0; i < 40 && !(await page.evaluate(() => document.activeElement?.classList.contains('paradigm-input'))); i++)
    await page.keyboard.press('Tab');
  const names = await fieldNames(page);
  assert.equal(await active(), names[0]);
  // Tab goes to the next field; Shift+Tab back.
  await page.keyboard.press('Tab');
  assert.equal(await active(), names[1]);
  await page.keyboard.press('Shift+Tab');
  assert.equal(await active(), names[0]);
  // The arrows: right from the end of the text to the next field of the
  // table, left from its start back; down to the next field of the column.
  await page.keyboard.press('ArrowRight');
  assert.equal(await active(), names[1]);
  await page.keyboard.press('ArrowLeft');
  assert.equal(await active(), names[0]);
  const column = await page.evaluate(() => {
    const inputs = [...document.querySelectorAll('#paradigm-1 input.paradigm-input')];
    const cellIndex = (input) => input.closest('td').cellIndex;
    const below = inputs.slice(1).find((input) => cellIndex(input) === cellIndex(inputs[0]));
    return below?.getAttribute('aria-label') ?? null;
  });
  await page.keyboard.press('ArrowDown');
  assert.equal(await active(), column ?? names[0]);
  if (column) {
    await page.keyboard.press('ArrowUp');
    assert.equal(await active(), names[0]);
  }
  // Every field typed in Beta Code, the last one without its accent.
  for (const [n, name] of names.entries()) {
    const field = page.getByRole('textbox', { name, exact: true });
    assert.equal(await field.getAttribute('lang'), 'grc');
    await field.focus();
    const form = cells.get(name).forms[0];
    await page.keyboard.type(beta(n === names.length - 1 ? form.normalize('NFD').replace(/[\u0301\u0342]/g, '') : form));
    if (n === 0)
      assert.equal(await field.inputValue(), form);
  }
  await page.getByRole('button', { name: 'Valider', exact: true }).focus();
  await page.keyboard.press('Enter');
  assert.equal(names.length, 18);
  assert.equal(await summary(page), french('17 sur 18 — 94 % — réussi'));
  const marks = await page.evaluate(() => [...document.querySelectorAll('td .mark')].map((m) => m.textContent));
  assert.equal(marks.filter((m) => m === 'juste').length, 17);
  assert.equal(marks.at(-1), 'presque\u00a0: l\'accent');
  assert.equal(await page.getByRole('textbox', { name: names.at(-1), exact: true }).getAttribute('aria-invalid'), 'true');
  // The explanations of the three tables.
  assert.match(await page.locator('#paradigm-1 .explanation').textContent(), /génitif singulier en -ου/);
  assert.deepEqual(await runAxe(page), []);
  assert.deepEqual(errors, []);
  await close();
});

test('on a phone, by taps on the keypad: λόγου; a table wider than the screen scrolls inside itself, its header column in view', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath, { phone: true });
  // Nothing but the tables' own boxes reaches past the screen's edges, and
  // the page does not scroll sideways.
  const outside = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const wide = document.documentElement.scrollWidth > width ? ['document'] : [];
    for (const el of document.querySelectorAll('body *')) {
      const r = el.getBoundingClientRect();
      if (r.width > 1 && r.height > 1 && (r.left < -0.5 || r.right > width + 0.5) && !el.closest('.paradigm-scroll table'))
        wide.push(el.outerHTML.slice(0, 80));
    }
    return wide;
  });
  assert.deepEqual(outside, []);
  const verb = page.locator('#paradigm-3 .paradigm-scroll');
  await verb.scrollIntoViewIfNeeded();
  const sizes = await verb.evaluate((box) => ({ scroll: box.scrollWidth, client: box.clientWidth }));
  assert.ok(sizes.scroll > sizes.client, `λύω is wider than the phone (${sizes.scroll} for ${sizes.client})`);
  await verb.evaluate((box) => { box.scrollLeft = box.scrollWidth; });
  const header = await page.locator('#paradigm-3 th[scope=row]').first().evaluate((th) => {
    const r = th.getBoundingClientRect();
    const box = th.closest('.paradigm-scroll').getBoundingClientRect();
    return { left: Math.round(r.left - box.left), pageScroll: document.documentElement.scrollWidth - document.documentElement.clientWidth };
  });
  assert.deepEqual(header, { left: 0, pageScroll: 0 });
  // A field of λόγος tapped, filled by taps on the keypad.
  const names = await fieldNames(page);
  const target = names.find((name) => cells.get(name).table === 'λόγος');
  const form = cells.get(target).forms[0];
  await page.getByRole('textbox', { name: target, exact: true }).tap();
  assert.equal(await page.getByRole('group', { name: 'Clavier grec' }).isVisible(), true);
  const letterNames = { λ: 'lambda', ο: 'omicron', γ: 'gamma', υ: 'upsilon', ω: 'oméga', ι: 'iota', ς: 'sigma', σ: 'sigma', ε: 'epsilon' };
  const markNames = { '\u0301': 'accent aigu', '\u0345': 'iota souscrit' };
  for (const ch of form.normalize('NFD'))
    await key(page, letterNames[ch] ?? markNames[ch]).tap();
  assert.equal(await page.getByRole('textbox', { name: target, exact: true }).inputValue(), form);
  await page.getByRole('button', { name: 'Valider', exact: true }).tap();
  assert.equal(await summary(page), french('1 sur 18 — 6 % — pas encore'));
  assert.deepEqual(errors, []);
  await close();
});

test('"Voir la solution" gives the forms; "Recommencer" draws again, fields empty', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  const before = await fieldNames(page);
  await page.getByRole('button', { name: 'Voir la solution', exact: true }).click();
  const values = await page.evaluate(() => [...document.querySelectorAll('input.paradigm-input')].map((i) => [i.getAttribute('aria-label'), i.value, i.readOnly]));
  for (const [name, value, readOnly] of values) {
    assert.equal(value, cells.get(name).forms[0]);
    assert.equal(readOnly, true);
  }
  await page.getByRole('button', { name: 'Recommencer', exact: true }).click();
  const after = await fieldNames(page);
  assert.equal(after.length, before.length);
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('input.paradigm-input')].filter((i) => i.value || i.readOnly).length), 0);
  assert.deepEqual(await page.evaluate(() => document.querySelectorAll('td .mark').length), 0);
  assert.deepEqual(errors, []);
  await close();
});

test('the printed sheets: the worksheet one draw of empty fields, the answer key every form of every cell', async () => {
  const sheet = await openInChromium(chromium, worksheetPath);
  assert.equal((await fieldNames(sheet.page)).length, 18);
  await sheet.close();
  const key = await openInChromium(chromium, keyPath);
  const forms = await key.page.evaluate(() => [...document.querySelectorAll('.paradigm-table td .key-answer')].map((s) => s.textContent));
  assert.deepEqual(forms, [...cells.values()].filter((cell) => cell.forms.length).map((cell) => cell.forms.join(' ou ')));
  // The key is built whole from the start: no field anywhere.
  assert.equal(await key.page.evaluate(() => document.querySelectorAll('input.paradigm-input').length), 0);
  assert.deepEqual(key.errors, []);
  await key.close();
});

test('Firefox ESR: Beta Code typed, the score', async () => {
  const firefox = await launchFirefox();
  try {
    const { page, errors, close } = await openInFirefox(firefox, pagePath);
    const names = await fieldNames(page);
    for (const name of names) {
      await page.focus(`input[aria-label="${name}"]`);
      await page.keyboard.type(beta(cells.get(name).forms[0]));
    }
    assert.equal(await page.$eval(`input[aria-label="${names[0]}"]`, (i) => i.value), cells.get(names[0]).forms[0]);
    await page.click('#validate');
    assert.equal(await page.evaluate(() => document.getElementById('summary').textContent), french('18 sur 18 — 100 % — réussi'));
    assert.deepEqual(errors, []);
    await close();
  } finally {
    await firefox.close();
  }
});

test('axe-core finds nothing, keypad open, on a phone and after "Valider"; the Nu checker finds no error', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath, { phone: true });
  const [first] = await fieldNames(page);
  await page.getByRole('textbox', { name: first, exact: true }).tap();
  assert.deepEqual(await runAxe(page), []);
  await page.getByRole('button', { name: 'Valider', exact: true }).tap();
  assert.deepEqual(await runAxe(page), []);
  assert.deepEqual(errors, []);
  await close();
  const report = await vnuCheck([pagePath, worksheetPath, keyPath]);
  assert.deepEqual(report, { [pagePath]: [], [worksheetPath]: [], [keyPath]: [] });
});
