"""The gallery's viewer handles as a phone's: a swipe to the left shows the next collected
picture and one to the right the previous, stopping at either end; a tap on the picture keeps
it open, a tap outside it closes the viewer. Four pictures are collected before the start."""

import json

from unread_window import Failure, Game, run

VIEWER = "Phone/Screens/Gallery/Viewer/Panel"


def swipe(game: Game, leftwards: bool) -> None:
    picture = game.wait_node(f"{VIEWER}/Picture")
    y = picture.y + picture.height // 2
    left, right = picture.x + picture.width // 5, picture.x + picture.width * 4 // 5
    game.drag((right, y), (left, y)) if leftwards else game.drag((left, y), (right, y))


def test(game: Game) -> None:
    game.data_dir.mkdir(parents=True, exist_ok=True)
    (game.data_dir / "galleryData.json").write_text(json.dumps(
        {"collectedImageNames": ["Aurora", "Waves", "Office", "Bloom"], "newImageCount": 0}))
    game.start("--scene", "PlayScene")
    game.wait_log(r"Entered the Flow - Title State\.")
    game.click_node("Phone/Lock")
    game.wait_log(r"Entered the Flow - Apps State\.")
    game.click_node("Phone/Screens/Home/Apps/Gallery")
    game.wait_log(r"Entered the Flow - Gallery State\.")
    game.click_node("*/Grid/GalleryThumbnail(Clone)")
    game.wait_text("1 / 4", under=VIEWER)

    swipe(game, leftwards=True)
    game.wait_text("2 / 4", under=VIEWER)
    game.screenshot("gallery-viewer.png")
    swipe(game, leftwards=False)
    game.wait_text("1 / 4", under=VIEWER)
    # At the first picture a swipe to the right has nowhere to go; the next one to the left
    # still moves one on, so the viewer stayed where it was.
    swipe(game, leftwards=False)
    swipe(game, leftwards=True)
    game.wait_text("2 / 4", under=VIEWER)
    for _ in range(3):
        swipe(game, leftwards=True)
    game.wait_text("4 / 4", under=VIEWER)

    # A tap on the picture itself keeps it open: a swipe after it still pages.
    game.click_node(f"{VIEWER}/Picture")
    swipe(game, leftwards=False)
    game.wait_text("3 / 4", under=VIEWER)

    # Below the picture, beside the wallpaper button: outside it, so the viewer closes.
    picture = game.wait_node(f"{VIEWER}/Picture")
    button = game.wait_node(f"{VIEWER}/SetWallpaper")
    x = (picture.x + button.x) // 2
    y = picture.y + picture.height + 4
    if not (picture.x <= x < button.x and y < button.y + button.height):
        raise Failure(f"no room outside the picture at {x},{y}")
    game.click(x, y)
    game.wait_no_text("3 / 4")
    game.wait_node("*/Grid/GalleryThumbnail(Clone)", reachable=True)


run(test)
