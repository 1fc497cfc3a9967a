// One round of the page's figures in Debian's headless Chromium (bench/web/run.py runs it):
//   node bench/web/page_bench.mjs PAGE_FOLDER SCENE.yaml FRAMES
// Prints one JSON line: ready_ms (navigation to the game ready to start: the page, its code and
// the packed assets downloaded and compiled), first_ms (the start to the first frame on the
// canvas), frame_ms (the game's own time in each frame, in its per-frame callback, while the
// chat scrolls one wheel step a display frame) and frames (how many frames that measured).
import { join, dirname, basename } from 'node:path';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';

const here = dirname(fileURLToPath(import.meta.url));
const tests = join(here, '..', '..', 'tests', 'web');
const { chromium } = await import(join(tests, 'node_modules', 'playwright-core', 'index.mjs'));
const { serve } = await import(join(tests, 'serve.mjs'));

const [folder, sceneFile, framesText] = process.argv.slice(2);
const scene = basename(sceneFile, '.yaml');
const frames = Number(framesText ?? 300);
const server = await serve(folder);
const executablePath = process.env.UNREAD_CHROMIUM ??
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath, headless: true,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic'],
});
try {
  const page = await (await browser.newContext({ viewport: { width: 540, height: 960 } })).newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/unread.html`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.unreadReadyAt, null,
                             { timeout: 120000, polling: 20 });
  const ready = await page.evaluate(() => Module.unreadReadyAt);
  const first = await page.evaluate(([name, text]) => new Promise((done) => {
    Module.FS.writeFile(`/assets/scenes/${name}.yaml`, text);
    const start = performance.now();
    Module.unreadFirstFrame = () => done(performance.now() - start);
    Module.callMain(['--window', '540x960', '--scene', name]);
  }), [scene, readFileSync(sceneFile, 'utf8')]);
  const measured = await page.evaluate((count) => new Promise((done) => {
    const canvas = document.getElementById('canvas');
    const stats = () => Module.ccall('unread_frame_stats', 'string').split(' ').map(Number);
    let left = count;
    let before = null;
    const step = () => {
      if (before === null) before = stats();
      canvas.dispatchEvent(new WheelEvent('wheel', { deltaY: 100, deltaMode: 0, bubbles: true,
                                                     clientX: 270, clientY: 480 }));
      if (--left > 0) return requestAnimationFrame(step);
      requestAnimationFrame(() => {
        const after = stats();
        done({ frames: after[0] - before[0], ms: after[1] - before[1] });
      });
    };
    requestAnimationFrame(step);
  }), frames);
  if (process.env.BENCH_SHOT) await page.locator('#canvas').screenshot({ path: process.env.BENCH_SHOT });
  console.log(JSON.stringify({ ready_ms: ready, first_ms: first, frames: measured.frames,
                               frame_ms: measured.ms / Math.max(1, measured.frames) }));
} finally {
  await browser.close();
  server.close();
}
