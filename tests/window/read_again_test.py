"""Finished conversations read again, by mouse: after Welcome and Mia's call, the messages
screen lists Welcome under "Earlier" below the open conversations; clicking it shows the
conversation as it happened (Mia's lines and the player's answer, in order), with nothing to
answer and no typing, and "Back to messages" returns to the list. After a restart of the game
the row is still there, and Escape (the back key) leads back from it too. A picture of each is kept."""

from story_steps import CALL, ring_mias_call
from unread_window import Failure, Game, run

CHAT = "Phone/Screens/Chat"
ROWS = "Phone/Screens/Messages/List/Viewport/Earlier/Rows"
ANSWER = "Looks great! When do I start?"


def read_welcome_again(game: Game, shot: str, back_key: bool = False) -> None:
    game.click_node(ROWS + "/Welcome")
    game.wait_log(r"Reading again: Welcome")
    game.wait_text("Keep it close.", under=CHAT, reachable=True)
    game.wait_text(ANSWER, under=CHAT, reachable=True)
    game.wait_node(CHAT + "/Composer/ReadAgain/Button", reachable=True)
    nodes = game.nodes()
    if not any(n.path.startswith(CHAT + "/List/Viewport/Content/Recorded") for n in nodes):
        raise Failure("the conversation read again shows no recorded bubbles")
    if any(n.path.startswith(CHAT + "/Composer/Choices/") for n in nodes):
        raise Failure("a conversation read again offers answers")
    if any(n.path == CHAT + "/List/Viewport/Content/Typing" for n in nodes):
        raise Failure("a conversation read again shows the typing indicator")
    answer = [n for n in nodes if n.path.endswith("/Message/MessageText") and n.text == ANSWER]
    last = [n for n in nodes
            if n.path.endswith("/Message/MessageText") and n.text == "Keep it close."]
    if not answer or not last or answer[0].y >= last[0].y:
        raise Failure("the answer does not stand above Mia's last line")
    game.screenshot(shot)
    if back_key:
        game.key("Escape")
    else:
        game.click_node(CHAT + "/Composer/ReadAgain/Button")
    game.wait_node(ROWS + "/Welcome", reachable=True)


def test(game: Game) -> None:
    ring_mias_call(game)
    game.click_node(CALL + "/Answer")
    game.click_node(CALL + "/HangUp")
    game.wait_node("Phone/Screens/Home/Apps/Messages", reachable=True)

    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.wait_text("Earlier", under="Phone/Screens/Messages/List/Viewport/Earlier", reachable=True)
    game.wait_node(ROWS + "/Welcome", reachable=True)
    game.wait_node("Phone/Screens/Messages/List/Viewport/Content/FirstShift", reachable=True)
    game.screenshot("inbox-earlier.png")
    read_welcome_again(game, "welcome-read-again.png")
    if sum(1 for line in game.lines() if "Marked message as completed: Welcome" in line) != 1:
        raise Failure("reading Welcome again completed it again")

    # A restart keeps it.
    game.stop()
    game.start("--scene", "PlayScene", "--fast", "--seed", "1")
    game.wait_log(r"Entered the Flow - Title State\.")
    game.click_node("Phone/Lock")
    game.click_node("Phone/Screens/Home/Apps/Messages")
    read_welcome_again(game, "welcome-read-again-after-restart.png", back_key=True)
    game.stop()


run(test)
