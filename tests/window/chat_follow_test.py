"""The chat as a player meets it, by mouse and keyboard: a name typed on the Profile screen is on
the first answer after a restart, before Profile is opened again; the player's own answer
scrolls into view after they scrolled up with the wheel; a bubble that arrives while they read
back shows the "New messages" pill, and a click on it scrolls down to it."""

import time

from unread_window import Failure, Game, NodeRect, run

LIST = "Phone/Screens/Chat/List"
ANSWER = "Looks great! When do I start?"
PILL = "↓  New messages"


def inside(node: NodeRect, area: NodeRect) -> bool:
    return node.y >= area.y - 1 and node.y + node.height <= area.y + area.height + 1


def wait_in_view(game: Game, text: str, area: NodeRect, timeout: float = 5.0) -> NodeRect:
    """Waits until a bubble label showing `text` lies wholly within the list's rectangle."""
    deadline = time.monotonic() + timeout
    while True:
        shown = [n for n in game.nodes() if n.text == text and n.path.startswith(LIST + "/")]
        if shown and inside(shown[-1], area):
            return shown[-1]
        if time.monotonic() > deadline:
            where = f"at y {shown[-1].y}" if shown else "nowhere"
            raise Failure(f'"{text}" is not in the list\'s view ({area.y}..'
                          f'{area.y + area.height}) but {where}')
        time.sleep(0.05)


def last_bubble_below_view(game: Game, area: NodeRect) -> bool:
    bubbles = [n for n in game.nodes()
               if n.path.startswith(LIST + "/Viewport/Content/") and n.text]
    return bool(bubbles) and bubbles[-1].y >= area.y + area.height


def test(game: Game) -> None:
    # First run: the player names themself.
    game.start("--scene", "PlayScene", "--seed", "2")
    game.wait_log(r"Entered the Flow - Title State\.")
    game.click_node("Phone/Lock")
    game.click_node("Phone/Screens/Home/Apps/Profile")
    game.click_node("Phone/Screens/Profile/NameCard/NameField")
    game.key("BackSpace", times=3)
    game.type("Robin")
    game.key("Return")
    game.wait_text("Robin", under="Phone/Screens/Profile")
    game.stop()

    # Second run: straight to the chat, Profile never opened.
    game.start("--scene", "PlayScene", "--seed", "2")
    game.wait_log(r"Entered the Flow - Title State\.")
    game.click_node("Phone/Lock")
    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.click_node("*/Content/Welcome")
    game.wait_text(ANSWER, under="Phone/Screens/Chat/Composer", timeout=30)
    area = game.wait_node(LIST)

    # Read back to the top, then answer: the answer comes into view, with the name.
    game.scroll(*area.middle, -15)
    game.wait_text("Hey! You must be the new moderator. Welcome to the Halo safety team.",
                   under=LIST)
    game.click_text(ANSWER, under="Phone/Screens/Chat/Composer")
    wait_in_view(game, ANSWER, area)
    game.wait_text("Robin", under=LIST)
    game.screenshot("chat-answer-in-view.png")

    # Read back again while Mia writes: her next bubble arrives out of view, with the pill.
    game.scroll(*area.middle, -15)
    pill = game.wait_text(PILL, under="Phone/Screens/Chat", timeout=30, reachable=True)
    if not last_bubble_below_view(game, area):
        raise Failure("the newest bubble is in view: the reader was moved")
    game.screenshot("chat-scrolled-up-new-messages-pill.png")
    game.click(*pill.middle)
    game.wait_no_text(PILL, timeout=5)
    deadline = time.monotonic() + 5
    while last_bubble_below_view(game, area):
        if time.monotonic() > deadline:
            raise Failure("the pill's click did not bring the newest bubble into view")
        time.sleep(0.05)
    game.screenshot("chat-after-the-pill.png")


run(test)
