"""The phone's clock follows the story, whatever the machine's clock says: the lock screen and
the status bar show the first night, 11:40 on Friday the 6th, and the status bar still shows
it once the phone is unlocked by mouse. A restart after the stranger's second message (a save
written as the story leaves it) opens on the second night, Saturday at 11:35."""

import json

from unread_window import Game, run

FIRST_NIGHT = ["Welcome", "FirstShift", "UnknownNumber", "TessFirstNight", "AfterShift",
               "JonahHandover", "SecondMessage"]


def test(game: Game) -> None:
    game.start("--scene", "PlayScene")
    game.wait_log(r"Entered the Flow - Title State\.")
    game.wait_text("11:40", under="Phone/Lock/Time")
    game.wait_text("Friday, 6", under="Phone/Lock/Date")
    game.wait_text("Friday, 6", under="Phone/StatusBar/Date")
    game.screenshot("lock-first-night.png")
    game.click_node("Phone/Lock")
    game.wait_node("Phone/Screens/Home")
    game.wait_text("11:40", under="Phone/StatusBar/Time")
    game.stop()

    (game.data_dir / "messageData.json").write_text(
        json.dumps({"completedMessages": FIRST_NIGHT, "pendingMessages": []}))
    game.start("--scene", "PlayScene")
    game.wait_text("11:35", under="Phone/Lock/Time")
    game.wait_text("Saturday, 7", under="Phone/Lock/Date")
    game.screenshot("lock-second-night.png")


run(test)
