// A small learning platform for the package tests: a page at http://lms.test/
// that hosts scorm-again's SCORM 1.2 runtime as window.API and launches a SCO
// of the package the way a platform does (in a frame, in a frame within a
// frame, or in a window of its own). Everything is served from memory through
// the browser context's routing: no server, no network.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { convertBinary } from './support/browsers.mjs';

const require = createRequire(import.meta.url);
const runtime = readFileSync(require.resolve('scorm-again/scorm12'));

export const LMS = 'http://lms.test';
// A portal of another origin, without any runtime, that frames the SCO.
export const PORTAL = 'http://portal.test';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.xml': 'application/xml' };

// The platform's page. `preset` is the learner's record as the platform kept
// it from an earlier attempt (scorm-again's JSON form), or null.
function platformPage(withRuntime, preset) {
  const api = `<script src="/scorm-again/scorm12.js"></script>
<script>
window.API = new Scorm12API({ logLevel: 5 });
var preset = ${JSON.stringify(preset)};
if (preset) window.API.loadFromJSON(preset);
// Every call the SCO makes, with what the runtime answered.
window.lms = { calls: [] };
['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit'].forEach(function (name) {
  var real = window.API[name].bind(window.API);
  window.API[name] = function () {
    var args = Array.prototype.slice.call(arguments);
    var result = real.apply(null, args);
    window.lms.calls.push({ name: name, args: args, result: String(result), error: String(window.API.LMSGetLastError()) });
    return result;
  };
});
</script>`;
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Plateforme</title>
${withRuntime ? api : ''}
<script>
function launch(url, mode) {
  if (mode === 'window') { window.open(url, 'sco'); return; }
  var frame = document.createElement('iframe');
  frame.src = mode === 'nested' ? '/frame.html?' + encodeURIComponent(url) : url;
  frame.style.width = '100%'; frame.style.height = '600px';
  document.body.appendChild(frame);
}
</script></head><body></body></html>`;
}

// A page of the platform's layout between the platform and the SCO.
const framePage = `<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<iframe style="width:100%;height:600px"></iframe>
<script>document.querySelector('iframe').src = decodeURIComponent(location.search.slice(1));</script>
</body></html>`;

// Serves `files` ({'/sco/page.html': bytes}) and the platform in a fresh
// context. `portal` puts the platform's page at another origin, without a
// runtime. Returns the platform's page and helpers to launch and leave a SCO
// and to read what the runtime recorded.
export async function openPlatform(browser, files, { preset = null, portal = false } = {}) {
  const context = await browser.newContext();
  const errors = [];
  const served = new Map([
    ['/frame.html', framePage],
    ['/scorm-again/scorm12.js', runtime],
    ...Object.entries(files),
  ]);
  const serve = (route) => {
    const url = new URL(route.request().url());
    const body = url.pathname === '/index.html' ? platformPage(url.origin === LMS, preset) : served.get(url.pathname);
    if (body === undefined) return route.fulfill({ status: 404, body: 'absent' });
    return route.fulfill({ status: 200, contentType: types[extname(url.pathname)] ?? 'application/octet-stream', body });
  };
  await context.route(`${LMS}/**`, serve);
  await context.route(`${PORTAL}/**`, serve);
  context.on('page', (p) => p.on('pageerror', (e) => errors.push(String(e))));
  const page = await context.newPage();
  await page.goto(`${portal ? PORTAL : LMS}/index.html`);

  // Launches the SCO at `path` ('frame', 'nested' or 'window') and returns
  // its frame once its page has loaded.
  async function launch(path, mode = 'frame') {
    const url = `${LMS}${path}`;
    if (mode === 'window') {
      const [popup] = await Promise.all([context.waitForEvent('page'), page.evaluate(([u]) => launch(u, 'window'), [url])]);
      await popup.waitForLoadState('load');
      return popup.mainFrame();
    }
    await page.evaluate(([u, m]) => launch(u, m), [url, mode]);
    for (let i = 0; i < 200; i++) {
      const frame = page.frames().find((f) => f.url() === url);
      if (frame) {
        await frame.waitForLoadState('load');
        return frame;
      }
      await page.waitForTimeout(25);
    }
    throw new Error(`the SCO ${url} did not load`);
  }

  // Leaves the SCO as a student does, by going on to something else.
  async function leave(frame) {
    await frame.goto('about:blank');
  }

  // What the runtime recorded, and every call the SCO made.
  async function record() {
    return page.evaluate(() => {
      const core = window.API.cmi.core;
      const json = JSON.parse(window.API.renderCMIToJSONString());
      return {
        status: core.lesson_status,
        raw: core.score.raw,
        min: core.score.min,
        max: core.score.max,
        sessionTime: json.cmi.core.session_time,
        calls: window.lms.calls,
      };
    });
  }

  return { context, page, errors, launch, leave, record };
}

// Writes each record ({name: record}) as name.json and makes one package of
// them with quorvane-convert scorm; returns the package and the folder it was
// unpacked into. Given `lesson` ({title, order}), the records go into a
// lesson file (its exercises the names of `order`) and the package is the
// lesson's.
export function buildPackage(records, args = [], { lesson = null } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'quorvane-scorm-'));
  let inputs = Object.entries(records).map(([name, record]) => {
    const input = join(dir, `${name}.json`);
    writeFileSync(input, JSON.stringify(record));
    return input;
  });
  if (lesson) {
    const file = join(dir, 'séance.quorvane-lesson');
    const exercises = lesson.order.map((name) => `${name}.json`);
    writeFileSync(file, JSON.stringify({ format: 'quorvane-lesson', version: 1, title: lesson.title, introduction: '', exercises }));
    inputs = [file];
  }
  const packagePath = join(dir, 'paquet.zip');
  execFileSync(convertBinary, ['scorm', ...inputs, ...args, '-o', packagePath], { stdio: 'pipe' });
  const unpacked = join(dir, 'unpacked');
  execFileSync('unzip', ['-q', packagePath, '-d', unpacked]);
  return { packagePath, unpacked };
}
