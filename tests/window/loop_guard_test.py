"""A story whose lock button presses itself, tapped in the window: the game starts with the
check's warning naming the file and line, the tap ends with one error line for the refused
repeat, the lock's own calls still run (the home screen opens), and the game answers the next
taps as always."""

import shutil

from unread_window import Failure, Game, run

SELF_PRESS = "              - {node: Phone/Lock, component: Button, method: Press}\n"
REFUSED = r"A control event was raised again by its own calls \(.*Phone/Lock/Button\.Press.*\)"


def test(game: Game) -> None:
    assets = game.work / "assets"
    shutil.copytree(game.assets, assets)
    scene = assets / "scenes" / "PlayScene.yaml"
    text = scene.read_text(encoding="utf-8")
    anchor = "              - {node: Navigation, component: SwitchState, method: TransitionToAppState}\n"
    at = text.index("      - name: Lock\n")
    call = text.index(anchor, at) + len(anchor)
    scene.write_text(text[:call] + SELF_PRESS + text[call:], encoding="utf-8")

    game.start("--scene", "PlayScene", "--fast", "--seed", "1", assets=str(assets))
    game.wait_log(r"scenes/PlayScene\.yaml:\d+: control events call each other round: "
                  r"Phone/Lock Button\.onClick -> Phone/Lock/Button\.Press")
    game.wait_log(r"Entered the Flow - Title State\.")
    lock = game.screenshot("lock.png")
    game.click_node("Phone/Lock")
    game.wait_log(REFUSED)
    game.wait_log(r"Entered the Flow - Apps State\.")
    game.wait_picture_change(lock)
    game.screenshot("home-after-the-refused-repeat.png")
    refused = [line for line in game.lines() if "raised again by its own calls" in line]
    if len(refused) != 1:
        raise Failure(f"not one error line for the one tap: {refused}")
    # Still answering: the messages app opens.
    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.wait_log(r"Entered the Flow - Inbox State\.")


run(test)
