// The "moderne" words-on-path page: a student's path with the mouse, by touch on
// a phone, with the keyboard alone and in Firefox; axe-core, the Nu checker and
// the phone-width checks. The page is driven by role and accessible name.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox,
  runAxe, vnuCheck, noHorizontalOverflow, smallestFontPx,
  french,
} from './support/browsers.mjs';

// LOGOS across from A1, LUX down from A1, XENOS across from C1, λόγος across
// from E3, ςάμ down from E7, and ß in J10: 19 letters.
const cells = Array(100).fill('');
function put(square, word, across) {
  [...word].forEach((letter, i) => { cells[square + (across ? i : 10 * i)] = letter; });
}
put(0, 'LOGOS', true);
put(0, 'LUX', false);
put(20, 'XENOS', true);
put(42, 'λόγος', true);
put(46, 'ςάμ', false);
cells[99] = 'ß';

const record = {
  type: 'path',
  cells,
  horizontal: 'A : un mot, <b>gras</b> & "cité" \\ </script>\r\nE : ὁ λόγος',
  vertical: '1 : lumière\r\n7 : fin',
};

const letterButtons = ['E', 'G', 'L', 'N', 'O', 'S', 'U', 'X', 'ß', 'ά', 'γ', 'λ', 'μ', 'ο', 'ό', 'ς'];

let pagePath;
let chromium;

before(async () => {
  pagePath = buildPage(record, { name: 'path', style: 'modern' });
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
});

const square = (page, name) => page.getByRole('textbox', { name: `Case ${name}`, exact: true });
const letter = (page, l) => page.getByRole('button', { name: l, exact: true });
const verify = (page) => page.getByRole('button', { name: 'Vérification', exact: true });

function counts(page) {
  return page.evaluate(() => ({
    tries: document.getElementById('tries').textContent,
    errors: document.getElementById('errors').textContent,
  }));
}
function status(page) {
  return page.evaluate(() => document.querySelector('[role=status]').textContent);
}
function values(page, names) {
  return Promise.all(names.map((n) => square(page, n).inputValue()));
}

test('the grid is 100 text boxes "Case A1" to "Case J10"; the letter buttons are the letters the solution needs', async () => {
  const { page, errors, alerts, close } = await openInChromium(chromium, pagePath);
  const names = await page.getByRole('textbox').evaluateAll((list) => list.map((f) => f.getAttribute('aria-label')));
  const expected = [];
  for (const row of 'ABCDEFGHIJ')
    for (let column = 1; column <= 10; ++column)
      expected.push(`Case ${row}${column}`);
  assert.deepEqual(names, expected);
  assert.deepEqual(await page.getByRole('group', { name: 'Lettres' }).getByRole('button').allTextContents(), letterButtons);
  // The clues: the teacher's emphasis shown, other markup as text, Greek marked.
  const clues = page.locator('.clues');
  assert.match(await clues.innerText(), /A\u00a0: un mot, gras & "cité" \\ <\/script>\nE\u00a0: ὁ λόγος/);
  assert.equal(await clues.locator('b').innerText(), 'gras');
  assert.equal(await clues.locator('[lang=grc]').textContent(), 'ὁ λόγος');
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 19, right: 0, finished: false });
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await close();
});

test('mouse: letter buttons fill the chosen square, typed letters are checked and counted alike, "Vérification" fills the rest', async () => {
  const { page, errors, alerts, close } = await openInChromium(chromium, pagePath);
  await page.evaluate(() => {
    window.reported = [];
    document.addEventListener('quorvane:result', (e) => window.reported.push(e.detail));
  });
  await square(page, 'A1').click();
  await letter(page, 'L').click();
  assert.deepEqual(await values(page, ['A1']), ['L']);
  // The next square across is the current one: a wrong letter there is refused.
  await letter(page, 'X').click();
  assert.deepEqual(await values(page, ['A2']), ['']);
  assert.deepEqual(await counts(page), { tries: '2', errors: '1' });
  assert.equal(await status(page), french("Ceci n'est pas la bonne lettre !! \n2 essai(s) / 100\n1 erreur(s)"));
  assert.equal(await page.locator('.counts + [role=status]').count(), 1, 'the message shows under the grid');

  // Typed letters: the lower case of the solution's letter is right too.
  await square(page, 'A2').click();
  await page.keyboard.type('o');
  assert.deepEqual(await values(page, ['A2']), ['o']);
  assert.equal(await status(page), '');

  // Greek letters by their buttons.
  await square(page, 'E3').click();
  for (const l of ['λ', 'ό', 'γ', 'ο', 'ς'])
    await letter(page, l).click();
  assert.deepEqual(await values(page, ['E3', 'E4', 'E5', 'E6', 'E7']), ['λ', 'ό', 'γ', 'ο', 'ς']);
  assert.deepEqual(await counts(page), { tries: '8', errors: '1' });
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 19, right: 7, finished: false });

  await verify(page).click();
  assert.deepEqual(await values(page, ['A1', 'A2', 'A3', 'B1', 'F7', 'J10', 'D1']), ['L', 'o', 'G', 'U', 'ά', 'ß', '']);
  assert.equal(await status(page), french('Vérification : 7 lettre(s) juste(s) sur 19.\n')
    + french('Cases corrigées : A3, A4, A5, B1, C1, C2, C3, C4, C5, F7, G7, J10.'));
  assert.equal(await square(page, 'A3').getAttribute('aria-describedby'), 'revealed-note');
  assert.equal(await square(page, 'A1').getAttribute('aria-describedby'), null);
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 19, right: 7, finished: true });
  assert.deepEqual((await page.evaluate(() => window.reported)).at(-1), { total: 19, right: 7, finished: true });
  assert.deepEqual(await runAxe(page), []);
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await close();
});

test('keyboard only: one stop in the grid, arrow keys between squares, letter buttons fill the current square', async () => {
  const { page, errors, close } = await openInChromium(chromium, pagePath);
  const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent);
  for (let i = 0; i <= letterButtons.length; ++i)
    await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Case A1');
  await page.keyboard.type('l');
  assert.equal(await focused(), 'Case A2');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(), 'Case B1');
  await page.keyboard.type('u');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'Case C1');
  // After a move down, a right letter goes on down.
  await page.keyboard.type('X');
  assert.equal(await focused(), 'Case D1');
  assert.deepEqual(await values(page, ['A1', 'B1', 'C1']), ['l', 'u', 'X']);

  // Shift+Tab back to the letter buttons: a letter goes into the current square, D1.
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'ς');
  await page.keyboard.press('Enter');
  assert.deepEqual(await values(page, ['A1', 'D1']), ['l', '']);
  assert.deepEqual(await counts(page), { tries: '4', errors: '1' });

  // Tab: back into the grid on the current square, then on to "Vérification".
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Case D1');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Vérification');
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 19, right: 3, finished: true });
  assert.deepEqual(errors, []);
  await close();
});

test('keyboard: a dead key\'s accent waits for its letter and is not counted as a wrong letter', async () => {
  const { page, context, errors, close } = await openInChromium(chromium, pagePath);
  await square(page, 'E4').click();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: '´', selectionStart: 1, selectionEnd: 1 });
  assert.deepEqual(await counts(page), { tries: '0', errors: '0' });
  await cdp.send('Input.insertText', { text: 'ό' });
  assert.deepEqual(await values(page, ['E4']), ['ό']);
  assert.deepEqual(await counts(page), { tries: '1', errors: '0' });
  assert.deepEqual(errors, []);
  await close();
});

test('printed: a worksheet with the grid and the clues, without buttons or counters', async () => {
  const { page, close } = await openInChromium(chromium, pagePath);
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.locator('button:visible').count(), 0);
  assert.equal(await page.locator('#counts').isVisible(), false);
  assert.equal(await page.locator('input:visible').count(), 100);
  assert.equal(await page.getByRole('heading', { name: 'Verticalement' }).isVisible(), true);
  await close();
});

test('phone, taps only: a tapped square becomes the current one without the keyboard, the letter buttons fill it', async () => {
  const { page, errors, alerts, close } = await openInChromium(chromium, pagePath, { phone: true });
  await square(page, 'E3').tap();
  assert.notEqual(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Case E3');
  for (const l of ['λ', 'ό', 'γ', 'ο', 'ς'])
    await letter(page, l).tap();
  assert.deepEqual(await values(page, ['E3', 'E4', 'E5', 'E6', 'E7']), ['λ', 'ό', 'γ', 'ο', 'ς']);
  await letter(page, 'ά').tap(); // E8 holds no letter
  assert.deepEqual(await counts(page), { tries: '6', errors: '1' });
  await verify(page).tap();
  assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 19, right: 5, finished: true });
  assert.deepEqual(await runAxe(page), []);
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await close();
});

test('at 320 and 390 px: ten squares across filling the width, big enough to tap, nothing wider than the screen, no text under 16 px', async () => {
  for (const [width, least] of [[320, 30], [390, 32]]) {
    const { page, close } = await openInChromium(chromium, pagePath, { phone: true, width });
    const rows = await page.evaluate(() => {
      const boxes = [...document.querySelectorAll('input')].map((i) => i.getBoundingClientRect());
      return Array.from({ length: 10 }, (_, r) => boxes.slice(10 * r, 10 * r + 10));
    });
    for (const row of rows) {
      const tops = row.map((b) => b.top);
      assert.ok(Math.max(...tops) - Math.min(...tops) < 1, 'one line of squares per row');
      for (const box of row)
        assert.ok(box.width >= least && box.height >= least, `${width} px: a square of ${box.width}×${box.height}`);
    }
    assert.ok(rows[0][9].right - rows[0][0].left >= 0.9 * width, `${width} px: the grid fills the width`);
    const small = await page.locator('button').evaluateAll((list) => list
      .map((el) => ({ el: el.textContent, r: el.getBoundingClientRect() }))
      .filter(({ r }) => r.width < 44 || r.height < 44)
      .map(({ el, r }) => `${el}: ${r.width}×${r.height}`));
    assert.deepEqual(small, []);
    await noHorizontalOverflow(page);
    const smallest = await smallestFontPx(page);
    assert.ok(smallest.px >= 16, `${width} px: ${JSON.stringify(smallest)}`);
    await close();
  }
});

test('Firefox ESR: typed letters and letter buttons, then "Vérification"', async () => {
  const firefox = await launchFirefox();
  try {
    const { page, errors, alerts, close } = await openInFirefox(firefox, pagePath);
    await page.locator('[aria-label="Case A1"]').click();
    await page.keyboard.type('LO');
    await page.keyboard.type('Z'); // A3 holds G
    await page.locator('[aria-label="Case E3"]').click();
    for (const l of ['λ', 'ό'])
      await page.locator(`.letters ::-p-text(${l})`).click();
    const read = () => page.evaluate(() => ({
      squares: ['A1', 'A2', 'A3', 'E3', 'E4'].map((n) => document.querySelector(`[aria-label="Case ${n}"]`).value),
      tries: document.getElementById('tries').textContent,
      errors: document.getElementById('errors').textContent,
      status: document.querySelector('[role=status]').textContent,
    }));
    assert.deepEqual(await read(), { squares: ['L', 'O', '', 'λ', 'ό'], tries: '5', errors: '1', status: '' });
    await page.locator('#verify').click();
    assert.deepEqual((await read()).squares, ['L', 'O', 'G', 'λ', 'ό']);
    assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 19, right: 4, finished: true });
    assert.deepEqual(errors, []);
    assert.deepEqual(alerts, []);
    await close();
  } finally {
    await firefox.close();
  }
});

test('the Nu checker finds no error in the page', async () => {
  const report = await vnuCheck([pagePath]);
  assert.deepEqual(Object.values(report)[0], []);
});
