// The page as a player meets it: the start button, the disclaimer accepted once it has faded
// in, the phone picked up and unlocked, Messages, and Welcome's first bubble, all with real
// clicks on the canvas. On the way, the browser's back gesture goes back a screen (Messages to
// home), as the phone's back key does.
import { run } from './unread_page.mjs';

run(async (t) => {
  const game = await t.open();
  await game.start();
  await game.waitLog(/Entered the Title State\./);
  await game.clickNode('Title/Disclaimer/Screen/Card/Accept');
  await game.clickNode('Title/Start');
  await game.waitLog(/Entered the Play State\./);
  await game.clickNode('Phone/Lock');
  await game.clickNode('Phone/Screens/Home/Apps/Messages');
  await game.waitLog(/Entered the Flow - Inbox State\./);
  // Once the move to the inbox is over and its back control takes presses.
  await game.waitFor('the inbox', async () =>
    (await game.nodes()).some((n) => n.path.endsWith('/Welcome') && n.top));
  await game.page.goBack();
  await game.waitLog(/Entered the Flow - Apps State\./);
  await game.clickNode('Phone/Screens/Home/Apps/Messages');
  await game.clickNode('Phone/Screens/Messages/List/Viewport/Content/Welcome');
  const bubble = await game.waitFor('the first bubble', async () =>
    (await game.nodes()).find((n) => n.path.endsWith('/MessageText') && n.text.length > 0), 30000);
  console.log(`-- first bubble: ${bubble.text}`);
  await game.screenshot('chat.png');
});
