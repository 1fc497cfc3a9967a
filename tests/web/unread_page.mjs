// The page's test rig: Debian's Chromium, headless, driven by playwright-core, on the page that
// the browser build made (served from 127.0.0.1 only). A test is a small script beside this one:
//
//   import { run } from './unread_page.mjs';
//   run(async (t) => {
//     const game = await t.open();                  // a browser with a profile of its own
//     await game.start();                           // the page's "Tap to start"
//     await game.waitLog(/Entered the Title State\./);
//     await game.clickText('I understand');         // a control by the text it shows
//     await game.clickNode('Title/Start');          // or by its path in the scene
//     t.equal(await game.readSave('messageData.json'), '...');
//   });
//
// Taps are real mouse clicks on the canvas, at the middle of the node as the game reports it
// (the game's `unread_node_rects`, the rows `unread --node-rects` writes). Every test fails on
// a console error or an uncaught page error. The environment (tests/web/CMakeLists.txt):
// UNREAD_PAGE (the page's folder), UNREAD_WORK (a fresh folder of the test's own),
// UNREAD_DESKTOP_GAME (the desktop build's game, for comparisons), UNREAD_NODE_GAME (the game
// built for Node.js) and UNREAD_CHROMIUM (the browser; else `chromium` on PATH).
import { existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const SKIP = 77;

async function playwright() {
  const module = join(here, 'node_modules', 'playwright-core', 'index.mjs');
  if (!existsSync(module)) {
    console.log('playwright-core is not installed here: run scripts/test-web.sh');
    process.exit(SKIP);
  }
  return import(module);
}

function chromiumPath() {
  if (process.env.UNREAD_CHROMIUM) return process.env.UNREAD_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    console.log('no chromium on PATH: run scripts/install-deps.sh --web');
    process.exit(SKIP);
  }
}

// One row of unread_node_rects: path x y width height top text.
function parseNodes(text) {
  return text.split('\n').filter((l) => l.length > 0).map((line) => {
    const [path, x, y, width, height, top, ...rest] = line.split('\t');
    return { path, x: +x, y: +y, width: +width, height: +height,
             top: top === '1' ? true : top === '0' ? false : null,
             text: rest.join('\t').replaceAll('\\n', '\n') };
  });
}

function matches(path, wanted) {
  return wanted.startsWith('*/') ? path.endsWith(wanted.slice(1)) : path === wanted;
}

class Game {
  constructor(t, page) {
    this.t = t;
    this.page = page;
    this.logs = [];
    this.seen = 0;  // waits look after the last line they matched
    page.on('console', (m) => {
      const text = m.text();
      this.logs.push(text);
      if (m.type() === 'error') t.problems.push(`console error: ${text}`);
    });
    page.on('pageerror', (e) => t.problems.push(`page error: ${e.message}`));
  }

  async goto(query = '') {
    this.logs = [];
    this.seen = 0;
    await this.page.goto(`${this.t.url}${query}`);
  }

  // The page's start button, clicked as a player would; then the game's first lines.
  async start(query = '') {
    await this.goto(query);
    await this.page.locator('#start').click({ timeout: 60000 });
    await this.waitLog(/GameStateManager Started/);
  }

  async waitFor(what, test, timeout = 30000) {
    const until = Date.now() + timeout;
    for (;;) {
      const found = await test();
      if (found) return found;
      if (Date.now() > until) throw new Error(`gave up waiting for ${what}`);
      await this.page.waitForTimeout(50);
    }
  }

  async waitLog(regex, timeout) {
    return this.waitFor(`a log line ${regex}`, async () => {
      for (let i = this.seen; i < this.logs.length; ++i) {
        if (regex.test(this.logs[i])) {
          this.seen = i + 1;
          return this.logs[i];
        }
      }
      return null;
    }, timeout);
  }

  async nodes() {
    return parseNodes(await this.page.evaluate(() => Module.ccall('unread_node_rects', 'string')));
  }

  // Waits until a tap would work the control, then clicks its middle on the canvas.
  async click(find, what, timeout) {
    const node = await this.waitFor(what, async () => (await this.nodes()).find(find), timeout);
    const box = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, scale: r.width / c.width };
    });
    const x = box.left + (node.x + node.width / 2) * box.scale;
    const y = box.top + (node.y + node.height / 2) * box.scale;
    await this.page.mouse.click(x, y);
    return node;
  }

  clickNode(path, timeout) {
    return this.click((n) => matches(n.path, path) && n.top === true, `the control ${path}`, timeout);
  }

  // The control showing `text`: a control whose own label or a label below it shows it.
  async clickText(text, timeout) {
    const what = `a control showing "${text}"`;
    const node = await this.waitFor(what, async () => {
      const nodes = await this.nodes();
      const label = nodes.find((n) => n.text === text);
      if (!label) return null;
      return nodes.filter((n) => n.top === true && label.path.startsWith(n.path))
                  .sort((a, b) => b.path.length - a.path.length)[0] ?? null;
    }, timeout);
    return this.clickNode(node.path, timeout);
  }

  async waitText(text, timeout) {
    return this.waitFor(`the text "${text}"`, async () => (await this.nodes()).find((n) => n.text === text), timeout);
  }

  // A file of the data folder as the game sees it (the page's copy of IndexedDB); null if absent.
  readSave(name) {
    return this.page.evaluate((file) => {
      try {
        return Module.FS.readFile(`/unread/${file}`, { encoding: 'utf8' });
      } catch {
        return null;
      }
    }, name);
  }

  // Resolves once the page has written the data folder back to IndexedDB after the last save.
  async waitPersisted() {
    await this.page.evaluate(() => new Promise((done) => {
      const previous = Module.unreadPersisted;
      Module.unreadPersisted = () => { Module.unreadPersisted = previous; done(); };
      Module.unreadPersist();
    }));
  }

  async screenshot(name) {
    const file = join(this.t.work, name);
    await this.page.locator('#canvas').screenshot({ path: file });
    console.log(`-- screenshot ${file}`);
    return file;
  }
}

class TestRun {
  constructor(chromium, url, work) {
    this.chromium = chromium;
    this.url = url;
    this.work = work;
    this.problems = [];
    this.contexts = [];
  }

  // A browser of its own on a profile folder (`profile` names it, so a later open can be a new
  // browser process on the same saves), and one page in it.
  async open(profile = 'profile') {
    const context = await this.chromium.launchPersistentContext(join(this.work, profile), {
      executablePath: chromiumPath(),
      headless: true,
      viewport: { width: 540, height: 960 },
      args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
             '--disable-sync', '--no-first-run', '--disable-quic'],
    });
    this.contexts.push(context);
    const page = context.pages()[0] ?? (await context.newPage());
    return new Game(this, page);
  }

  async newPage(game) {
    return new Game(this, await game.page.context().newPage());
  }

  async close(game) {
    const context = game.page.context();
    await context.close();
    this.contexts = this.contexts.filter((c) => c !== context);
  }

  equal(actual, expected, what = 'value') {
    if (actual !== expected) {
      throw new Error(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
    }
  }

  ok(value, what) {
    if (!value) throw new Error(what);
  }
}

export function run(test) {
  (async () => {
    const page = process.env.UNREAD_PAGE;
    const work = process.env.UNREAD_WORK;
    if (!page || !existsSync(join(page, 'unread.html'))) {
      console.log('the page is not built: run scripts/build-web.sh');
      process.exit(SKIP);
    }
    rmSync(work, { recursive: true, force: true });
    mkdirSync(work, { recursive: true });
    const { chromium } = await playwright();
    const server = await serve(page);
    const t = new TestRun(chromium, `http://127.0.0.1:${server.address().port}/unread.html`, work);
    let status = 0;
    try {
      await test(t);
      if (t.problems.length > 0) throw new Error(t.problems.join('\n'));
      console.log('passed');
    } catch (error) {
      console.log(`FAILED: ${error.message}`);
      writeFileSync(join(work, 'failure.txt'), String(error.stack ?? error));
      status = 1;
    } finally {
      for (const context of t.contexts) await context.close().catch(() => {});
      server.close();
    }
    process.exit(status);
  })();
}
