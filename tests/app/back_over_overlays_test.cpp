// The bundled play scene with something over the phone: Escape and the back key go to the
// cover's own back control (the reset question's Cancel) or nowhere (the call screen), never to
// the screen beneath; and the music comes back however an answered call ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "game/flow/flow_state_manager.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/options/game_manager.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

constexpr const char* kCall = "Phone/Call/Screen";
constexpr const char* kConfirm = "Phone/Screens/Settings/ConfirmReset";

class BackOverOverlaysTest : public test::HostTest {
 protected:
  void SetUp() override { StartGame(BundledAssets(), "PlayScene"); }

  // Welcome, a line a frame, through its choice to its end, then home, where Mia rings.
  void RingMiasCall() {
    Go("Phone/Lock");
    game::GameManager::Instance(host_->Engine())->devMode = true;
    Go("Phone/Screens/Home/Apps/Messages");
    Go(std::string(kInbox) + "/Welcome");
    FramesUntilActive(kAnswer);
    Expect(harness_->Tap(kAnswer));
    FramesUntilActive(kContinue);
    game::GameManager::Instance(host_->Engine())->devMode = false;
    Go(std::string(kContinue) + "/Button");
    Expect(harness_->ExpectActive(kCall));
  }
  void FramesUntilActive(const char* path) {
    for (int i = 0; i < 30 && !harness_->ExpectActive(path).ok; ++i) harness_->Frames(1);
  }
  // Back, Escape, Back ... each followed by the time a move to another screen would take.
  void PressBack(int times) {
    for (int i = 0; i < times; ++i) {
      harness_->Key(i % 2 ? engine::KeyCode::Escape : engine::KeyCode::Back);
      harness_->Frames(1);
      harness_->Wait(kTransition);
    }
  }
  const game::FlowBaseState* State() const {
    return game::FlowStateManager::Instance(host_->Engine())->currentState;
  }
  const game::FlowBaseState* AppsState() const {
    return &game::FlowStateManager::Instance(host_->Engine())->FlowAppsState;
  }
  bool MusicMuted() const {
    return game::AudioManager::Instance(host_->Engine())->musicAudioSource->mute;
  }
};

TEST_F(BackOverOverlaysTest, BackDuringARingingOrAnsweredCallLeavesTheCallAndTheHomeScreen) {
  RingMiasCall();
  PressBack(5);
  Expect(harness_->ExpectActive(kCall));
  Expect(harness_->ExpectSounding("Phone/Call/Sources/Ring"));
  Expect(harness_->ExpectActive("Phone/Screens/Home"));
  EXPECT_EQ(State(), AppsState());
  EXPECT_FALSE(MusicMuted());

  Expect(harness_->Tap(std::string(kCall) + "/Answer"));
  EXPECT_TRUE(MusicMuted());
  PressBack(5);
  Expect(harness_->ExpectActive(kCall));
  Expect(harness_->ExpectActive(std::string(kCall) + "/HangUp"));
  EXPECT_EQ(State(), AppsState());
  Expect(harness_->Tap(std::string(kCall) + "/HangUp"));
  EXPECT_FALSE(MusicMuted());
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "The music is muted for the call."));
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "The music plays again after the call."));
  // With the call gone, back is the home screen's again.
  PressBack(1);
  Expect(harness_->ExpectActive("Phone/Lock"));
}

TEST_F(BackOverOverlaysTest, AnAnsweredCallWhoseSceneGoesAwayLeavesTheMusicPlaying) {
  RingMiasCall();
  Expect(harness_->Tap(std::string(kCall) + "/Answer"));
  ASSERT_TRUE(MusicMuted());
  Expect(harness_->LoadScene("TitleScene"));
  harness_->Frames(2);
  EXPECT_FALSE(MusicMuted()) << "the kept music source outlives the call screen";
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "The music plays again after the call."));
}

TEST_F(BackOverOverlaysTest, EscapeOverTheResetQuestionClosesOnlyTheQuestion) {
  Go("Phone/Lock");
  Go("Phone/Screens/Home/Apps/Settings");
  Expect(harness_->Tap("Phone/Screens/Settings/Phone/Reset/Button"));
  Expect(harness_->ExpectActive(kConfirm));
  PressBack(1);
  Expect(harness_->ExpectInactive(kConfirm));
  Expect(harness_->ExpectActive("Phone/Screens/Settings"));
  PressBack(1);
  Expect(harness_->ExpectActive("Phone/Lock"));
  Expect(harness_->ExpectInactive("Phone/Screens/Settings"));

  // Left by the top bar's own control with the question open: it is not there on the way back.
  Go("Phone/Lock");
  Go("Phone/Screens/Home/Apps/Settings");
  Expect(harness_->Tap("Phone/Screens/Settings/Phone/Reset/Button"));
  Go("Phone/Screens/TopBar/Back");
  Go("Phone/Lock");
  Go("Phone/Screens/Home/Apps/Settings");
  Expect(harness_->ExpectInactive(kConfirm));
  EXPECT_FALSE(harness_->ExpectLog(engine::LogLevel::Info, "Save data deleted successfully.").ok)
      << "nothing was reset";
}

}  // namespace
}  // namespace unread
