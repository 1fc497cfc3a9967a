// A conversation completed in the page is kept as the desktop keeps it: Welcome played to its
// end leaves a messageData.json byte for byte the desktop build's, and it is still there after
// the page is reloaded and after the browser is closed and a new one opened on the same profile.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { run, SKIP } from './unread_page.mjs';

async function playWelcome(game) {
  await game.start('?fast');
  await game.waitLog(/Entered the Title State\./);
  await game.clickNode('Title/Disclaimer/Screen/Card/Accept');
  await game.clickNode('Title/Start');
  await game.clickNode('Phone/Lock');
  await game.clickNode('Phone/Screens/Home/Apps/Messages');
  await game.clickNode('Phone/Screens/Messages/List/Viewport/Content/Welcome');
  await game.clickNode('*/Choices/ChoiceButton(Clone)');
  await game.waitLog(/Marked message as completed: Welcome/);
}

run(async (t) => {
  const desktop = process.env.UNREAD_DESKTOP_GAME;
  if (!desktop) {
    console.log('UNREAD_DESKTOP_GAME is not set: scripts/test-web.sh sets it');
    process.exit(SKIP);
  }
  const desktopData = join(t.work, 'desktop-data');
  execFileSync(desktop, ['--headless', '--fast', '--assets', join(process.env.UNREAD_SOURCE, 'assets'),
                         '--script', join(process.env.UNREAD_SOURCE, 'tests/web/welcome_first_answer.script'),
                         '--data-dir', desktopData], { stdio: 'ignore' });
  const expected = readFileSync(join(desktopData, 'messageData.json'), 'utf8');

  let game = await t.open('profile');
  await playWelcome(game);
  await game.waitPersisted();
  t.equal(await game.readSave('messageData.json'), expected, 'messageData.json after Welcome');

  await game.page.reload();
  await game.waitFor('the page again', () => game.page.evaluate(() => typeof Module.FS !== 'undefined' && Module.calledRun));
  t.equal(await game.readSave('messageData.json'), expected, 'messageData.json after a reload');

  await t.close(game);
  game = await t.open('profile');  // a new browser process on the same profile folder
  await game.start();
  await game.waitLog(/Entered the Title State\./);
  t.equal(await game.readSave('messageData.json'), expected, 'messageData.json in a new browser');
  // And the game plays on from it: Welcome is done, FirstShift is open.
  await game.clickNode('Title/Disclaimer/Screen/Card/Accept');
  await game.clickNode('Title/Start');
  await game.waitLog(/Message already completed: Welcome/);
});
