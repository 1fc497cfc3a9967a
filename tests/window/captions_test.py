"""Captions in the window, by mouse: Mia's call shows no caption while it rings and, answered,
the transcript's first line under the waveform and then the next as the recording reaches it;
Tess's voice note shows its transcript cut to two lines with "Show all", which opens it whole.
The "Captions" switch in the settings turns them off: stored at once, and the next voice note
(FirstShift's) shows none. A picture of each is kept."""

import json
import re

from story_steps import CALL, ring_mias_call
from unread_window import Failure, Game, run

VOICE = "*/AudioMessage(Clone)/Message"


def test(game: Game) -> None:
    ring_mias_call(game)
    if any(n.path == CALL + "/Caption" for n in game.nodes()):
        raise Failure("a ringing call shows a caption")
    game.click_node(CALL + "/Answer")
    game.wait_text("Hi, it's Mia. Can you hear me? Good.", under=CALL, timeout=5)
    game.screenshot("call-caption.png")
    game.wait_text("So, tonight you'll get a queue of posts people have reported.", under=CALL,
                   timeout=8)
    game.click_node(CALL + "/HangUp")
    game.wait_node("Phone/Screens/Home/Apps/Messages", reachable=True)

    # Tess's voice note: two lines and Show all, then the whole of it.
    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.click_node("*/Content/TessFirstNight")
    game.click_text("They did. It's very shiny.", under="Phone/Screens/Chat")
    game.wait_text("Continue", under="Phone/Screens/Chat/Composer", reachable=True)
    game.wait_text(re.compile(r"^Okay, Pancake, say good luck\..*…$"), under="Phone/Screens/Chat")
    game.screenshot("voice-collapsed.png")
    game.click_node(VOICE + "/ShowAll")
    game.wait_text("Okay, Pancake, say good luck. Good luck! She says good luck. Don't let them "
                   "work you too hard, okay? Love you.", under="Phone/Screens/Chat")
    game.screenshot("voice-whole.png")
    game.click_node("Phone/Screens/Chat/Composer/Continue/Button")
    game.wait_node("Phone/Screens/Home/Apps/Settings", reachable=True)

    # Off in the settings.
    game.click_node("Phone/Screens/Home/Apps/Settings")
    game.click_node("Phone/Screens/Settings/Display/Card/Captions/Switch")
    game.wait_text("Off", under="Phone/Screens/Settings/Display/Card/Captions")
    game.screenshot("settings-captions-off.png")
    prefs = json.loads((game.data_dir / "preferences.json").read_text(encoding="utf-8"))
    if ["Captions", "int", 0] not in prefs.get("entries", []):
        raise Failure(f"Captions off is not stored: {prefs}")
    game.key("Escape")
    game.wait_node("Phone/Lock", reachable=True)
    game.click_node("Phone/Lock")
    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.click_node("*/Content/FirstShift")
    game.wait_text("Got it. Opening the queue.", under="Phone/Screens/Chat", reachable=True)
    if any(n.path.endswith("AudioMessage(Clone)/Message/Transcript") for n in game.nodes()):
        raise Failure("with Captions off a voice note still shows its transcript")
    game.stop()


run(test)
