// One tab plays on a profile at a time: a second tab of the same browser profile is told, in
// plain words, that the game is open in another tab, and never starts a game on the same saves.
import { run } from './unread_page.mjs';

run(async (t) => {
  const first = await t.open();
  await first.start();
  await first.waitLog(/Entered the Title State\./);
  const second = await t.newPage(first);
  await second.goto();
  const said = await second.page.locator('#status').filter({ hasText: 'another tab' })
    .textContent({ timeout: 60000 });
  console.log(`-- the second tab says: ${said}`);
  t.ok(!(await second.page.locator('#start').isVisible()), 'the second tab offers to start');
  t.ok(!second.logs.some((l) => /GameStateManager Started/.test(l)), 'a second game started');
});
