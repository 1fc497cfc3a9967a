"""The title screen by mouse: the disclaimer is accepted once it has faded in, Start opens the
phone's lock screen, and the back key (Escape) goes back to the title. Also the rig's own
check: clicks, keys, log lines and the screen picture all reach the test from the window.
The sound device is one that cannot open: the game says so in one line and plays on."""

from unread_window import Failure, Game, run


def test(game: Game) -> None:
    game.start(env={"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "unread-no-such-device"})
    game.wait_log(r"Entered the Title State\.")
    said = [line for line in game.lines() if "No sound:" in line]
    if len(said) != 1 or not said[0].endswith("the game plays on silent."):
        raise Failure(f"not one plain line about the sound: {said}")
    game.expect_no_log(r"^ALSA lib")
    # Reachable only once the fade has finished and nothing covers it.
    game.click_node("Title/Disclaimer/Screen/Card/Accept")
    title = game.screenshot("title.png")
    game.click_node("Title/Start")
    game.wait_log(r"Entered the Play State\.")
    game.wait_node("Phone/Lock")
    if game.wait_picture_change(title).stat().st_size < 2000:
        raise Failure("the lock screen's picture is suspiciously small")
    game.screenshot("lock.png")
    game.key("Escape")
    game.wait_log(r"Entered the Title State\.")
    game.wait_node("Title/Start")


run(test)
