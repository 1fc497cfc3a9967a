/*
 * Checks how a tapped picture bubble opens the chat's enlarging overlay, how the overlay closes
 * again, and which errors are logged when a part is absent. AddOverlay and AddImageBubble build
 * the two sides in code, and each test places them in a GameRun. New nodes get a Step before their
 * button is pressed or their state is read. Presses go straight to the button, so layout and hit
 * testing matter only where the back control is looked up. The captured log is part of the result:
 * tests expect it to be empty or to hold exact error texts.
 */
#include "game/media/image_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/hit_test.h"
#include "game/media/enlarge_image.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"

namespace game {
namespace {

using test::Disk;
using test::GameRun;

// The chat screen's overlay: the component beside the overlay it hides, not inside it.
struct Overlay {
  engine::Ref<EnlargeImage> enlarge;
  // The node whose own active flag the tests read as open or closed.
  engine::Ref<engine::SceneNode> parent;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Button> exit;
};

// Fills in all three references while the scene is still being built, before the first Step. A
// test of a missing reference can therefore clear one right after this call and the component
// never runs with it set.
Overlay AddOverlay(engine::Scene& scene) {
  Overlay overlay;
  engine::SceneNode& node = scene.CreateNode("EnlargedImage");
  engine::SceneNode& parent = node.CreateChild("Overlay");
  overlay.parent = parent;
  overlay.picture = parent.CreateChild("Picture").AddComponent<engine::Image>();
  overlay.exit = parent.CreateChild("Exit").AddComponent<engine::Button>();
  EnlargeImage& enlarge = node.AddComponent<EnlargeImage>();
  enlarge.enlargedImageParent = overlay.parent;
  enlarge.picture = overlay.picture;
  enlarge.exitButton = overlay.exit;
  overlay.enlarge = enlarge;
  return overlay;
}

// An image bubble as the chat makes it: the picture widget is the button's target graphic.
engine::Ref<engine::Button> AddImageBubble(engine::SceneNode& chat,
                                           const engine::PictureAsset* picture) {
  engine::SceneNode& bubble = chat.CreateChild("ImageMessage(Clone)");
  engine::SceneNode& image = bubble.CreateChild("Message").CreateChild("Image");
  auto& widget = image.AddComponent<engine::Image>();
  widget.picture = picture;
  auto& button = image.AddComponent<engine::Button>();
  // ImageMessage reaches the picture through this link: a target graphic that is not an Image is
  // one of the errors tested below.
  button.targetGraphic = widget;
  image.AddComponent<ImageMessage>();
  return button;
}

class ImageMessageTest : public ::testing::Test {
 protected:
  // Declared before the disk, and both outlive the GameRun that each test makes as a local, so the
  // capture is still in place while a run is torn down.
  test::QuietLog log_;
  Disk disk_;
};

TEST_F(ImageMessageTest, ATappedBubbleShowsItsPictureEnlargedUntilTheExitButton) {
  GameRun run(disk_);
  Overlay overlay;
  engine::SceneNode* chat = nullptr;
  run.AddScene([&](engine::Scene& scene) {
    overlay = AddOverlay(scene);
    chat = &scene.CreateNode("Chat");
  });
  run.Step();
  EXPECT_FALSE(overlay.parent->ActiveSelf()) << "hidden on creation";

  // Bubbles arrive while the overlay is hidden, and still find it.
  auto office = AddImageBubble(*chat, run.Picture("GalleryImages/Office"));
  auto beach = AddImageBubble(*chat, run.Picture("GalleryImages/Beach"));
  run.Step();
  office->Press();
  EXPECT_TRUE(overlay.parent->ActiveSelf());
  // Pictures are compared by pointer, so the widget has to hold the run's own catalogue entry.
  EXPECT_EQ(overlay.picture->picture, run.Picture("GalleryImages/Office"));
  // Pressed while the overlay is still open, so a second picture must replace the first without a
  // close in between.
  beach->Press();
  EXPECT_EQ(overlay.picture->picture, run.Picture("GalleryImages/Beach")) << "the last tap wins";

  overlay.exit->Press();
  EXPECT_FALSE(overlay.parent->ActiveSelf());
  // The widget was last given Beach, so reopening must set the picture again and not just show the
  // node.
  office->Press();
  EXPECT_EQ(overlay.picture->picture, run.Picture("GalleryImages/Office"));
  EXPECT_TRUE(log_.capture.Entries().empty());
}

TEST_F(ImageMessageTest, BackClosesTheEnlargedPictureAndSoDoesLeavingTheChat) {
  GameRun run(disk_);
  Overlay overlay;
  engine::SceneNode* chat = nullptr;
  engine::Ref<engine::Button> screenBack;
  run.AddScene([&](engine::Scene& scene) {
    screenBack = test::AddTopBarBack(scene);
    chat = &scene.CreateNode("Chat");
    // Starts the chat below the top bar, so it does not lie over the screen's own back button.
    chat->Rect().anchorMin = {0.0f, test::kTopBarHeight};
    overlay = AddOverlay(scene);
  });
  run.Step();
  auto office = AddImageBubble(*chat, run.Picture("GalleryImages/Office"));
  run.Step();

  office->Press();
  // The open overlay's exit button must take precedence over the top bar's. An assertion, because
  // the next line presses whatever is found.
  ASSERT_EQ(engine::FindBackControl(run.Engine()), overlay.exit.Get());
  engine::FindBackControl(run.Engine())->Press();
  EXPECT_FALSE(overlay.parent->ActiveSelf());
  EXPECT_EQ(engine::FindBackControl(run.Engine()), screenBack.Get());

  office->Press();
  // ActiveSelf is the node's own flag, whatever its ancestors do. Were the overlay merely hidden
  // along with its parent, it would be back after the second call.
  overlay.enlarge->Node().SetActive(false);  // the chat screen is left
  overlay.enlarge->Node().SetActive(true);
  EXPECT_FALSE(overlay.parent->ActiveSelf());
  EXPECT_TRUE(log_.capture.Entries().empty());
}

TEST_F(ImageMessageTest, ABubbleThatCannotOpenTheOverlaySaysWhy) {
  enum class Fault { NoButton, NoOverlay, TextAsTarget };
  struct Case {
    Fault fault;
    const char* error;
  };
  const std::vector<Case> cases = {
      {Fault::NoButton, "Button component missing on Image Message."},
      {Fault::NoOverlay, "EnlargeImage script not found in the scene."},
      {Fault::TextAsTarget, "Target Graphic is not an Image."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // A log for each case, so an error from one case cannot satisfy the next.
    test::QuietLog log;
    GameRun run(disk_);
    Overlay overlay;
    engine::SceneNode* chat = nullptr;
    run.AddScene([&](engine::Scene& scene) {
      if (c.fault != Fault::NoOverlay) overlay = AddOverlay(scene);
      chat = &scene.CreateNode("Chat");
    });
    run.Step();

    engine::SceneNode& bubble = chat->CreateChild("ImageMessage(Clone)");
    bubble.AddComponent<engine::Image>().picture = run.Picture("GalleryImages/Office");
    engine::Button* button = nullptr;
    if (c.fault != Fault::NoButton) {
      button = &bubble.AddComponent<engine::Button>();
      // A Text is a graphic the button accepts, but it has no picture to enlarge.
      if (c.fault == Fault::TextAsTarget)
        button->targetGraphic = bubble.CreateChild("Caption").AddComponent<engine::Text>();
    }
    bubble.AddComponent<ImageMessage>();
    run.Step();
    // Without a button there is nothing to press, so in that case the error has to come from
    // adding the component or from the Step.
    if (button != nullptr) button->Press();

    // The whole list is compared, so a second error or a repeated one fails too.
    EXPECT_EQ(log.capture.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
    // Empty in the NoOverlay case, where AddOverlay was not called.
    if (overlay.parent) {
      EXPECT_FALSE(overlay.parent->ActiveSelf());
    }
  }
}

TEST_F(ImageMessageTest, TheOverlayReportsEachMissingReferenceInOrder) {
  struct Case {
    bool parent, picture, exit;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {false,
       false,
       false,
       {"Enlarged Image Parent is not assigned.", "Picture is not assigned.",
        "Exit Button is not assigned."}},
      {true, false, true, {"Picture is not assigned."}},
      {false, true, true, {"Enlarged Image Parent is not assigned."}},
      {true, true, false, {"Exit Button is not assigned."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors.front());
    test::QuietLog log;
    GameRun run(disk_);
    Overlay overlay;
    run.AddScene([&](engine::Scene& scene) {
      overlay = AddOverlay(scene);
      // Clears the component's reference only. The local overlay still knows the node, so the test
      // can see what happens to it.
      if (!c.parent) overlay.enlarge->enlargedImageParent = nullptr;
      if (!c.picture) overlay.enlarge->picture = nullptr;
      if (!c.exit) overlay.enlarge->exitButton = nullptr;
    });
    run.Step();
    EXPECT_EQ(log.capture.Texts(engine::LogLevel::Error), c.errors);
    // Reported only: what is there still works; an overlay it does not know is left alone.
    EXPECT_EQ(overlay.parent->ActiveSelf(), !c.parent);
    overlay.enlarge->ShowEnlargedImage(run.Picture("GalleryImages/Beach"));
    // Proves opening only where the parent was assigned; otherwise the node was never hidden and
    // is simply still active.
    EXPECT_TRUE(overlay.parent->ActiveSelf());
    // With the picture reference missing, the overlay opens but the widget keeps its null picture.
    EXPECT_EQ(overlay.picture->picture, c.picture ? run.Picture("GalleryImages/Beach") : nullptr);
  }
}

}  // namespace
}  // namespace game
