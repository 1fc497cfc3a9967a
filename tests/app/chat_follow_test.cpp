// The bundled chat as a player meets it: the stored name and picture on the first answer after
// a restart, the list that brings the player's own answer into view however far they scrolled
// back, the "New messages" pill for what arrives out of view, and the reply bar that offers
// nothing to type; the pill and the bar read cleanly at the largest text size.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "game/services/options/game_manager.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

constexpr const char* kList = "Phone/Screens/Chat/List";
constexpr const char* kBubbles = "Phone/Screens/Chat/List/Viewport/Content";
constexpr const char* kPill = "Phone/Screens/Chat/NewMessages";
constexpr const char* kIdle = "Phone/Screens/Chat/Composer/Idle";

class ChatFollowTest : public test::HostTest {
 protected:
  void SetUp() override { StartGame(BundledAssets(), "PlayScene"); }
  // Welcome opened from the home screen; `fast` plays a line a frame.
  void OpenWelcome(bool fast) {
    Go("Phone/Lock");
    Fast(fast);
    Go("Phone/Screens/Home/Apps/Messages");
    Go(std::string(kInbox) + "/Welcome");
  }
  void Fast(bool on) { game::GameManager::Instance(host_->Engine())->devMode = on; }
  void FramesUntilActive(const char* path, int frames = 60) {
    for (int i = 0; i < frames && !harness_->ExpectActive(path).ok; ++i) harness_->Frames(1);
  }
  engine::ScrollRect& List() { return *harness_->Find(kList)->GetComponent<engine::ScrollRect>(); }
  // The mouse wheel over the list, as a desktop player reads back.
  void WheelUp(float steps) {
    host_->Ui().LayoutNow();
    const engine::Rect& r = harness_->Find(kList)->Rect().rect;
    host_->Ui().Input().PointerMove({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    host_->Ui().Input().Wheel(steps);
    harness_->Frames(2);
  }
  int BubbleCount() { return static_cast<int>(harness_->Find(kBubbles)->ChildCount()); }
};

TEST_F(ChatFollowTest, ARestartShowsTheStoredNameAndPictureOnTheFirstAnswer) {
  host_->Preferences().SetString("PlayerName", "Robin");
  host_->Preferences().SetInt("ProfilePictureIndex", 2);
  RestartGame("PlayScene");
  OpenWelcome(true);
  FramesUntilActive(kAnswer);
  Expect(harness_->Tap(kAnswer));
  const std::string reply = std::string(kBubbles) + "/PlayerMessage(Clone)";
  Expect(harness_->ExpectText(reply + "/Message/Info/NameText", "Robin"));
  const engine::SceneNode* chosen =
      harness_->Find("Phone/Screens/Profile/PictureCard/Pictures/Picture2");
  ASSERT_NE(chosen, nullptr);
  const engine::SceneNode* shown = harness_->Find(reply + "/Message/Info/ProfilePicture");
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(chosen->GetComponent<engine::Image>()->picture, nullptr);
  EXPECT_EQ(shown->GetComponent<engine::Image>()->picture,
            chosen->GetComponent<engine::Image>()->picture);
  Expect(harness_->ExpectInactive("Phone/Screens/Profile"));  // never opened
}

TEST_F(ChatFollowTest, TheAnswerComesIntoViewAfterScrollingUpAndAPillCallsToWhatArrivesBelow) {
  OpenWelcome(true);
  FramesUntilActive(kAnswer);
  Fast(false);
  harness_->Frames(2);
  ASSERT_GT(List().MaxScrollOffset(), 20.0f) << "Welcome's opening fills more than the list";
  Expect(harness_->ExpectInactive(kIdle));  // answers are on show

  WheelUp(20);
  ASSERT_FALSE(List().IsAtBottom());
  Expect(harness_->Tap(kAnswer));
  harness_->Frames(2);
  EXPECT_TRUE(List().IsAtBottom()) << "the player's own answer is brought into view";
  EXPECT_NEAR(List().ScrollOffset(), List().MaxScrollOffset(), 1.0f);
  Expect(harness_->ExpectActive(kIdle));  // no answer offered now
  Expect(harness_->ExpectInactive(kPill));

  // Read back while Mia writes on: her next bubble arrives below the view.
  WheelUp(20);
  const int before = BubbleCount();
  for (int i = 0; i < 60 * 10 && BubbleCount() == before; ++i) harness_->Frames(1);
  ASSERT_GT(BubbleCount(), before);
  harness_->Frames(2);
  Expect(harness_->ExpectActive(kPill));
  Expect(harness_->ExpectText(std::string(kPill) + "/Label", "↓  New messages"));
  EXPECT_FALSE(List().IsAtBottom()) << "the reader is not moved";
  Expect(harness_->Tap(kPill));
  harness_->Frames(2);
  EXPECT_TRUE(List().IsAtBottom());
  Expect(harness_->ExpectInactive(kPill));
}

TEST_F(ChatFollowTest, ThePillAndTheReplyBarReadCleanlyAtTheLargestTextSize) {
  host_->Preferences().SetInt("TextSize", 2);
  RestartGame("PlayScene");
  OpenWelcome(true);
  FramesUntilActive(kAnswer);
  Fast(false);
  Expect(harness_->Tap(kAnswer));
  harness_->Frames(2);
  WheelUp(20);
  const int before = BubbleCount();
  for (int i = 0; i < 60 * 10 && BubbleCount() == before; ++i) harness_->Frames(1);
  harness_->Frames(2);
  Expect(harness_->ExpectActive(kPill));
  for (const engine::Vec2 window :
       {engine::Vec2{400, 700}, engine::Vec2{540, 960}, engine::Vec2{720, 1280}}) {
    SCOPED_TRACE(std::to_string(window.x));
    Expect(harness_->ExpectCleanLayout(window));
  }
}

}  // namespace
}  // namespace unread
