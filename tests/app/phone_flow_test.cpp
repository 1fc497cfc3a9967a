// The bundled play scene as the whole phone: only the lock screen on the first frame, every
// app behind the transition with its title, the back keys, and transitions that are cuts for a
// player who asked for less motion.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/flow/flow_state_manager.h"
#include "game/services/options/display_options.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

using ::testing::IsEmpty;

class PhoneFlowTest : public test::HostTest {
 protected:
  void SetUp() override { StartGame(BundledAssets(), "PlayScene"); }

  // Escape as a desktop player presses it, and the transition it plays.
  void PressEscape() {
    host_->Ui().Input().Key(engine::KeyCode::Escape);
    harness_->Frames(1);
    harness_->Wait(kTransition);
  }
  std::string Title() {
    return harness_->Find("Phone/Screens/TopBar/Title")->GetComponent<engine::Text>()->text;
  }
};

TEST_F(PhoneFlowTest, TheFirstFrameShowsOnlyTheLockScreenWithAnEmptyTitle) {
  for (const char* screen :
       {"Home", "Messages", "Chat", "Moderation", "Gallery", "Profile", "Settings"})
    Expect(harness_->ExpectInactive("Phone/Screens/" + std::string(screen)));
  Expect(harness_->ExpectActive("Phone/Lock"));
  EXPECT_EQ(Title(), "");
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "FlowStateManager Started"));
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "Entered the Flow - Title State."));
  const game::FlowStateManager* flow = game::FlowStateManager::Instance(host_->Engine());
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->currentState, &flow->FlowTitleState);
}

TEST_F(PhoneFlowTest, EveryAppOpensItsScreenWithItsTitleAndBackLeadsHome) {
  Go("Phone/Lock");
  struct Case {
    const char* app;
    const char* screen;
    const char* title;
  };
  const Case cases[] = {
      {"Messages", "Messages", "Messages"},
      {"Gallery", "Gallery", "Gallery"},
      {"Profile", "Profile", "Profile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app);
    Go("Phone/Screens/Home/Apps/" + std::string(c.app));
    Expect(harness_->ExpectActive("Phone/Screens/" + std::string(c.screen)));
    Expect(harness_->ExpectInactive("Phone/Screens/Home"));
    EXPECT_EQ(Title(), c.title);
    Go("Phone/Screens/TopBar/Back");
    Expect(harness_->ExpectActive("Phone/Screens/Home"));
    Expect(harness_->ExpectInactive("Phone/Screens/" + std::string(c.screen)));
    EXPECT_EQ(Title(), "");
  }
  // The settings and the home screen lead back to the lock screen.
  Go("Phone/Screens/Home/Apps/Settings");
  EXPECT_EQ(Title(), "Settings");
  Go("Phone/Screens/TopBar/Back");
  Expect(harness_->ExpectActive("Phone/Lock"));
  Expect(harness_->ExpectInactive("Phone/Screens/Settings"));
  EXPECT_THAT(harness_->Log().Texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(PhoneFlowTest, EscapePressesTheBackControlThatShowsAndTheLockScreensLeavesThePhone) {
  Go("Phone/Lock");
  Go("Phone/Screens/Home/Apps/Gallery");
  PressEscape();
  Expect(harness_->ExpectActive("Phone/Screens/Home"));
  PressEscape();
  Expect(harness_->ExpectActive("Phone/Lock"));
  // The top bar's back control is still shown under the lock screen; the lock screen's own
  // is the one on top.
  Expect(harness_->ExpectActive("Phone/Screens/TopBar/Back"));
  harness_->Key(engine::KeyCode::Back);
  harness_->Frames(2);
  Expect(harness_->ExpectActive("Title/Start"));
}

TEST_F(PhoneFlowTest, WithReducedMotionEveryMoveIsACut) {
  host_->Preferences().SetInt(std::string(game::DisplayOptions::ReducedMotionKey), 1);
  Expect(harness_->Tap("Phone/Lock"));
  Expect(harness_->ExpectActive("Phone/Screens/Home"));  // in the frame of the tap
  Expect(harness_->Tap("Phone/Screens/Home/Apps/Messages"));
  Expect(harness_->ExpectActive("Phone/Screens/Messages"));
  Expect(harness_->Tap("Phone/Screens/Home/Apps/Messages").ok ? VerbResult::Fail("home shows")
                                                              : VerbResult::Pass());
  Expect(harness_->Tap("Phone/Screens/TopBar/Back"));
  Expect(harness_->ExpectActive("Phone/Screens/Home"));
}

}  // namespace
}  // namespace unread
