// Greek typed in the text with gaps as students type it: on a phone keyboard
// that composes each word (Chromium's IME through the DevTools protocol; in
// Firefox ESR, composition events), on the keypad "Clavier grec" by taps
// alone, and by the keyboard alone; the switch "β→α" in words; axe-core and
// the Nu checker with the keypad open and closed, on a desktop and a phone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox,
  runAxe, vnuCheck, noHorizontalOverflow,
  french,
} from './support/browsers.mjs';

const exercise = {
  format: 'quorvane-exercise',
  version: 1,
  type: 'gaps',
  text: [
    'Ἄνδρα μοι ἔννεπε, Μοῦσα : ', { answers: ['Ὀδυσσεύς'], hint: 'nominatif' },
    ' ; ', { answers: ['ἀλλ’'] },
    ' ; τοῦ ', { answers: ['λόγου'], explanation: 'Génitif en <b>-ου</b>.' },
    ' ; en français : ', { answers: ['la parole'] },
  ],
};

let pagePath;
let chromium;

before(async () => {
  pagePath = buildPage(exercise, { name: 'grec', style: 'modern' });
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
});

const gapBox = (page, n) => page.getByRole('textbox', { name: `Trou ${n}`, exact: true });
const keypad = (page) => page.getByRole('group', { name: 'Clavier grec' });
const key = (page, name) => keypad(page).getByRole('button', { name, exact: true });
const marks = (page) => page.evaluate(() => [...document.querySelectorAll('.gap')].map((g) => g.querySelector('.mark')?.textContent ?? ''));
const focusedName = (page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent);
const caret = (page, n) => gapBox(page, n).evaluate((i) => [i.selectionStart, i.selectionEnd]);

test('a phone keyboard that composes: converted when the composition ends, never during it', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath, { phone: true });
  const cdp = await page.context().newCDPSession(page);
  const cases = [
    { how: 'the whole word at once', steps: ['lo/gou'] },
    { how: 'letter by letter', steps: ['l', 'lo', 'lo/', 'lo/g', 'lo/go', 'lo/gou'] },
  ];
  for (const { how, steps } of cases) {
    await gapBox(page, 3).fill('');
    await gapBox(page, 3).focus();
    for (const text of steps) {
      await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      assert.equal(await gapBox(page, 3).inputValue(), text, how);
    }
    await cdp.send('Input.insertText', { text: steps[steps.length - 1] });
    assert.equal(await gapBox(page, 3).inputValue(), 'λόγου', how);
    assert.deepEqual(await caret(page, 3), [5, 5], how);
  }
  await page.getByRole('button', { name: 'Valider', exact: true }).tap();
  assert.equal((await marks(page))[2], 'juste');
  assert.deepEqual(errors, []);
  await close();
});

// Puppeteer's WebDriver BiDi for Firefox has no IME: the composition is
// played as the events a phone keyboard sends (the input events marked
// isComposing, then compositionend), into Firefox's own page script.
test('Firefox ESR: a composed word converted at the end of its composition; the keypad by the keyboard at the caret', async () => {
  const firefox = await launchFirefox();
  try {
    const { page, errors, close } = await openInFirefox(firefox, pagePath);
    const seen = await page.evaluate(() => {
      const input = document.getElementById('gap-input-3');
      input.focus();
      input.dispatchEvent(new CompositionEvent('compositionstart', { data: '' }));
      const during = [];
      for (const text of ['l', 'lo', 'lo/', 'lo/g', 'lo/go', 'lo/gou']) {
        input.value = text;
        input.dispatchEvent(new InputEvent('input', { isComposing: true, inputType: 'insertCompositionText', data: text }));
        during.push(input.value);
      }
      input.dispatchEvent(new CompositionEvent('compositionend', { data: 'lo/gou' }));
      return { during, after: input.value };
    });
    assert.deepEqual(seen, { during: ['l', 'lo', 'lo/', 'lo/g', 'lo/go', 'lo/gou'], after: 'λόγου' });
    // The keypad by the keyboard: the word selected by Shift+Tab is kept, the
    // key types after it, Escape goes back to the gap at the caret.
    const state = () => page.evaluate(() => {
      const input = document.getElementById('gap-input-2');
      return [document.activeElement.getAttribute('aria-label'), input.value, input.selectionStart, input.selectionEnd];
    });
    await page.focus('#gap-input-2');
    await page.keyboard.type('a)ll');
    await page.focus('#gap-input-3');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual(await state(), ['Trou 2', 'ἀλλ', 0, 3]);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('End');
    for (let k = 0; k < 4; k++)
      await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Enter');
    assert.deepEqual(await state(), ['apostrophe', 'ἀλλ’', 4, 4]);
    await page.keyboard.press('Escape');
    assert.deepEqual(await state(), ['Trou 2', 'ἀλλ’', 4, 4]);
    await page.click('#validate');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.mark')].map((m) => m.textContent)),
      ['faux', 'juste', 'juste', 'faux']);
    assert.deepEqual(errors, []);
    await close();
  } finally {
    await firefox.close();
  }
});

test('on a phone, by taps alone: capitals with their marks, the elision, ⌫ a mark at a time; the phone keyboard given back', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath, { phone: true });
  const cases = [
    { gap: 1, taps: ['majuscule', 'esprit doux', 'omicron', 'delta', 'upsilon', 'sigma', 'sigma', 'epsilon', 'upsilon',
      'accent aigu', 'sigma'], value: 'Ὀδυσσεύς' },
    { gap: 2, taps: ['alpha', 'esprit doux', 'lambda', 'lambda', 'apostrophe'], value: 'ἀλλ’' },
    // Marks after the capital; ⌫ takes the last mark, then the letter.
    { gap: 3, taps: ['majuscule', 'êta', 'esprit rude', 'accent aigu', 'rhô', 'alpha', 'accent aigu', 'effacer'], value: 'Ἥρα' },
    { gap: 3, taps: ['effacer', 'effacer', 'effacer', 'point en haut', "point d'interrogation grec", 'espace'], value: 'Ἡ\u00b7; ' },
  ];
  for (const { gap, taps, value } of cases) {
    await gapBox(page, gap).tap();
    assert.equal(await gapBox(page, gap).getAttribute('inputmode'), 'none', `gap ${gap}`);
    for (const name of taps)
      await key(page, name).tap();
    assert.equal(await gapBox(page, gap).inputValue(), value, taps.join(' '));
    assert.equal(await gapBox(page, gap).evaluate((i) => i === document.activeElement), true);
  }
  // The capital key says its state, and is off after its letter; the marks
  // waiting for it are shown above the keys.
  assert.equal(await key(page, 'majuscule').getAttribute('aria-pressed'), 'false');
  await key(page, 'majuscule').tap();
  assert.equal(await key(page, 'majuscule').getAttribute('aria-pressed'), 'true');
  await key(page, 'esprit rude').tap();
  assert.equal(await keypad(page).locator('.keypad-caption').textContent(), french('majuscule : esprit rude'));
  await key(page, 'majuscule').tap();
  assert.equal(await key(page, 'majuscule').getAttribute('aria-pressed'), 'false');
  // "Clavier du téléphone": the keypad closes, the gap keeps the focus and
  // is an ordinary field again.
  await key(page, 'Clavier du téléphone').tap();
  assert.equal(await keypad(page).isVisible(), false);
  assert.equal(await gapBox(page, 3).getAttribute('inputmode'), null);
  assert.equal(await gapBox(page, 3).evaluate((i) => i === document.activeElement), true);
  await gapBox(page, 3).fill('λόγου');
  await page.getByRole('button', { name: 'Valider', exact: true }).tap();
  assert.deepEqual(await marks(page), ['juste', 'juste', 'juste', 'faux']);
  assert.deepEqual(errors, []);
  await close();
});

test('the keypad from 320 px wide: keys of 44 px at least, marks drawn at 24 px at least, each key named in French', async () => {
  for (const width of [320, 390]) {
    const { page, errors, close } = await openInChromium(chromium, pagePath, { phone: true, width });
    await gapBox(page, 1).tap();
    const boxes = await keypad(page).getByRole('button').evaluateAll((keys) => keys.map((k) => {
      const r = k.getBoundingClientRect();
      return { name: k.getAttribute('aria-label'), title: k.title, width: r.width, height: r.height,
        font: parseFloat(getComputedStyle(k).fontSize), sign: k.classList.contains('sign') };
    }));
    for (const b of boxes) {
      assert.ok(b.width >= 44 && b.height >= 44, `${width}: ${JSON.stringify(b)}`);
      assert.equal(b.title, b.name);
    }
    assert.deepEqual(boxes.filter((b) => b.sign && b.font >= 24).map((b) => b.name),
      ['esprit doux', 'esprit rude', 'accent aigu', 'accent grave', 'circonflexe', 'iota souscrit', 'tréma']);
    await noHorizontalOverflow(page);
    // The name of the key under the finger, shown above the keys.
    await key(page, 'iota souscrit').tap();
    assert.equal(await keypad(page).locator('.keypad-caption').textContent(), 'iota souscrit');
    assert.deepEqual(errors, []);
    await close();
  }
});

test('by the keyboard alone: one Tab stop, arrows, Enter and Space at the caret, Escape back to the gap; no word wiped', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  await gapBox(page, 2).focus();
  await page.keyboard.type('a)ll');
  // Shift+Tab from the next gap's switch selects the whole word…
  await gapBox(page, 3).focus();
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focusedName(page), 'Trou 2');
  assert.deepEqual(await caret(page, 2), [0, 3]);
  // …which a key never replaces: it types at the end of it.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focusedName(page), 'alpha');
  assert.equal(await keypad(page).locator('.keypad-caption').textContent(), 'alpha');
  await page.keyboard.press('End');
  for (let k = 0; k < 4; k++)
    await page.keyboard.press('ArrowLeft');
  assert.equal(await focusedName(page), 'apostrophe');
  await page.keyboard.press('Enter');
  assert.equal(await gapBox(page, 2).inputValue(), 'ἀλλ’');
  // Up and down go to the key above or below; Space types too.
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowDown');
  const below = await focusedName(page);
  assert.notEqual(below, 'alpha');
  assert.notEqual(below, 'bêta');
  await page.keyboard.press('ArrowUp');
  assert.equal(await focusedName(page), 'alpha');
  await page.keyboard.press('Space');
  assert.equal(await gapBox(page, 2).inputValue(), 'ἀλλ’α');
  // Escape: back in the gap, the caret after what was typed; the keypad closed.
  await page.keyboard.press('Escape');
  assert.equal(await focusedName(page), 'Trou 2');
  assert.deepEqual(await caret(page, 2), [5, 5]);
  assert.equal(await keypad(page).isVisible(), false);
  await page.keyboard.press('Backspace');
  assert.equal(await gapBox(page, 2).inputValue(), 'ἀλλ’');
  // A click in the gap brings the keypad back.
  await gapBox(page, 2).click();
  assert.equal(await keypad(page).isVisible(), true);
  // The keypad is one stop: Tab from its key goes on past it, and back in
  // it lands on the key last used.
  await gapBox(page, 3).focus();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focusedName(page), 'alpha');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Tab');
  assert.equal(await focusedName(page), 'Trou 4');
  await gapBox(page, 3).focus();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focusedName(page), 'bêta');
  await page.getByRole('button', { name: 'Valider', exact: true }).press('Enter');
  assert.deepEqual((await marks(page)).slice(1, 2), ['juste']);
  assert.deepEqual(errors, []);
  await close();
});

test('the switch "β→α" says its state in words and what it does', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  const toggle = page.getByRole('button', { name: 'β→α (trou 1)', exact: true });
  const cases = [{ pressed: 'true', words: french('bêta-code : oui') }, { pressed: 'false', words: french('bêta-code : non') },
    { pressed: 'true', words: french('bêta-code : oui') }];
  for (const [k, { pressed, words }] of cases.entries()) {
    if (k > 0)
      await toggle.click();
    assert.equal(await toggle.getAttribute('aria-pressed'), pressed);
    const state = toggle.locator('.beta-state');
    assert.equal(await state.isVisible(), true);
    assert.equal((await state.textContent()).trim(), words);
  }
  assert.equal(await toggle.getAttribute('title'), 'Transformer le bêta-code en grec pendant la frappe');
  assert.deepEqual(errors, []);
  await close();
});

test('axe-core and the Nu checker: nothing, with the keypad open and closed, on a desktop and a phone', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-keypad-'));
  const files = [];
  for (const phone of [false, true]) {
    const { page, close } = await openInChromium(chromium, pagePath, { phone });
    const states = [['closed', async () => {}],
      ['open', () => (phone ? gapBox(page, 1).tap() : gapBox(page, 1).click())],
      ['open, capitals on', () => (phone ? key(page, 'majuscule').tap() : key(page, 'majuscule').click())],
      ['after Valider', () => {
        const validate = page.getByRole('button', { name: 'Valider', exact: true });
        return phone ? validate.tap() : validate.click();
      }]];
    for (const [state, reach] of states) {
      await reach();
      assert.deepEqual(await runAxe(page), [], `${phone ? 'phone' : 'desktop'}, ${state}`);
      const file = join(dir, `${phone ? 'phone' : 'desktop'}-${files.length}.html`);
      writeFileSync(file, `<!DOCTYPE html>\n${await page.evaluate(() => document.documentElement.outerHTML)}`);
      files.push(file);
    }
    await close();
  }
  const report = await vnuCheck([pagePath, ...files]);
  for (const file of [pagePath, ...files])
    assert.deepEqual(report[resolve(file)], [], file);
});
