// The text with gaps, from the example that ships with the program (twelve
// Greek declensions): typed in Beta Code with the keyboard alone, filled by
// taps on the keypad "Clavier grec" on a phone, in Firefox ESR; the switch
// "β→α", the solution and a new attempt; axe-core and the Nu checker. The
// page is driven by role and accessible name.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox,
  runAxe, vnuCheck, noHorizontalOverflow, smallestFontPx,
  french,
} from './support/browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const example = JSON.parse(readFileSync(join(root, 'data/examples/declinaisons.quorvane'), 'utf8'));
const answers = example.text.filter((piece) => typeof piece === 'object').map((gap) => gap.answers[0]);

// The right answers in Beta Code, as a student types them on a laptop.
const betaAnswers = ['lo/gou', 'lo/gw|', 'lo/gon', 'lo/goi', 'lo/gwn', 'lo/gois', 'lo/gous',
  'xw/ras', 'xw/ra|', 'xw/ran', 'dw/rou', 'dw=ra'];

let pagePath;
let solutionPath;
let accentsPath;
let hintsPath;
let chromium;

before(async () => {
  pagePath = buildPage(example, { name: 'trous', style: 'modern' });
  solutionPath = buildPage({ ...example, options: { ...example.options, comparison: 'exact' } }, { name: 'trous2', style: 'modern' });
  hintsPath = buildPage({ ...example, options: { ...example.options, letterHints: true } }, { name: 'trous4', style: 'modern' });
  accentsPath = buildPage({ ...example, options: { ...example.options, comparison: 'ignoring-accents' } }, { name: 'trous3', style: 'modern' });
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
});

const gapBox = (page, n) => page.getByRole('textbox', { name: `Trou ${n}`, exact: true });
const key = (page, name) => page.getByRole('group', { name: 'Clavier grec' }).getByRole('button', { name, exact: true });
const summary = (page) => page.evaluate(() => document.getElementById('summary').textContent);
const marks = (page) => page.evaluate(() => [...document.querySelectorAll('.gap')].map((g) => g.querySelector('.mark')?.textContent ?? ''));

test('with the keyboard alone, lo/gou typed gives λόγου; the keypad by Tab and Enter; all right is 12 sur 12', async () => {
  assert.equal(answers.length, 12);
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  // The first gap is reached with Tab, and typed in.
  for (let i = 0; i < 40 && await page.evaluate(() => document.activeElement?.getAttribute('aria-label')) !== 'Trou 1'; i++)
    await page.keyboard.press('Tab');
  await page.keyboard.type('lo/gou');
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγου');
  assert.equal(await gapBox(page, 1).getAttribute('lang'), 'grc');
  // The keypad opened under it, reachable by Tab after the switch.
  assert.equal(await page.getByRole('group', { name: 'Clavier grec' }).isVisible(), true);
  await page.keyboard.press('Tab');
  assert.equal(await page.getByRole('button', { name: 'β→α (trou 1)', exact: true }).evaluate((b) => b === document.activeElement), true);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'alpha');
  // A key pressed with the keyboard acts on the gap: a space, then ω and an
  // iota subscript on it.
  for (const name of ['espace', 'oméga', 'iota souscrit']) {
    await key(page, name).focus();
    await page.keyboard.press('Enter');
  }
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγου ῳ');
  // ⌫ takes the iota subscript, then the letter, then the space.
  await key(page, 'effacer').focus();
  await page.keyboard.press('Enter');
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγου ω');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγου');
  // The other gaps, each typed in Beta Code; then "Valider" by the keyboard.
  for (let n = 2; n <= 12; n++) {
    await gapBox(page, n).focus();
    await page.keyboard.type(betaAnswers[n - 1]);
  }
  assert.deepEqual(await Promise.all(answers.map((_, i) => gapBox(page, i + 1).inputValue())), answers);
  await page.getByRole('button', { name: 'Valider', exact: true }).focus();
  await page.keyboard.press('Enter');
  assert.deepEqual(await marks(page), Array(12).fill('juste'));
  assert.equal(await summary(page), french('12 sur 12 — 100 % — réussi'));
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 12, right: 12, finished: true });
  // The explanations are shown, with the teacher's text.
  assert.match(await page.getByRole('region', { name: 'Explications' }).textContent(), /génitif singulier en -ου/);
  assert.deepEqual(errors, []);
  await close();
});

test('the switch "β→α" leaves the typed text as it is; a wrong form is "faux"', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  const toggle = page.getByRole('button', { name: 'β→α (trou 2)', exact: true });
  assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
  await toggle.click();
  assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
  await gapBox(page, 2).pressSequentially('lo/gw|');
  assert.equal(await gapBox(page, 2).inputValue(), 'lo/gw|');
  await gapBox(page, 1).pressSequentially('lo/gos');
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγος');
  await page.getByRole('button', { name: 'Valider', exact: true }).click();
  const shown = await marks(page);
  assert.deepEqual(shown.slice(0, 2), ['faux', 'faux']);
  assert.equal(await summary(page), french('0 sur 12 — 0 % — pas encore'));
  assert.deepEqual(errors, []);
  await close();
});

test('a typed answer says what is wrong: "presque" counts wrong; ignoring accents it counts right, with a word on the accent', async () => {
  const typed = { 1: 'logou', 2: 'lo/gw', 3: 'lo/gos' };
  const cases = [
    { path: pagePath, marks: ['presque\u00a0: l\'accent', 'presque\u00a0: le iota souscrit', 'faux'], right: 0 },
    { path: accentsPath, marks: ['juste\u00a0— attention à l\'accent', 'juste\u00a0— attention au iota souscrit', 'faux'], right: 2 },
  ];
  for (const c of cases) {
    const { page, errors, close } = await openInChromium(chromium, c.path);
    for (const [n, beta] of Object.entries(typed))
      await gapBox(page, n).pressSequentially(beta);
    await page.getByRole('button', { name: 'Valider', exact: true }).click();
    assert.deepEqual((await marks(page)).slice(0, 3), c.marks);
    assert.deepEqual(await Promise.all([1, 2, 3].map((n) => gapBox(page, n).getAttribute('aria-invalid'))),
      c.right ? ['false', 'false', 'true'] : ['true', 'true', 'true']);
    assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 12, right: c.right, finished: true });
    assert.deepEqual(errors, []);
    await close();
  }
});

test('"Indice : lettre suivante": the next right letter with its marks; a helped gap counts for less, the summary says so', async () => {
  const hint = (page, n) => page.getByRole('button', { name: `Indice\u00a0: lettre suivante (trou ${n})`, exact: true });
  const plain = await openInChromium(chromium, pagePath);
  assert.equal(await plain.page.getByRole('button', { name: /^Indice/ }).count(), 0);
  await plain.close();

  const { page, errors, close } = await openInChromium(chromium, hintsPath);
  await gapBox(page, 1).pressSequentially('lo/');
  await hint(page, 1).click();
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγ');
  assert.equal(await page.getByRole('status').textContent(), 'Trou 1\u00a0: lettre suivante, «\u00a0γ\u00a0».');
  await hint(page, 1).click();
  await gapBox(page, 1).pressSequentially('u');
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγου');
  // A wrong letter typed goes: the hint gives the right one in its place,
  // with its marks.
  await gapBox(page, 2).pressSequentially('loga');
  await hint(page, 2).click();
  assert.equal(await gapBox(page, 2).inputValue(), 'λό');
  await page.getByRole('button', { name: 'Valider', exact: true }).click();
  assert.deepEqual((await marks(page)).slice(0, 2), ['juste', 'faux']);
  // Two letters of five given: the first gap counts 0.6.
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 12, right: 0.6, finished: true });
  assert.equal(await summary(page), french('0,6 sur 12 — 5 % — pas encore — 3 lettres données en indice'));
  // A new attempt starts with no letter given.
  await page.getByRole('button', { name: 'Recommencer', exact: true }).click();
  await gapBox(page, 1).pressSequentially('lo/gou');
  await page.getByRole('button', { name: 'Valider', exact: true }).click();
  assert.equal(await summary(page), french('1 sur 12 — 8 % — pas encore'));
  assert.deepEqual(await runAxe(page), []);
  assert.deepEqual(errors, []);
  await close();
});

test('on a phone, by taps on the keypad alone: λόγου, keys of 44 px at least, the gap never hidden', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath, { phone: true });
  await gapBox(page, 1).tap();
  const keypad = page.getByRole('group', { name: 'Clavier grec' });
  assert.equal(await keypad.isVisible(), true);
  for (const name of ['lambda', 'omicron', 'accent aigu', 'gamma', 'omicron', 'upsilon'])
    await key(page, name).tap();
  assert.equal(await gapBox(page, 1).inputValue(), 'λόγου');
  // The second gap: ω with its iota subscript, the final sigma by itself.
  await gapBox(page, 7).tap();
  for (const name of ['lambda', 'omicron', 'accent aigu', 'gamma', 'omicron', 'upsilon', 'sigma'])
    await key(page, name).tap();
  assert.equal(await gapBox(page, 7).inputValue(), 'λόγους');
  await gapBox(page, 9).tap();
  for (const name of ['khi', 'oméga', 'accent aigu', 'rhô', 'alpha', 'iota souscrit'])
    await key(page, name).tap();
  assert.equal(await gapBox(page, 9).inputValue(), 'χώρᾳ');
  // 24 letters, 7 marks, the capital, 3 signs, space, Backspace and the
  // phone's keyboard, each 44 × 44 px at least, the grid within the phone's
  // width, under the gap.
  const boxes = await keypad.getByRole('button').evaluateAll((keys) => keys.map((k) => {
    const r = k.getBoundingClientRect();
    return { name: k.getAttribute('aria-label'), width: r.width, height: r.height, right: r.right };
  }));
  assert.equal(boxes.length, 38);
  for (const name of ['alpha', 'oméga', 'esprit doux', 'esprit rude', 'accent aigu', 'accent grave', 'circonflexe',
    'iota souscrit', 'tréma', 'majuscule', 'apostrophe', 'point en haut', "point d'interrogation grec",
    'Clavier du téléphone'])
    assert.ok(boxes.some((b) => b.name === name), name);
  for (const b of boxes) {
    assert.ok(b.width >= 44 && b.height >= 44, JSON.stringify(b));
    assert.ok(b.right <= 390, JSON.stringify(b));
  }
  const gapRect = await gapBox(page, 9).boundingBox();
  const padRect = await keypad.boundingBox();
  assert.ok(padRect.y >= gapRect.y + gapRect.height, `${JSON.stringify(gapRect)} ${JSON.stringify(padRect)}`);
  await noHorizontalOverflow(page);
  const smallest = await smallestFontPx(page);
  assert.ok(smallest.px >= 16, JSON.stringify(smallest));
  await page.getByRole('button', { name: 'Valider', exact: true }).tap();
  const shown = await marks(page);
  assert.deepEqual([shown[0], shown[6], shown[8], shown[1]], ['juste', 'juste', 'juste', 'faux']);
  assert.equal(await summary(page), french('3 sur 12 — 25 % — pas encore'));
  assert.deepEqual(errors, []);
  await close();
});

test('"Voir la solution" gives the answers; "Recommencer" clears them', async () => {
  const { page, errors, close } = await openInChromium(chromium, solutionPath);
  await gapBox(page, 1).fill('λόγου');
  await page.getByRole('button', { name: 'Voir la solution', exact: true }).click();
  assert.deepEqual(await Promise.all(answers.map((_, i) => gapBox(page, i + 1).inputValue())), answers);
  const shown = await marks(page);
  assert.equal(shown[0], 'juste');
  assert.deepEqual(shown.slice(1), Array(11).fill('réponse donnée'));
  await page.getByRole('button', { name: 'Recommencer', exact: true }).click();
  assert.deepEqual(await Promise.all(answers.map((_, i) => gapBox(page, i + 1).inputValue())), Array(12).fill(''));
  assert.deepEqual(await marks(page), Array(12).fill(''));
  assert.equal(await gapBox(page, 1).isEditable(), true);
  assert.deepEqual(errors, []);
  await close();
});

test('Firefox ESR: Beta Code typed, the score and the explanations', async () => {
  const firefox = await launchFirefox();
  try {
    const { page, errors, close } = await openInFirefox(firefox, pagePath);
    for (let n = 1; n <= 12; n++) {
      await page.focus(`#gap-input-${n}`);
      await page.keyboard.type(n === 12 ? 'dw/ra' : betaAnswers[n - 1]);
    }
    const values = await page.evaluate(() => [...document.querySelectorAll('.gap-input')].map((i) => i.value));
    assert.deepEqual(values, [...answers.slice(0, 11), 'δώρα']);
    await page.click('#validate');
    assert.equal(await page.evaluate(() => document.getElementById('summary').textContent), french('11 sur 12 — 92 % — réussi'));
    assert.match(await page.evaluate(() => document.querySelector('.gap-explanations').textContent), /iota souscrit/i);
    assert.deepEqual(errors, []);
    await close();
  } finally {
    await firefox.close();
  }
});

test('axe-core finds nothing, keypad open and after "Valider"; the Nu checker finds no error', async () => {
  const { page, close } = await openInChromium(chromium, pagePath);
  await gapBox(page, 1).click();
  assert.deepEqual(await runAxe(page), []);
  await page.getByRole('button', { name: 'Valider', exact: true }).click();
  assert.deepEqual(await runAxe(page), []);
  await close();
  const report = await vnuCheck([pagePath]);
  assert.deepEqual(report[resolve(pagePath)], []);
});
