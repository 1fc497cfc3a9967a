"""The largest text size in a small and a large window: the lock screen, home, the settings and
the moderation queue, each checked by the game's own layout check of the frame the window drew
(`unread --layout-faults FILE`: labels that overlap, leave their card or button, are cut across
or break a word), with the lines set by the faces of the window's own scale. A picture of each
screen is kept for a person to look at."""

import time

from unread_window import DEFAULT_WAIT, Failure, Game, run

LARGE = '{"version":1,"entries":[["TextSize","int",2]]}'
WINDOWS = [(400, 700), (720, 1280)]


def test(game: Game) -> None:
    faults = game.work / "layout-faults.txt"
    game.data_dir.mkdir(parents=True, exist_ok=True)
    (game.data_dir / "preferences.json").write_text(LARGE, encoding="utf-8")

    def clean(screen: str, size: tuple[int, int]) -> None:
        # The file follows every drawn frame; a transition's frames may read badly for a moment.
        deadline = time.monotonic() + DEFAULT_WAIT
        found = "(no frame drawn)"
        while time.monotonic() < deadline:
            if faults.exists():
                found = faults.read_text(encoding="utf-8")
                if not found:
                    game.screenshot(f"{screen}-large-{size[0]}x{size[1]}.png")
                    return
            time.sleep(0.1)
        raise Failure(f"{screen} at {size[0]}x{size[1]} reads badly:\n{found}")

    for size in WINDOWS:
        faults.unlink(missing_ok=True)
        game.start("--scene", "PlayScene", "--layout-faults", str(faults), size=size)
        game.wait_node("Phone/Lock/Notification")
        clean("lock", size)
        game.click_node("Phone/Lock")
        game.wait_node("Phone/Screens/Home/Apps/Settings", reachable=True)
        clean("home", size)
        game.click_node("Phone/Screens/Home/Apps/Settings")
        game.wait_node("Phone/Screens/Settings/Phone/Reset/Button", reachable=True)
        clean("settings", size)
        game.key("Escape")
        game.wait_node("Phone/Lock", reachable=True)
        game.click_node("Phone/Lock")
        game.click_node("Phone/Screens/Home/Apps/Moderation")
        game.wait_node("Phone/Screens/Moderation/Thumbs/Up", reachable=True)
        clean("moderation", size)
        game.stop()


run(test)
