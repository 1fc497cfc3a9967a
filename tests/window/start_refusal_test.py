"""A story the game refuses to start on, started in a window: the window lists each finding
as the check words it (the same lines the terminal gets), the list scrolls when it is long,
and Quit ends the game with the refusal's status. With --watch, fixing the files starts the
game in the same window, with no input."""

import re
import shutil
import time
from pathlib import Path

from unread_window import Failure, Game, run

HEADING = re.compile(r"^(\d+) errors? stops? the story$")


def break_story(assets: Path) -> dict[Path, str]:
    """Every conversation loses its character: one finding each. Returns the good texts."""
    good = {}
    for file in sorted((assets / "content" / "conversations").glob("*.yaml")):
        text = file.read_text(encoding="utf-8")
        if re.search(r"^characterSO: \w+$", text, re.M):
            good[file] = text
            file.write_text(re.sub(r"^characterSO: \w+$", "characterSO: ~", text, count=1,
                                   flags=re.M), encoding="utf-8")
    return good


def listed_in_terminal(game: Game) -> list[str]:
    lines = game.lines()
    at = max(i for i, line in enumerate(lines) if "The story has errors" in line)
    return [line for line in lines[at + 1:] if re.match(r"^/.*:\d+(:\d+)?: error: ", line)]


def cards(game: Game):
    return [n for n in game.nodes() if re.fullmatch(r"StartRefused/Findings/Content/Finding\d+/Text",
                                                    n.path)]


def test(game: Game) -> None:
    assets = game.work / "assets"
    shutil.copytree(game.assets, assets)
    good = break_story(assets)

    # Without --watch: the findings, then Quit.
    game.start(size=(540, 960), assets=str(assets))
    game.wait_log(r"The story has errors; the game will not start until they are fixed:")
    heading = game.wait_text(HEADING, under="StartRefused")
    if int(HEADING.match(heading.text).group(1)) != len(good):
        raise Failure(f"the heading says {heading.text!r} for {len(good)} broken files")
    shown = [card.text for card in cards(game)]
    if shown != listed_in_terminal(game):
        raise Failure(f"the screen lists {shown}\nthe terminal {listed_in_terminal(game)}")
    if not all(re.search(r"conversations/\w+\.yaml:\d+(:\d+)?: error: no characterSO", line)
               for line in shown):
        raise Failure(f"not as the check words it: {shown}")
    game.screenshot("findings-540x960.png")

    # Long: the wheel scrolls the list, and the last card comes into view.
    viewport = game.wait_node("StartRefused/Findings")
    last = cards(game)[-1]
    if last.y + last.height <= viewport.y + viewport.height:
        raise Failure("the list is not long enough to scroll")
    bottom = viewport.y + viewport.height
    for _ in range(20):
        moved_from = cards(game)[-1].y
        game.scroll(viewport.middle[0], viewport.middle[1], 10)
        deadline = time.monotonic() + 5
        while cards(game)[-1].y == moved_from and time.monotonic() < deadline:
            time.sleep(0.05)
        now = cards(game)[-1]
        if now.y == moved_from:
            raise Failure("the wheel did not scroll the list")
        if now.y + now.height <= bottom + 1:
            break
    else:
        raise Failure("the wheel did not bring the last finding into view")
    game.screenshot("findings-scrolled-540x960.png")
    game.click_text("Quit", under="StartRefused")
    game.wait_exit(expect_exit=2)

    # With --watch: a fix of all but one shows the one left; the last fix starts the game.
    game.start("--watch", size=(540, 960), assets=str(assets))
    game.wait_text(HEADING, under="StartRefused")
    files = list(good)
    for file in files[:-1]:
        file.write_text(good[file], encoding="utf-8")
    game.wait_text("1 error stops the story", under="StartRefused")
    if len(cards(game)) != 1 or files[-1].name not in cards(game)[0].text:
        raise Failure(f"after the fixes the screen lists {[c.text for c in cards(game)]}")
    files[-1].write_text(good[files[-1]], encoding="utf-8")
    game.wait_log(r"The story starts without errors now: starting the game\.")
    game.wait_log(r"Entered the Title State\.")
    game.click_node("Title/Disclaimer/Screen/Card/Accept")
    game.click_node("Title/Start")
    game.wait_log(r"Entered the Play State\.")


run(test)
