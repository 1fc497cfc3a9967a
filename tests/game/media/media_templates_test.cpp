// The gallery panel, thumbnail and viewer template files of the game's assets, placed in a
// scene as the play scene places them and driven by taps through the interface toolkit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/text_file.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "game/media/background_manager.h"
#include "game/media/gallery_manager.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The managers come first and refer to nodes further down by path. Several of those, such as
// Header/Count and List/Viewport/Grid, come from the GalleryPanel template, so the name Gallery
// given to it here is part of each path. The wallpaper takes no raycasts, so it cannot catch a
// tap.
constexpr const char* kScene = R"(
nodes:
  - name: GalleryManager
    components:
      - type: GalleryManager
        collectionCountText: {node: Phone/Gallery/Header/Count}
        imageTemplate: {template: GalleryThumbnail}
        galleryCarouselParent: {node: Phone/Gallery/List/Viewport/Grid}
        galleryNotification: {node: Phone/Badge/Count}
        emptyGalleryNotice: {node: Phone/Gallery/Empty}
  - name: BackgroundManager
    components:
      - type: BackgroundManager
        backgroundImage: {node: Phone/Wallpaper}
        defaultBackgroundSprite: GalleryImages/Skyline
  - name: Phone
    rect: {anchor: stretch}
    components: [{type: Canvas}]
    children:
      - name: Wallpaper
        components: [{type: Image, raycastTarget: false}]
      - name: Badge
        children:
          - name: Count
            components: [{type: Text}]
      - template: GalleryPanel
        name: Gallery
        rect: {anchor: stretch, margin: [0, 100, 0, 0]}
)";

// Works on the rectangle of the latest layout, so a frame must have run since the node was placed.
// With x 10 and width 100 the result is x 60.
engine::Vec2 Centre(const engine::SceneNode& node) {
  const engine::Rect& r = node.Rect().rect;
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

class MediaTemplatesTest : public ::testing::Test {
 protected:
  void Load() {
    ASSERT_NE(run_.AddSceneText(kScene, "PlayScene"), nullptr);
    Frame();
  }
  void Frame() { run_.Step(); }
  // The tap goes to a point on the screen, not to the node, so whatever lies on top there receives
  // it. The frame that follows lets the interface act on it before the test looks.
  void Tap(const engine::SceneNode& node) {
    ui_.Input().Tap(Centre(node));
    Frame();
  }
  // The result is dereferenced at once, so the path has to name an existing node.
  engine::SceneNode& Node(const char* path) { return *run_.Find(path); }

  test::QuietLog log_;
  test::Disk disk_;  // an empty data directory
  // Built from disk_, and the three references below are taken from it, so this order of members
  // has to stay.
  test::GameRun run_{disk_, test::RunOptions().WithBundledAssets()};
  engine::Engine& engine_ = run_.Engine();
  engine::UiSystem& ui_ = run_.Ui();
  const engine::AssetCatalogue& catalogue_ = run_.Catalogue();
};

TEST_F(MediaTemplatesTest, TheGalleryScreenShowsCollectedPicturesAndSetsOneAsTheWallpaper) {
  Load();
  GalleryManager& gallery = *GalleryManager::Instance(engine_);
  EXPECT_FALSE(Node("Phone/Gallery/Viewer/Panel").ActiveSelf()) << "closed on start";
  // Counted from the catalogue, so the expected text follows the assets when pictures are added:
  // with 12 of them it reads "0 / 12 Collected".
  const int available = static_cast<int>(catalogue_.PicturesUnder("GalleryImages").size());
  EXPECT_GE(available, 8);
  EXPECT_EQ(Node("Phone/Gallery/Header/Count").GetComponent<engine::Text>()->text,
            "0 / " + std::to_string(available) + " Collected");
  EXPECT_EQ(Node("Phone/Wallpaper").GetComponent<engine::Image>()->picture,
            catalogue_.FindPicture("GalleryImages/Skyline"));

  EXPECT_TRUE(Node("Phone/Gallery/Empty").ActiveInHierarchy()) << "says how pictures arrive";
  for (const char* name : {"Mountains", "Waves", "Aurora", "Office"})
    gallery.AddImageToGallery(catalogue_.FindPicture(std::string("GalleryImages/") + name));
  gallery.VisitGallery();
  Frame();
  Frame();  // laid out after the thumbnails' first frame
  engine::SceneNode& grid = Node("Phone/Gallery/List/Viewport/Grid");
  // An assertion, because the checks below index children up to 3.
  ASSERT_EQ(grid.ChildCount(), 4u);
  EXPECT_FALSE(Node("Phone/Gallery/Empty").ActiveSelf());
  // Three to a row, inside the canvas, none overlapping.
  const engine::Rect first = grid.Child(0).Rect().rect;
  // y grows downwards. Children 0 to 2 share the first row's y, and child 3 must start below that
  // row's bottom edge.
  EXPECT_FLOAT_EQ(grid.Child(1).Rect().rect.y, first.y);
  EXPECT_FLOAT_EQ(grid.Child(2).Rect().rect.y, first.y);
  EXPECT_GT(grid.Child(3).Rect().rect.y, first.Bottom());
  // Each pair is compared once because j starts after i: four thumbnails give 3 + 2 + 1 = 6 pairs.
  for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
    const engine::Rect r = grid.Child(i).Rect().rect;
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.Right(), 540.0f);
    for (std::size_t j = i + 1; j < grid.ChildCount(); ++j)
      EXPECT_FALSE(r.Intersects(grid.Child(j).Rect().rect)) << i << " and " << j;
  }

  // Thumbnails stand in the order the pictures were added, so index 1 is the second name in the
  // list above.
  Tap(grid.Child(1));  // Waves
  EXPECT_TRUE(Node("Phone/Gallery/Viewer/Panel").ActiveSelf());
  EXPECT_EQ(Node("Phone/Gallery/Viewer/Panel/Picture").GetComponent<engine::Image>()->picture,
            catalogue_.FindPicture("GalleryImages/Waves"));
  // Held by reference, so later reads of alpha see the current value. The notice is a sibling of
  // the panel, not a child, which lets it stay visible after the panel closes.
  const engine::CanvasGroup& notice =
      *Node("Phone/Gallery/Viewer/Notice").GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(notice.alpha, 0.0f);
  Tap(Node("Phone/Gallery/Viewer/Panel/SetWallpaper"));
  EXPECT_EQ(Node("Phone/Wallpaper").GetComponent<engine::Image>()->picture,
            catalogue_.FindPicture("GalleryImages/Waves"));
  // The file is there one frame after the tap, and it stores the picture's name without the
  // GalleryImages folder.
  EXPECT_EQ(disk_.SaveFile("backgroundData.json"), R"({"backgroundImageName":"Waves"})");
  // The tap ran one frame already; with these two the notice has had three to become fully opaque.
  Frame();
  Frame();
  EXPECT_EQ(notice.alpha, 1.0f) << "the player is told the wallpaper changed";
  Tap(Node("Phone/Gallery/Viewer/Panel/Close"));
  EXPECT_FALSE(Node("Phone/Gallery/Viewer/Panel").ActiveSelf());
  EXPECT_GT(notice.alpha, 0.0f) << "still fading over the grid";

  // This is a real tap at a position, so a viewer still covering the grid would swallow it and
  // leave Waves on show.
  Tap(grid.Child(3));  // the grid is reachable again once the viewer is closed
  EXPECT_EQ(Node("Phone/Gallery/Viewer/Panel/Picture").GetComponent<engine::Image>()->picture,
            catalogue_.FindPicture("GalleryImages/Office"));
  // Errors and warnings are ruled out here, while messages of other levels may occur.
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error), IsEmpty());
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning), IsEmpty());
}

// A find made in a creation step sees the whole scene being loaded, also what comes after.
TEST_F(MediaTemplatesTest, AnImageBubbleAboveTheOverlayInItsSceneFileStillOpensIt) {
  const engine::ReadResult file = engine::ReadTextFile(std::filesystem::path(UNREAD_FIXTURES_DIR) /
                                                       "media" / "BubbleBeforeOverlay.yaml");
  // The file's text is used only after a successful read, and a failure prints the reader's own
  // error.
  ASSERT_TRUE(file.ok) << file.error;
  ASSERT_NE(run_.AddSceneText(file.text, "PlayScene"), nullptr);
  Frame();
  EXPECT_FALSE(Node("Phone/EnlargedImage/Overlay").ActiveSelf());
  // The tap itself is the proof: the bubble can open the overlay only if it found it, although the
  // overlay comes later in the file.
  Tap(Node("Phone/Bubble"));
  EXPECT_TRUE(Node("Phone/EnlargedImage/Overlay").ActiveSelf());
  EXPECT_EQ(Node("Phone/EnlargedImage/Overlay/Picture").GetComponent<engine::Image>()->picture,
            catalogue_.FindPicture("GalleryImages/Office"));
  // No level is given, so a message of any kind fails the test.
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

}  // namespace
}  // namespace game
