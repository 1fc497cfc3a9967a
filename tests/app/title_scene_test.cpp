// The title screen as the game ships it (assets/scenes/TitleScene.yaml), played through the
// harness as a player would: the disclaimer first, then the start button.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/services/title/typewriter_effect.h"
#include "game/services/title/username_generator.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

class TitleSceneTest : public test::HostTest {
 protected:
  void SetUp() override { StartGame(BundledAssets(), "TitleScene"); }

  template <class T>
  T& Component(const std::string& path) {
    engine::SceneNode* node = harness_->Find(path);
    EXPECT_NE(node, nullptr) << path;
    T* component = node != nullptr ? node->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
};

constexpr const char* kAccept = "Title/Disclaimer/Screen/Card/Accept";

TEST_F(TitleSceneTest, TheDisclaimerCoversTheStartUntilItIsWholeAndAccepted) {
  Harness& h = *harness_;
  const VerbResult covered = h.Tap("Title/Start");
  EXPECT_FALSE(covered.ok);
  // rfind with position 0 can only match at index 0, so this is a prefix test: the message must
  // start with this text and may go on after it.
  EXPECT_EQ(covered.message.rfind("Title/Start is covered by Title/Disclaimer/Screen", 0), 0u)
      << covered.message;

  // An ok here means only that the tap landed; the button is not yet interactable, so the screen
  // must still be active afterwards.
  EXPECT_TRUE(h.Tap(kAccept).ok);
  EXPECT_TRUE(h.ExpectActive("Title/Disclaimer/Screen").ok)
      << "not yet whole: the tap does nothing";
  EXPECT_FALSE(Component<engine::Button>(kAccept).interactable);
  // The screen blocked the start button while nearly transparent, so covering does not wait for
  // the fade.
  EXPECT_LT(Component<engine::CanvasGroup>("Title/Disclaimer/Screen").alpha, 0.1f);

  h.Wait(2.0);
  // Compared exactly, so the fade must end on 1 and not merely near it.
  EXPECT_EQ(Component<engine::CanvasGroup>("Title/Disclaimer/Screen").alpha, 1.0f);
  EXPECT_TRUE(h.Tap(kAccept).ok);
  EXPECT_TRUE(h.ExpectInactive("Title/Disclaimer/Screen").ok);
  EXPECT_TRUE(h.Tap("Title/Start").ok);
  h.Frames(2);
  EXPECT_TRUE(h.ExpectLog(engine::LogLevel::Info, "Entered the Play State.").ok);
}

TEST_F(TitleSceneTest, EveryLineAndEveryUserNameFitsItsLabelOnAPortraitPhone) {
  host_->Ui().LayoutNow();
  auto& name = Component<engine::Text>("Title/Account/Chip/Name");
  // The loop below walks the built-in names, so it speaks for this scene only if the scene holds
  // the same list.
  EXPECT_EQ(Component<game::UsernameGenerator>("Title/Account/Chip/Name").usernames,
            game::UsernameGenerator::BuiltInUsernames());
  EXPECT_FALSE(name.text.empty());
  const float nameWidth = name.Node().Rect().rect.width;
  const std::string shown = name.text;
  for (const std::string& candidate : game::UsernameGenerator::BuiltInUsernames()) {
    // Measured in the live label, so the scene's own text settings apply.
    name.text = candidate;
    EXPECT_LE(name.PreferredWidth(), nameWidth) << candidate;
  }
  name.text = shown;

  auto& tagline = Component<engine::Text>("Title/Tagline");
  const auto& typewriter = Component<game::TypewriterEffect>("Title/Tagline");
  EXPECT_GE(typewriter.messages.size(), 3u);
  const engine::Rect box = tagline.Node().Rect().rect;
  const std::string typed = tagline.text;
  for (const std::string& line : typewriter.messages) {
    tagline.text = line;
    // A line may wrap here, so the height it takes at the box's width is compared, where the names
    // above are held to a width.
    EXPECT_LE(tagline.PreferredHeight(box.width), box.height) << line;
  }
  tagline.text = typed;

  for (const char* path :
       {"Title/Disclaimer/Screen/Card/Title", "Title/Disclaimer/Screen/Card/Body"}) {
    auto& label = Component<engine::Text>(path);
    const engine::Rect rect = label.Node().Rect().rect;
    EXPECT_LE(label.PreferredHeight(rect.width), rect.height) << path;
  }
  // Checked last, so that an error logged during the swaps and measurements above fails the test
  // too.
  EXPECT_TRUE(harness_->Log().Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace unread
