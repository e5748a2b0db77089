// The modern puzzle page as students use it: with the mouse, by touch on a
// phone, with the keyboard alone in Chromium, and in Firefox ESR; checked by
// axe-core, the Nu checker and at phone widths.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildPage, launchChromium, openInChromium, launchFirefox, openInFirefox,
  runAxe, vnuCheck, noHorizontalOverflow, smallestFontPx,
  french,
} from './support/browsers.mjs';

const quoted = 'l\'a dit "oui"';
const record = {
  type: 'puzzle',
  rows: [
    { segment: 'Au commencement était', answer: 'Ἐν ἀρχῇ ἦν ὁ λόγος' },
    { segment: 'et le verbe était auprès de Dieu', answer: 'καὶ ὁ λόγος ἦν πρὸς τὸν θεόν' },
    { segment: 'Citation <b>entre</b> guillemets & co', answer: quoted },
    { segment: '', answer: '' },
    { segment: 'Le dossier </script><script>window.ran = 1</script>', answer: 'C:\\logos\\' },
    { segment: '', answer: '' }, { segment: '', answer: '' }, { segment: '', answer: '' }, { segment: '   ', answer: '' },
    { segment: 'et le verbe était Dieu', answer: '  καὶ θεὸς ἦν ὁ λόγος  ' },
  ],
  sourceText: 'Ἐν ἀρχῇ ἦν ὁ λόγος,\r\nκαὶ ὁ λόγος ἦν πρὸς τὸν θεόν,\r\nκαὶ θεὸς ἦν ὁ λόγος. '
    + `${quoted} C:\\logos\\ <b>&amp;</b>`,
};
const shownRows = [1, 2, 3, 5, 10];
const answer = { 1: 'Ἐν ἀρχῇ ἦν ὁ λόγος', 2: 'καὶ ὁ λόγος ἦν πρὸς τὸν θεόν', 3: quoted, 5: 'C:\\logos\\', 10: 'καὶ θεὸς ἦν ὁ λόγος' };

let pagePath;
before(() => {
  pagePath = buildPage(record, { name: 'puzzle', style: 'modern' });
});

// ------------------------------------------------------------ Chromium helpers

const box = (page, n) => page.getByRole('textbox', { name: `Réponse ${n}`, exact: true });
const placeButton = (page, n) => page.getByRole('button', { name: `Placer la sélection dans la réponse ${n}`, exact: true });
const feedback = (page, n) => page.locator(`#feedback-${n}`);

// The screen points of the first and last characters of the piece in the
// source text (its first occurrence).
function pieceEnds(page, piece) {
  return page.evaluate((text) => {
    const source = document.getElementById('source');
    source.scrollIntoView({ block: 'nearest' });
    const at = source.textContent.indexOf(text);
    const point = (offset) => {
      const walker = document.createTreeWalker(source, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (offset < node.length) {
          const range = document.createRange();
          range.setStart(node, offset);
          range.setEnd(node, offset + 1);
          return range.getBoundingClientRect();
        }
        offset -= node.length;
      }
      throw new Error('outside the source text');
    };
    const first = point(at);
    const last = point(at + text.length - 1);
    return {
      from: { x: first.left + 1, y: first.top + first.height / 2 },
      to: { x: last.right - 1, y: last.top + last.height / 2 },
      middle: { x: (first.left + first.right) / 2, y: first.top + first.height / 2 },
    };
  }, piece);
}

// Selects the piece by pressing the mouse before its first character and
// releasing it after its last; resolves to a point inside the selection.
async function selectWithMouse(page, piece) {
  const ends = await pieceEnds(page, piece);
  await page.mouse.move(ends.from.x, ends.from.y);
  await page.mouse.down();
  await page.mouse.move(ends.to.x, ends.to.y, { steps: 8 });
  await page.mouse.up();
  assert.equal(await page.evaluate(() => getSelection().toString()), piece);
  return ends.middle;
}

// Drags the selection from the point onto the box, as a mouse does.
async function dragSelectionTo(page, from, n) {
  const target = await box(page, n).boundingBox();
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 8, from.y + 8, { steps: 4 });
  await page.mouse.move(target.x + target.width / 2, target.y + target.height / 2, { steps: 10 });
  await page.mouse.up();
}

// Selects the piece as the touch handles do: the selection API, which a long
// press and the handles drive (a headless browser draws no handles).
function selectLikeHandles(page, piece) {
  return page.evaluate((text) => {
    const source = document.getElementById('source');
    const pointAt = (offset) => {
      const walker = document.createTreeWalker(source, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (offset <= node.length)
          return [node, offset];
        offset -= node.length;
      }
      throw new Error('outside the source text');
    };
    const at = source.textContent.indexOf(text);
    const [from, to] = [pointAt(at), pointAt(at + text.length)];
    getSelection().setBaseAndExtent(from[0], from[1], to[0], to[1]);
    return getSelection().toString();
  }, piece);
}

const results = (page) => page.evaluate(() => window.quorvane);

// Collects the "quorvane:result" events from now on.
async function watchResults(page) {
  await page.evaluate(() => {
    window.seen = [];
    document.addEventListener('quorvane:result', (e) => window.seen.push(e.detail));
  });
  return () => page.evaluate(() => window.seen);
}

// What "Correction" leaves beside each shown box.
async function corrections(page) {
  const out = {};
  for (const n of shownRows)
    out[n] = { value: await box(page, n).inputValue(), said: await feedback(page, n).innerText(),
      model: await page.locator(`#model-${n}`).innerText() };
  return out;
}

describe('Chromium', () => {
  let browser;
  before(async () => { browser = await launchChromium(); });
  after(async () => { await browser?.close(); });

  test('only the rows that hold something are shown, named by their row; the teacher\'s emphasis shown, other markup as text', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath);
    try {
      assert.equal(await page.getByRole('textbox').count(), shownRows.length);
      for (const n of shownRows) {
        assert.equal(await box(page, n).count(), 1);
        assert.equal(await placeButton(page, n).count(), 1);
      }
      assert.equal(await page.getByRole('region', { name: 'Texte source' }).innerText(),
        record.sourceText.replaceAll('\r\n', '\n'));
      assert.equal(await page.locator('#segment-3').innerText(), 'Citation entre guillemets & co');
      assert.equal(await page.locator('#segment-3 b').innerText(), 'entre');
      assert.equal(await page.locator('#segment-5').innerText(), 'Le dossier </script><script>window.ran = 1</script>');
      assert.equal(await page.evaluate(() => window.ran), undefined);
      assert.deepEqual(await results(page), { total: 5, right: 0, finished: false });
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('mouse: select, drag onto a box or press its button; a wrong piece is refused; "Correction"', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath);
    try {
      const seen = await watchResults(page);
      let inside = await selectWithMouse(page, answer[1]);
      await dragSelectionTo(page, inside, 1);
      assert.equal(await box(page, 1).inputValue(), answer[1]);

      // The same piece dropped on another box is refused and does not land.
      inside = await selectWithMouse(page, answer[1]);
      await dragSelectionTo(page, inside, 2);
      assert.equal(await box(page, 2).inputValue(), '');
      assert.equal(await feedback(page, 2).innerText(), 'Réponse incorrecte');
      assert.equal(await page.getByRole('status').innerText(), french('Réponse 2 : Réponse incorrecte'));

      await selectWithMouse(page, answer[2]);
      await placeButton(page, 2).click();
      assert.equal(await box(page, 2).inputValue(), answer[2]);
      assert.equal(await feedback(page, 2).innerText(), '');

      await selectWithMouse(page, quoted);
      await placeButton(page, 3).click();
      assert.equal(await box(page, 3).inputValue(), quoted);

      // A wrong piece placed with the button is refused too.
      await selectWithMouse(page, 'C:\\logos');
      await placeButton(page, 5).click();
      assert.equal(await box(page, 5).inputValue(), '');
      assert.equal(await feedback(page, 5).innerText(), 'Réponse incorrecte');

      await selectWithMouse(page, answer[10]);
      await placeButton(page, 10).click();
      assert.deepEqual(await results(page), { total: 5, right: 4, finished: false });

      await page.getByRole('button', { name: 'Correction' }).click();
      assert.deepEqual(await corrections(page), {
        1: { value: answer[1], said: 'Juste', model: french(`Réponse exacte : ${answer[1]}`) },
        2: { value: answer[2], said: 'Juste', model: french(`Réponse exacte : ${answer[2]}`) },
        3: { value: quoted, said: 'Juste', model: french(`Réponse exacte : ${quoted}`) },
        5: { value: '', said: 'Faux', model: french('Réponse exacte : C:\\logos\\') },
        10: { value: answer[10], said: 'Juste', model: french(`Réponse exacte : ${answer[10]}`) },
      });
      assert.equal(await page.getByRole('status').innerText(), french('Correction : 4 réponses justes sur 5.'));
      assert.deepEqual(await seen(), [
        { total: 5, right: 1, finished: false }, { total: 5, right: 2, finished: false },
        { total: 5, right: 3, finished: false }, { total: 5, right: 4, finished: false },
        { total: 5, right: 4, finished: true },
      ]);
      // Frames say it too, but the words come first.
      assert.notEqual(await box(page, 5).evaluate((e) => getComputedStyle(e).borderTopColor),
        await box(page, 1).evaluate((e) => getComputedStyle(e).borderTopColor));
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('phone: taps only, on a 390 px screen', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath, { phone: true });
    try {
      // Nothing selected yet: the button says so.
      await placeButton(page, 1).tap();
      assert.equal(await feedback(page, 1).innerText(), 'Sélectionnez d\'abord un morceau du texte source.');
      // Nor is a selection that reaches past the source text a piece of it.
      await selectLikeHandles(page, answer[1]);
      await page.evaluate(() => getSelection().extend(document.querySelector('#segment-1').firstChild, 3));
      await placeButton(page, 1).tap();
      assert.equal(await feedback(page, 1).innerText(), 'Sélectionnez d\'abord un morceau du texte source.');
      assert.equal(await box(page, 1).inputValue(), '');

      for (const n of [1, 2, 3, 5, 10]) {
        assert.equal(await selectLikeHandles(page, answer[n]), answer[n]);
        await placeButton(page, n).tap();
        assert.equal(await box(page, n).inputValue(), answer[n]);
        assert.equal(await feedback(page, n).innerText(), '');
      }
      assert.equal(await selectLikeHandles(page, 'θεὸς'), 'θεὸς');
      await placeButton(page, 1).tap();
      assert.equal(await feedback(page, 1).innerText(), 'Réponse incorrecte');
      assert.equal(await box(page, 1).inputValue(), answer[1]);

      await page.getByRole('button', { name: 'Correction' }).tap();
      assert.deepEqual(await results(page), { total: 5, right: 5, finished: true });
      assert.equal(await page.getByRole('status').innerText(), french('Correction : 5 réponses justes sur 5.'));
      await noHorizontalOverflow(page);
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('keyboard only: Shift+arrows in the source text, the box\'s button, typing, "Correction"', async () => {
    const { page, errors, alerts, close } = await openInChromium(browser, pagePath);
    try {
      const focused = () => page.evaluate(() => document.activeElement.id);
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'chrono-button');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'source');
      // Five words (the comma comes with the last), then one character back.
      for (let k = 0; k < 5; ++k)
        await page.keyboard.press('Control+Shift+ArrowRight');
      await page.keyboard.press('Shift+ArrowLeft');
      assert.equal(await page.evaluate(() => getSelection().toString()), answer[1]);
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'answer-1');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      assert.equal(await box(page, 1).inputValue(), answer[1]);

      // Back to the source: the caret goes on from the end of the last piece.
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focused(), 'source');
      await page.keyboard.press('ArrowDown'); // the next line
      await page.keyboard.press('Home'); // its start
      for (let k = 0; k < 3; ++k)
        await page.keyboard.press('Shift+ArrowRight');
      assert.equal(await page.evaluate(() => getSelection().toString()), 'καὶ');
      // By lines and to the end of a line.
      await page.keyboard.press('Shift+ArrowDown');
      await page.keyboard.press('Shift+End');
      assert.equal(await page.evaluate(() => getSelection().toString()),
        'καὶ ὁ λόγος ἦν πρὸς τὸν θεόν,\nκαὶ θεὸς ἦν ὁ λόγος. l\'a dit "oui" C:\\logos\\ <b>&amp;</b>');
      await page.keyboard.press('Shift+ArrowUp');
      await page.keyboard.press('Shift+ArrowLeft');
      assert.equal(await page.evaluate(() => getSelection().toString()), 'καὶ ὁ λόγος ἦν πρὸς τὸν θεόν');
      await page.keyboard.press('Control+Shift+Home');
      assert.equal(await page.evaluate(() => getSelection().toString()), 'Ἐν ἀρχῇ ἦν ὁ λόγος,\n');
      await page.keyboard.press('Control+Home');
      for (let k = 0; k < 3; ++k)
        await page.keyboard.press('Shift+ArrowRight');
      assert.equal(await page.evaluate(() => getSelection().toString()), 'Ἐν ');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Home');
      for (let k = 0; k < 3; ++k)
        await page.keyboard.press('Shift+ArrowRight');
      assert.equal(await page.evaluate(() => getSelection().toString()), 'καὶ');
      for (let k = 0; k < 4; ++k)
        await page.keyboard.press('Tab');
      assert.equal(await focused(), 'place-2');
      await page.keyboard.press('Space');
      assert.equal(await feedback(page, 2).innerText(), 'Réponse incorrecte');
      assert.equal(await box(page, 2).inputValue(), '');

      // Typing is free; "Correction" trims the spaces and judges.
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.type('καὶ ὁ λόγος');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.type(quoted);
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.type('  C:\\logos\\ ');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.type(' καὶ θεὸς ἦν ὁ λόγος');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'correction');
      await page.keyboard.press('Enter');
      const judged = await corrections(page);
      assert.deepEqual(Object.fromEntries(Object.entries(judged).map(([n, c]) => [n, [c.value, c.said]])), {
        1: [answer[1], 'Juste'], 2: ['καὶ ὁ λόγος', 'Faux'], 3: [quoted, 'Juste'],
        5: ['C:\\logos\\', 'Juste'], 10: [answer[10], 'Juste'],
      });
      // "Correction" works once, as on the classic page.
      await page.keyboard.press('Enter');
      assert.deepEqual(await results(page), { total: 5, right: 4, finished: true });
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });

  test('the chronometer starts, runs, and stops to start again from zero', async () => {
    const { page, errors, close } = await openInChromium(browser, pagePath);
    try {
      const timer = page.getByRole('timer');
      const start = page.getByRole('button', { name: 'Initialisation du chronomètre' });
      assert.equal(await timer.innerText(), '00:00:00');
      await start.click();
      await page.waitForFunction(() => document.getElementById('chrono-time').textContent === '00:00:01');
      await page.getByRole('button', { name: 'Arrêt du chronomètre' }).click();
      await page.waitForTimeout(1100);
      assert.equal(await timer.innerText(), '00:00:01');
      await start.click();
      assert.equal(await timer.innerText(), '00:00:00');
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test('axe-core finds nothing, before and after "Correction"; phone widths: nothing too wide, no text under 16 px', async () => {
    for (const width of [320, 390]) {
      const { page, close } = await openInChromium(browser, pagePath, { phone: true, width });
      try {
        assert.deepEqual(await runAxe(page), []);
        await selectLikeHandles(page, 'θεὸς');
        await placeButton(page, 1).tap();
        await page.getByRole('button', { name: 'Correction' }).tap();
        assert.deepEqual(await runAxe(page), []);
        await noHorizontalOverflow(page);
        const smallest = await smallestFontPx(page);
        assert.ok(smallest.px >= 16, `${smallest.px}px: ${smallest.text} (${smallest.element})`);
        // Every control is at least 44×44.
        const small = await page.evaluate(() => [...document.querySelectorAll('button, input, [tabindex]')]
          .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
          .filter(([, r]) => r.width < 44 || r.height < 44).map(([name]) => name));
        assert.deepEqual(small, []);
      } finally {
        await close();
      }
    }
  });

  test('printed, the page is a worksheet: no buttons, no status, no credits, fields as lines', async () => {
    const { page, close } = await openInChromium(browser, pagePath);
    try {
      await page.emulateMedia({ media: 'print' });
      for (const hidden of ['button', '[role=status]', 'footer', '[role=timer]'])
        for (const element of await page.locator(hidden).all())
          assert.equal(await element.isVisible(), false, hidden);
      assert.equal(await page.locator('#source').isVisible(), true);
        const frames = await page.locator('input[type=text]').evaluateAll((all) => all.map((e) => {
        const style = getComputedStyle(e);
        return [style.borderTopWidth, style.borderLeftWidth, style.borderBottomStyle];
      }));
      for (const frame of frames)
        assert.deepEqual(frame, ['0px', '0px', 'solid']);
    } finally {
      await close();
    }
  });

  test('the Nu checker finds no error', async () => {
    const report = await vnuCheck([pagePath]);
    assert.deepEqual(Object.values(report), [[]]);
  });
});

describe('Firefox ESR', () => {
  let browser;
  before(async () => { browser = await launchFirefox(); });
  after(async () => { await browser?.close(); });

  test('select, drop, place, type and "Correction"', async () => {
    const { page, errors, alerts, close } = await openInFirefox(browser, pagePath, { width: 390, height: 844 });
    try {
      const value = (n) => page.$eval(`#answer-${n}`, (e) => e.value);
      const said = (n) => page.$eval(`#feedback-${n}`, (e) => e.textContent);
      // Keyboard selection in the source text.
      await page.focus('#source');
      for (let k = 0; k < 5; ++k) {
        await page.keyboard.down('Control');
        await page.keyboard.down('Shift');
        await page.keyboard.press('ArrowRight');
        await page.keyboard.up('Shift');
        await page.keyboard.up('Control');
      }
      await page.keyboard.down('Shift');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.up('Shift');
      assert.equal(await page.evaluate(() => getSelection().toString()), answer[1]);
      await page.click('#place-1');
      assert.equal(await value(1), answer[1]);

      // Drops, made of the drag events with the text (the driver cannot drag a selection).
      const drop = (n, text) => page.$eval(`#answer-${n}`, (target, piece) => {
        const data = new DataTransfer();
        data.setData('text/plain', piece);
        const fire = (type) => target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
        return [fire('dragenter'), fire('dragover'), fire('drop')].every((notCancelled) => !notCancelled);
      }, text);
      assert.equal(await drop(2, answer[1]), true);
      assert.equal(await value(2), '');
      assert.equal(await said(2), 'Réponse incorrecte');
      assert.equal(await drop(2, answer[2]), true);
      assert.equal(await value(2), answer[2]);
      assert.equal(await said(2), '');
      assert.equal(await drop(3, quoted), true);
      assert.equal(await value(3), quoted);

      await page.click('#answer-5');
      await page.keyboard.type('C:\\logos\\');
      await page.click('#correction');
      const judged = await page.$$eval('.feedback', (all) => all.map((e) => e.textContent));
      assert.deepEqual(judged, ['Juste', 'Juste', 'Juste', 'Juste', 'Faux']);
      assert.deepEqual(await page.evaluate(() => window.quorvane), { total: 5, right: 4, finished: true });
      assert.deepEqual([errors, alerts], [[], []]);
    } finally {
      await close();
    }
  });
});
