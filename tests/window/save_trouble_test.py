"""Saving that keeps failing, as the player sees it. The data folder holds folders where the
message and gallery files should be: files that cannot be read, nor kept aside, nor replaced,
as on a failing disk. Welcome plays on; its picture's save fails, and when the conversation
ends the retry fails again: a strip at the top of the screen says so in plain words, once,
without getting in the way of the phone's controls."""

from unread_window import Failure, Game, run

MESSAGE = ("Your progress cannot be saved right now. Unread keeps trying; if the phone's storage "
           "is full, free some space so that nothing is lost.")


def test(game: Game) -> None:
    for name in ("messageData.json", "galleryData.json"):
        (game.data_dir / name / "in-the-way").mkdir(parents=True)
    game.start("--scene", "PlayScene", "--fast", "--seed", "7")
    game.wait_log(r"Failed to load data: ")
    game.click_node("Phone/Lock")
    game.click_node("Phone/Screens/Home/Apps/Messages")
    game.click_node("Phone/Screens/Messages/List/Viewport/Content/Welcome")
    game.wait_log(r"Failed to save gallery data: ")
    if any(MESSAGE in node.text for node in game.nodes()):
        raise Failure("told after one failure, which may be a moment's")
    game.click_node("Phone/Screens/Chat/Composer/Choices/ChoiceButton(Clone)")
    game.wait_log(r"Marked message as completed: Welcome")
    notice = game.wait_text(MESSAGE)
    if notice.y + notice.height > game.size[1] * 0.15:
        raise Failure(f"the notice is not at the top of the screen: {notice}")
    game.screenshot("save-trouble.png")
    # Not in the way: the chat's continue control under it still works.
    game.click_node("Phone/Screens/Chat/Composer/Continue/Button")
    game.wait_log(r"Phone call triggered\.")
    game.click_node("Phone/Call/Screen/Answer")
    game.wait_no_text(MESSAGE, timeout=30)
    game.screenshot("save-trouble-gone.png")
    told = [line for line in game.lines() if "Failed to save" in line]
    if len(told) < 2:
        raise Failure(f"the failed saves are not in the log: {told}")


run(test)
