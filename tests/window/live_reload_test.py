"""unread --watch in a window: a designer edits the conversation that is open in the chat, with
no input to the game. Each save shows on screen within a second: the edit (with the green
strip), a YAML slip (the red strip, the chat playing on with the last good version), the fix,
and an edit the start-up check would refuse (a conversation without its character), which is
not taken."""

import re
import shutil
import time
from pathlib import Path

from unread_window import Failure, Game, run

WELCOME = Path("content/conversations/Welcome.yaml")
FIRST = "Hey! You must be the new moderator. Welcome to the Halo safety team."
EDITED = "Hi! You must be the new moderator."
ON_SCREEN_WITHIN = 1.0  # seconds from the save to the window showing it


def save(assets: Path, text: str) -> float:
    """Writes the file as an editor does, and returns when."""
    (assets / WELCOME).write_text(text, encoding="utf-8")
    return time.monotonic()


def shown_within(game: Game, saved: float, what: str, find) -> None:
    node = find(timeout=5.0)
    took = time.monotonic() - saved
    print(f"-- {what}: on screen {took:.2f} s after the save")
    if took > ON_SCREEN_WITHIN:
        raise Failure(f"{what} took {took:.2f} s to show (at most {ON_SCREEN_WITHIN} s)")
    return node


def test(game: Game) -> None:
    assets = game.work / "assets"
    shutil.copytree(game.assets, assets)
    good = (assets / WELCOME).read_text(encoding="utf-8")

    game.start("--scene", "PlayScene", "--watch", "--fast", "--seed", "3", assets=str(assets))
    game.wait_log(r"Watching .* for changes")
    game.click_node("Phone/Lock")
    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.click_node("*/Content/Welcome")
    game.wait_text(FIRST, under="Phone/Screens/Chat")
    game.wait_text("Looks great! When do I start?", under="Phone/Screens/Chat")

    # An edit of the open conversation: it starts again, with the new line.
    edited = good.replace(FIRST, EDITED)
    saved = save(assets, edited)
    shown_within(game, saved, "the edited line",
                 lambda timeout: game.wait_text(EDITED, timeout, under="Phone/Screens/Chat"))
    shown_within(game, saved, "the green strip",
                 lambda timeout: game.wait_text(
                     "Reloaded content/conversations/Welcome.yaml", timeout,
                     under="ReloadNotice"))
    game.wait_log(r"Reloaded: Welcome starts again from its first line\.")
    game.wait_text("Looks great! When do I start?", under="Phone/Screens/Chat")
    game.screenshot("chat-reloaded-green-strip.png")

    # A YAML slip: the red strip names the file and line; the chat plays on.
    slip = edited.replace("    - messageText: Mostly.", "    - messageText: Mostly.\n   oops: [")
    saved = save(assets, slip)
    shown_within(game, saved, "the red strip",
                 lambda timeout: game.wait_text(
                     re.compile(r"^Not reloaded: the game plays on with the last good version\."
                                r"\\ncontent/conversations/Welcome\.yaml:\d+"), timeout,
                     under="ReloadNotice"))
    game.wait_log(r"Not reloaded: fix what is above")
    game.screenshot("chat-broken-red-strip.png")
    game.click_text("Nights? Nobody said night shift.", under="Phone/Screens/Chat")
    game.wait_text("Ha. Page four of your contract. Don't worry, nights are quiet.",
                   under="Phone/Screens/Chat")
    game.wait_text(re.compile(r"^Not reloaded"), under="ReloadNotice")  # still on show

    # The fix: the same version as before the slip, so nothing starts again.
    saved = save(assets, edited)
    shown_within(game, saved, "the green strip after the fix",
                 lambda timeout: game.wait_text(
                     "Reloaded content/conversations/Welcome.yaml", timeout,
                     under="ReloadNotice"))
    game.wait_no_text("Reloaded content/conversations/Welcome.yaml", timeout=10.0)

    # Refused at start-up, so refused here: a conversation without its character.
    before = len(game.lines())
    saved = save(assets, edited.replace("characterSO: Mia\n", "characterSO: ~\n", 1))
    shown_within(game, saved, "the refusal",
                 lambda timeout: game.wait_text(
                     re.compile(r"Welcome\.yaml:2: no characterSO"), timeout,
                     under="ReloadNotice"))
    game.screenshot("chat-refused-edit-red-strip.png")
    if any("starts again" in line for line in game.lines()[before:]):
        raise Failure("the refused edit was taken: the conversation started again")
    game.wait_text("Ha. Page four of your contract. Don't worry, nights are quiet.",
                   under="Phone/Screens/Chat")


run(test)
