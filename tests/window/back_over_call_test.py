"""The back key (Escape) while a call covers the phone: pressed five times while it rings and
five times while it plays, it leaves the call as it was and the home screen beneath unchanged.
However the answered call ends (hang-up, or the recording played to its end), the music comes
back: the log says so, and nothing is left muted."""

import shutil

from story_steps import CALL, ring_mias_call
from unread_window import Failure, Game, run

MUTED = r"The music is muted for the call\."
BACK = r"The music plays again after the call\."
BLOCKED = r"Back: no back control on top, nothing happens\."


def back_five_times_changes_nothing(game: Game, what: str) -> None:
    log_before = len(game.lines())
    game.key("Escape", times=5)
    for _ in range(5):  # each press is told: nothing on top takes it
        game.wait_log(BLOCKED, timeout=5)
    game.wait_node(CALL)
    game.wait_node("Phone/Screens/Home")
    for line in game.lines()[log_before:]:
        if "Entered the" in line:
            raise Failure(f"back during the {what} call moved a screen: {line}")


def test(game: Game) -> None:
    # Hung up.
    ring_mias_call(game)
    back_five_times_changes_nothing(game, "ringing")
    game.screenshot("call-ringing-after-back.png")
    game.wait_node(CALL + "/Answer", reachable=True)
    game.click_node(CALL + "/Answer")
    game.wait_log(MUTED)
    back_five_times_changes_nothing(game, "answered")
    game.click_node(CALL + "/HangUp")
    game.wait_log(BACK)
    game.wait_node("Phone/Screens/Home/Apps/Messages", reachable=True)
    game.stop()

    # Played to its end, on a fresh start of the story.
    shutil.rmtree(game.data_dir)
    ring_mias_call(game)
    game.click_node(CALL + "/Answer")
    game.wait_log(MUTED)
    back_five_times_changes_nothing(game, "answered")
    game.wait_log(BACK, timeout=90)
    game.wait_node("Phone/Screens/Home/Apps/Messages", reachable=True)
    game.screenshot("home-after-the-call-ended.png")


run(test)
