// WebKitGTK, the engine of every browser on an iPhone, driven over classic
// HTTP WebDriver: Debian's webkit2gtk-driver gives WebKitWebDriver, which
// starts the MiniBrowser of libwebkit2gtk in automation mode. MiniBrowser needs
// a display: without DISPLAY, a private Xvfb is started (-displayfd tells its
// number). Elements are found by CSS and then by their computed role and
// accessible name (WebDriver's "computedrole" and "computedlabel"), so that
// the tests name controls as the other browser tests do.
//
//   const webkit = await launchWebKit();        // null when it cannot run here
//   const page = await webkit.open(htmlPath);
//   await page.click(await page.byRole('button', 'Valider'));
//   await webkit.close();
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { pathToFileURL } from 'node:url';

// The MiniBrowser of the installed WebKitGTK (/usr/lib/<arch>/webkit2gtk-4.*/).
export function miniBrowser() {
  if (process.env.WEBKIT_MINIBROWSER)
    return process.env.WEBKIT_MINIBROWSER;
  for (const lib of ['/usr/lib', ...readdirSync('/usr/lib').filter((d) => d.endsWith('-linux-gnu')).map((d) => `/usr/lib/${d}`)]) {
    let entries = [];
    try {
      entries = readdirSync(lib).filter((d) => /^webkit2gtk-4\.\d$/.test(d)).sort().reverse();
    } catch {
      continue;
    }
    for (const d of entries) {
      if (existsSync(`${lib}/${d}/MiniBrowser`))
        return `${lib}/${d}/MiniBrowser`;
    }
  }
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A private X server; resolves to { display, stop }.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let number = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    xvfb.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (number.includes('\n'))
        resolve({ display: `:${number.trim()}`, stop: () => xvfb.kill() });
    });
  });
}

const W3C_ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

class WebDriverError extends Error {}

// An element's reference as the driver gave it.
const idOf = (element) => element[W3C_ELEMENT] ?? element.ELEMENT;

// One WebDriver session of MiniBrowser.
class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (!response.ok)
      throw new WebDriverError(`${method} ${path}: ${reply.value?.error}: ${reply.value?.message}`);
    return reply.value;
  }

  goto(url) { return this.command('POST', '/url', { url }); }
  title() { return this.command('GET', '/title'); }
  // Runs `script` (a function's body; its arguments in `arguments`) in the page.
  execute(script, ...args) { return this.command('POST', '/execute/sync', { script, args }); }

  async all(css, within) {
    const path = within ? `/element/${idOf(within)}/elements` : '/elements';
    return this.command('POST', path, { using: 'css selector', value: css });
  }

  role(element) { return this.command('GET', `/element/${idOf(element)}/computedrole`); }
  label(element) { return this.command('GET', `/element/${idOf(element)}/computedlabel`); }

  // The elements of that role whose accessible name is `name` (a string, or a
  // RegExp), in the document's order; CSS narrows the candidates first.
  async allByRole(role, name, within) {
    const candidates = {
      button: 'button, [role=button], input[type=button], input[type=submit]',
      radio: 'input[type=radio], [role=radio]',
      textbox: 'input:not([type]), input[type=text], textarea, [role=textbox]',
      group: 'fieldset, [role=group]',
      heading: 'h1, h2, h3, [role=heading]',
    }[role] ?? `[role=${role}]`;
    const found = [];
    for (const element of await this.all(candidates, within)) {
      if ((await this.role(element)) !== role)
        continue;
      const label = (await this.label(element)).trim();
      if (name instanceof RegExp ? name.test(label) : label === name)
        found.push(element);
    }
    return found;
  }

  async byRole(role, name, within) {
    const found = await this.allByRole(role, name, within);
    if (found.length !== 1)
      throw new WebDriverError(`${found.length} ${role} named ${name}`);
    return found[0];
  }

  click(element) { return this.command('POST', `/element/${idOf(element)}/click`, {}); }
  clear(element) { return this.command('POST', `/element/${idOf(element)}/clear`, {}); }
  type(element, text) { return this.command('POST', `/element/${idOf(element)}/value`, { text }); }
  text(element) { return this.command('GET', `/element/${idOf(element)}/text`); }
  selected(element) { return this.command('GET', `/element/${idOf(element)}/selected`); }
  value(element) { return this.command('GET', `/element/${idOf(element)}/property/value`); }
  displayed(element) { return this.command('GET', `/element/${idOf(element)}/displayed`); }
}

// Starts WebKitWebDriver (and Xvfb when there is no display); resolves to
// { open(htmlPath), close() }, or to null with `reason` set when WebKitGTK is
// not installed here.
export async function launchWebKit() {
  const binary = miniBrowser();
  if (!binary)
    return { unavailable: 'MiniBrowser de WebKitGTK introuvable (paquet libwebkit2gtk-4.1-0)' };
  let xvfb = null;
  const env = { ...process.env };
  if (!env.DISPLAY) {
    xvfb = await startXvfb();
    env.DISPLAY = xvfb.display;
  }
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_WEBDRIVER ?? 'WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const stop = () => {
    driver.kill();
    xvfb?.stop();
  };
  const started = await new Promise((resolve) => {
    driver.on('error', () => resolve(false));
    const poll = async (left) => {
      try {
        const status = await (await fetch(`${base}/status`)).json();
        if (status.value?.ready !== undefined)
          return resolve(true);
      } catch {
        // not listening yet
      }
      if (left <= 0)
        return resolve(false);
      setTimeout(() => poll(left - 1), 100);
    };
    poll(300);
  });
  if (!started) {
    stop();
    return { unavailable: 'WebKitWebDriver ne démarre pas (paquet webkit2gtk-driver)' };
  }
  const sessions = [];
  return {
    async open(htmlPath) {
      const response = await fetch(`${base}/session`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
        }),
      });
      const reply = await response.json();
      if (!response.ok)
        throw new WebDriverError(`new session: ${reply.value?.message}`);
      const session = new Session(base, reply.value.sessionId);
      sessions.push(session);
      await session.goto(pathToFileURL(htmlPath).href);
      return session;
    },
    async closePage(session) {
      await fetch(`${base}/session/${session.id}`, { method: 'DELETE' });
      sessions.splice(sessions.indexOf(session), 1);
    },
    async close() {
      for (const session of sessions)
        await fetch(`${base}/session/${session.id}`, { method: 'DELETE' }).catch(() => {});
      stop();
    },
  };
}
