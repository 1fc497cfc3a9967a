"""Escape over the settings' reset question answers it with Cancel: the question closes and the
settings stay; a second Escape leaves them. A question left open by the top bar's back control
is not waiting when the player comes back, and nothing was erased."""

from unread_window import Failure, Game, run

QUESTION = "Reset the game?"
BLOCKED = r"Back: no back control on top, nothing happens\."


def open_settings(game: Game) -> None:
    game.click_node("Phone/Lock")
    game.wait_log(r"Entered the Flow - Apps State\.")
    game.click_node("Phone/Screens/Home/Apps/Settings")
    game.wait_log(r"Entered the Flow - Settings State\.")


def test(game: Game) -> None:
    game.start("--scene", "PlayScene")
    game.wait_log(r"Entered the Flow - Title State\.")
    open_settings(game)
    game.click_node("Phone/Screens/Settings/Phone/Reset/Button")
    game.wait_text(QUESTION)
    game.screenshot("settings-reset-question.png")

    log_before = len(game.lines())
    game.key("Escape")
    game.wait_no_text(QUESTION)
    game.wait_node("Phone/Screens/Settings/Phone/Reset/Button", reachable=True)
    for line in game.lines()[log_before:]:
        if "Entered the" in line:
            raise Failure(f"Escape over the question also left the settings: {line}")
    game.key("Escape")
    game.wait_log(r"Entered the Flow - Title State\.")

    # Left with the question open, by the top bar's own back control.
    open_settings(game)
    game.click_node("Phone/Screens/Settings/Phone/Reset/Button")
    game.wait_text(QUESTION)
    game.click_node("Phone/Screens/TopBar/Back")
    game.wait_log(r"Entered the Flow - Title State\.")
    open_settings(game)
    game.wait_node("Phone/Screens/Settings/Phone/Reset/Button", reachable=True)
    if any(node.text == QUESTION for node in game.nodes()):
        raise Failure("the question asked on the earlier visit is still open")
    game.expect_no_log(r"Save data deleted successfully\.")
    game.expect_no_log(BLOCKED)


run(test)
