// The teacher's emphasis as the modern pages will show it: the HTML that the
// program makes of each text of tests/markup_cases.json (checked there by
// tests/text/tst_teacher_markup.cpp), each inside a <p> of one page. The Nu
// checker finds no error; in Chromium and Firefox ESR no dialog opens, no
// script runs but the page's own, every paragraph shows the text it should
// with only the allowed elements, and the page's own script after them all
// still runs.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  launchChromium, openInChromium, launchFirefox, openInFirefox, vnuCheck,
} from './support/browsers.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { cases } = JSON.parse(readFileSync(join(root, 'tests/markup_cases.json'), 'utf8'));

let pagePath;
before(() => {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-markup-'));
  pagePath = join(dir, 'markup.html');
  const paragraphs = cases.map((c, i) => `<p id="case-${i}"${c.lineBreaks === 'breaks' ? ' class="breaks"' : ''}>${c.html}</p>`);
  writeFileSync(pagePath, `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><title>Mise en valeur</title></head><body>
<main>
${paragraphs.join('\n')}
</main>
<script>document.body.dataset.ready = String(document.querySelectorAll('main > p').length);</script>
</body></html>
`);
});

test('the Nu checker finds no error in the page', async () => {
  const report = await vnuCheck([pagePath]);
  assert.deepEqual(report[resolve(pagePath)], []);
});

// What each paragraph shows (a <br> as a space, or as a line break in the
// paragraphs whose line breaks are kept), and the elements found that are not
// allowed there: a tag name, or a tag with an attribute.
function shownTexts(page) {
  return page.evaluate(() => {
    const allowed = new Set(['B', 'I', 'U', 'EM', 'STRONG', 'SUP', 'SUB', 'BR', 'SPAN']);
    return [...document.querySelectorAll('main > p')].map((p) => {
      const br = p.classList.contains('breaks') ? '\n' : ' ';
      const strange = [];
      const walk = (node) => {
        let text = '';
        for (const child of node.childNodes) {
          if (child.nodeType === Node.TEXT_NODE) {
            text += child.data;
          } else if (child.nodeType === Node.ELEMENT_NODE) {
            const attributes = [...child.attributes].map((a) => `${a.name}="${a.value}"`).join(' ');
            if (!allowed.has(child.tagName) || (child.tagName === 'SPAN' ? attributes !== 'lang="grc"' : attributes !== ''))
              strange.push(`<${child.tagName.toLowerCase()} ${attributes}>`);
            text += child.tagName === 'BR' ? br : walk(child);
          } else {
            strange.push(`node of type ${child.nodeType}`);
          }
        }
        return text;
      };
      const text = walk(p);
      return { id: p.id, text, strange };
    });
  });
}

const engines = [
  { name: 'Chromium', launch: launchChromium, open: openInChromium },
  { name: 'Firefox ESR', launch: launchFirefox, open: openInFirefox },
];

for (const engine of engines) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.launch(); });
    after(async () => { await browser?.close(); });

    test('every text shows as itself, with only the allowed elements, and runs nothing', async () => {
      const opened = await engine.open(browser, pagePath);
      const { page } = opened;
      try {
        assert.equal(await page.evaluate(() => document.body.dataset.ready), String(cases.length));
        const shown = await shownTexts(page);
        assert.deepEqual(shown.map((s) => s.id), cases.map((c, i) => `case-${i}`));
        const wrong = [];
        cases.forEach((c, i) => {
          if (shown[i].text !== c.plain || shown[i].strange.length > 0)
            wrong.push(`${c.case}: ${JSON.stringify(shown[i])}`);
        });
        assert.deepEqual(wrong, []);
        assert.equal(await page.evaluate(() => document.scripts.length), 1);
        assert.deepEqual(opened.alerts, []);
        assert.deepEqual(opened.errors, []);
      } finally {
        await opened.close();
      }
    });
  });
}
