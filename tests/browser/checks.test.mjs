// The shared page checks find what they are for (a check that finds nothing
// would let every page pass): a sound page passes them all, a faulty one
// fails each, in Chromium on a phone and, for axe-core, in Firefox ESR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  launchChromium, openInChromium, launchFirefox, openInFirefox,
  runAxe, vnuCheck, overflowingElements, noHorizontalOverflow, smallestFontPx,
} from './support/browsers.mjs';

const sound = `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Exercice</title><style>body { font: 16px/1.5 serif; margin: 1rem; } input { font-size: 16px; width: 100%; box-sizing: border-box; }</style></head>
<body><main><h1>Exercice</h1><p lang="grc">ὁ λόγος</p><label for="r1">Réponse 1</label><input id="r1" type="text"></main></body></html>
`;
// No doctype, no lang, no label, a stray end tag, a box wider than a phone, small print.
const faulty = `<html><head><title>Exercice</title><meta name="viewport" content="width=device-width, initial-scale=1"></head>
<body><p style="font-size: 10px">petit</span></p><div style="width: 500px">large</div><input type="text"></body></html>
`;

let dir;
let chromium;
let firefox;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'quorvane-checks-'));
  writeFileSync(join(dir, 'sound.html'), sound);
  writeFileSync(join(dir, 'faulty.html'), faulty);
  [chromium, firefox] = await Promise.all([launchChromium(), launchFirefox()]);
});
after(async () => {
  await chromium?.close();
  await firefox?.close();
});

test('the Nu checker passes the sound page and names the faults of the other', async () => {
  const report = await vnuCheck([join(dir, 'sound.html'), join(dir, 'faulty.html')]);
  assert.deepEqual(report[join(dir, 'sound.html')], []);
  const messages = report[join(dir, 'faulty.html')].map((e) => e.message);
  assert.ok(messages.some((m) => /doctype/i.test(m)), messages.join('\n'));
  assert.ok(messages.some((m) => /Stray end tag.*span/.test(m)), messages.join('\n'));
});

for (const [engine, open] of [
  ['Chromium phone', (path) => openInChromium(chromium, path, { phone: true })],
  ['Firefox ESR', (path) => openInFirefox(firefox, path, { width: 390, height: 844 })],
]) {
  test(`${engine}: axe-core, the width and the size of text`, async () => {
    const good = await open(join(dir, 'sound.html'));
    assert.deepEqual(await runAxe(good.page), []);
    await noHorizontalOverflow(good.page);
    assert.equal((await smallestFontPx(good.page)).px, 16);
    await good.close();

    const bad = await open(join(dir, 'faulty.html'));
    const violations = (await runAxe(bad.page)).map((v) => v.id);
    for (const id of ['html-has-lang', 'label'])
      assert.ok(violations.includes(id), `${id} not in ${violations}`);
    const wide = await overflowingElements(bad.page);
    assert.ok(wide.some((w) => w.startsWith('div: ')), wide.join('\n'));
    await assert.rejects(noHorizontalOverflow(bad.page), /elements wider than the viewport/);
    assert.deepEqual(await smallestFontPx(bad.page), { px: 10, text: 'petit', element: 'p' });
    await bad.close();
  });
}
