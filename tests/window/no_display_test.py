"""Where no window can be shown, the game says so at once, in one line that names --headless,
and ends with a failure status, instead of running unseen on SDL's offscreen driver: with no
display set at all, and with a display set that nothing answers on."""

import os
import subprocess
import time

from unread_window import Failure, Game, run

SAID_WITHIN = 2.0  # seconds


def test(game: Game) -> None:
    cases = {
        "no display set": {},
        "a display nothing answers on": {"DISPLAY": ":65000"},
    }
    for name, extra in cases.items():
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        environment.update(extra)
        started = time.monotonic()
        try:
            result = subprocess.run(
                [game.exe, "--assets", game.assets, "--data-dir", str(game.work / "data")],
                env=environment, capture_output=True, text=True, timeout=SAID_WITHIN + 8)
        except subprocess.TimeoutExpired:
            raise Failure(f"{name}: the game was still running after {SAID_WITHIN + 8:g} s")
        took = time.monotonic() - started
        said = [line for line in result.stderr.splitlines()
                if "no display to open a window on" in line]
        print(f"-- {name}: status {result.returncode} after {took:.2f} s: {said}")
        if result.returncode == 0:
            raise Failure(f"{name}: the game ended with status 0")
        if took > SAID_WITHIN:
            raise Failure(f"{name}: it took {took:.2f} s")
        if len(said) != 1 or "--headless" not in said[0]:
            raise Failure(f"{name}: no one line that names --headless:\n{result.stderr}")
        if "ALSA lib" in result.stderr:
            raise Failure(f"{name}: the sound library's own messages got through")


run(test)
