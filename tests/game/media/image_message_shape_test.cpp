// A picture bubble of the game's own template takes its picture's shape: no blank bands above
// and below a wide picture, none beside a tall one; enlarged, a tap on the dark around the
// picture closes it.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/media/image_message.h"
#include "tests/support/game_run.h"
#include "tests/support/placed_template.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game {
namespace {

TEST(ImageMessageShape, TheBubbleIsAsWideAndAsTallAsItsPictureWithinItsLargestBox) {
  struct Case {
    const char* picture;
    float width;
    float height;
  };
  // DevicePolicy is 360 x 420, wider than the box's own proportions: as wide as the box allows;
  // a gallery picture is 9:16 and as tall as the box allows.
  for (const Case& c :
       {Case{"Chat/DevicePolicy", 240.0f, 280.0f}, Case{"GalleryImages/Office", 159.75f, 284.0f}}) {
    test::PlacedTemplate placed("Chat/ImageMessage",
                                "{anchor: stretch-top, size: [0, 400], position: [0, 100]}");
    engine::SceneNode& image = placed.Node("ImageMessage/Message/Image");
    image.GetComponent<engine::Image>()->picture = placed.run.Picture(c.picture);
    image.GetComponent<ImageMessage>()->FitToPicture();
    placed.Step();
    EXPECT_NEAR(image.Rect().rect.width, c.width, 0.5f) << c.picture;
    EXPECT_NEAR(image.Rect().rect.height, c.height, 0.5f) << c.picture;
  }
}

TEST(ImageMessageShape, TheEnlargedPictureClosesOnATapAroundItNotOnIt) {
  test::QuietLog quiet;
  test::Disk disk;
  test::RunOptions options;
  options.bundledAssets = true;
  options.fast = true;
  test::GameRun run(disk, options);
  ASSERT_TRUE(run.StartScene("PlayScene"));
  run.Step(2);
  for (const char* tap : {"Phone/Lock", "Phone/Screens/Home/Apps/Messages",
                          "Phone/Screens/Messages/List/Viewport/Content/Welcome"}) {
    run.Tap(tap);
    run.Step(6);
  }
  run.Step(20);
  const std::string overlay = "Phone/Screens/Chat/Enlarge/Overlay";
  run.Tap("Phone/Screens/Chat/List/Viewport/Content/ImageMessage(Clone)/Message/Image");
  run.Step();
  ASSERT_TRUE(run.Find(overlay)->ActiveInHierarchy());
  run.Tap(overlay + "/Picture");
  run.Step();
  EXPECT_TRUE(run.Find(overlay)->ActiveInHierarchy()) << "a tap on the picture keeps it";
  run.Tap(overlay, 0.02f);  // the dark beside the picture
  run.Step();
  EXPECT_FALSE(run.Find(overlay)->ActiveSelf());
}

}  // namespace
}  // namespace game
