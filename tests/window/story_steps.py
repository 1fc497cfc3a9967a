"""Steps through the bundled story that several window tests take on the way to what they are
about, each as a player takes it with the mouse."""

from unread_window import Game

CALL = "Phone/Call/Screen"


def ring_mias_call(game: Game) -> None:
    """Welcome played through its choice (a line a frame, seed 1), then home, where Mia rings:
    returns when the call's Answer button can be clicked."""
    game.start("--scene", "PlayScene", "--fast", "--seed", "1")
    game.wait_log(r"Entered the Flow - Title State\.")
    game.click_node("Phone/Lock")
    game.wait_log(r"Entered the Flow - Apps State\.")
    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.click_node("*/Content/Welcome")
    game.click_text("Looks great! When do I start?", under="Phone/Screens/Chat")
    game.click_node("Phone/Screens/Chat/Composer/Continue/Button")
    game.wait_log(r"Phone call triggered\.")
    game.wait_node(CALL + "/Answer", reachable=True)
