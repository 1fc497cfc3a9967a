"""The phone's sound in the window, with the music off: once nothing has sounded for a while the
game lets its audio output go, so SDL's audio thread ends and stops waking; a tap on Messages
plays the click, which opens the output again at once, and SDL's disk driver writes the click
out. A picture of the inbox the tap opened is kept."""

import array
import os
import re
import shutil
import time
from pathlib import Path

from unread_window import Failure, Game, run


def audio_threads(pid: int) -> list[str]:
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            names.append(Path(f"/proc/{pid}/task/{task}/comm").read_text().strip())
        except OSError:
            pass  # a thread that ended while it was listed
    return [name for name in names if name.startswith("SDLAudio")]


def sounding_samples(file: Path) -> int:
    samples = array.array("f")  # the output's format: 32-bit floats, this machine's order
    data = file.read_bytes() if file.exists() else b""
    samples.frombytes(data[: len(data) - len(data) % 4])
    return sum(1 for sample in samples if sample != 0.0)


def wait_for(what: str, check, timeout: float = 20.0) -> None:
    deadline = time.monotonic() + timeout
    while not check():
        if time.monotonic() > deadline:
            raise Failure("never: " + what)
        time.sleep(0.05)


def test(game: Game) -> None:
    assets = game.work / "assets-silent"
    shutil.copytree(os.environ["UNREAD_ASSETS"], assets)
    panel = assets / "templates" / "SettingsPanel.yaml"
    text, count = re.subn(r"(clip: \{clip: music/[^}]*\}, playOnAwake: )true", r"\1false",
                          panel.read_text(encoding="utf-8"))
    if count != 1:
        raise Failure("the music source was not found in SettingsPanel.yaml")
    panel.write_text(text, encoding="utf-8")
    sound = game.work / "sound.raw"
    game.start("--scene", "PlayScene", assets=str(assets),
               env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": str(sound)})
    game.wait_log(r"Entered the Flow - Title State\.")
    game.click_node("Phone/Lock")
    game.wait_node("Phone/Screens/Home/Apps/Messages", reachable=True)
    pid = game.process.pid
    wait_for("SDL's audio thread ended", lambda: not audio_threads(pid))
    sound.unlink(missing_ok=True)  # reopening the output writes a new file

    game.click_node("Phone/Screens/Home/Apps/Messages")
    wait_for("the click written out", lambda: sounding_samples(sound) > 0)
    if not audio_threads(pid):
        raise Failure("the click sounded without SDL's audio thread")
    game.wait_node("*/Content/Welcome", reachable=True)  # the inbox, once it has come in
    game.screenshot("inbox-after-the-click.png")


run(test)
