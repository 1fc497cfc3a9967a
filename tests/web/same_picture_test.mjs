// The page draws what the desktop build draws: the disclaimer over the title, once it has faded
// in, from the same seed at the same window size, compared pixel by pixel with the desktop
// build's screenshot of the same moment. Browsers draw through WebGL and the desktop here
// through SDL's software renderer, so edges may differ by a shade; anything more is a fault.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { run, SKIP } from './unread_page.mjs';

// A pixel differs when one of its channels is further apart than this; at most so many may.
const kChannelTolerance = 40;
const kDifferingShare = 0.01;

run(async (t) => {
  const desktop = process.env.UNREAD_DESKTOP_GAME;
  if (!desktop) {
    console.log('UNREAD_DESKTOP_GAME is not set: scripts/test-web.sh sets it');
    process.exit(SKIP);
  }
  const reference = join(t.work, 'desktop-title.png');
  execFileSync(desktop, ['--headless', '--frames', '240', '--seed', '1', '--window', '540x960',
                         '--screenshot', reference, '--assets', join(process.env.UNREAD_SOURCE, 'assets'),
                         '--data-dir', join(t.work, 'desktop-data')], { stdio: 'ignore' });

  const game = await t.open();
  await game.start('?seed=1');
  await game.waitLog(/Entered the Title State\./);
  // Whole once its accept button takes taps; the mouse rests away from every control.
  await game.waitFor('the faded-in disclaimer', async () =>
    (await game.nodes()).some((n) => n.path === 'Title/Disclaimer/Screen/Card/Accept' && n.top));
  await game.page.mouse.move(2, 2);
  await game.page.waitForTimeout(300);
  const shot = await game.screenshot('web-title.png');

  const compared = await game.page.evaluate(async ([a, b, tolerance]) => {
    const load = (data) => new Promise((done, fail) => {
      const image = new Image();
      image.onload = () => done(image);
      image.onerror = () => fail(new Error('a screenshot cannot be read'));
      image.src = `data:image/png;base64,${data}`;
    });
    const pixels = (image) => {
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [pixels(await load(a)), pixels(await load(b))];
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(x.data[i + c] - y.data[i + c]) > tolerance) { ++differing; break; }
      }
    }
    return { differing, total: x.width * x.height };
  }, [readFileSync(reference).toString('base64'), readFileSync(shot).toString('base64'), kChannelTolerance]);

  if (compared.size) throw new Error(`the pictures differ in size: ${compared.size}`);
  const share = compared.differing / compared.total;
  console.log(`-- ${compared.differing} of ${compared.total} pixels differ (${(share * 100).toFixed(2)}%)`);
  t.ok(share <= kDifferingShare, `${(share * 100).toFixed(2)}% of the pixels differ from the desktop's`);
});
