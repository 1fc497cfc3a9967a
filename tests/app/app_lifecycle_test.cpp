#include "app/harness/app_lifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/harness/windowed_loop.h"
#include "engine/platform/sdl_window.h"
#include "tests/app/host_test_support.h"
#include "tests/engine/io/temp_dir.h"

namespace unread {
namespace {

using engine::testing::ReadRaw;

SDL_Event Of(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

void Push(std::vector<SDL_Event> events) {
  for (SDL_Event& event : events) SDL_PushEvent(&event);
}

// The bundled phone with a window on SDL's dummy video driver, exactly the canvas's size: the
// platform's events go through the window's pump as in the game's loop, with no display.
class WindowedGameTest : public test::HostTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    StartGame(BundledAssets(), "PlayScene");
    const engine::Vec2 canvas = host_->Ui().CanvasSize();
    std::string error;
    window_ = engine::SdlWindow::Open("test", static_cast<int>(canvas.x),
                                      static_cast<int>(canvas.y), engine::WindowMode::Windowed,
                                      canvas, error);
    if (!window_) GTEST_SKIP() << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    window_.reset();
    HostTest::TearDown();
  }

  engine::WindowEvents Pump(std::vector<SDL_Event> events) {
    Push(std::move(events));
    return window_->PumpEvents(host_->Ui().Input(), 0.0);
  }
  std::string Preferences() const { return ReadRaw(data_ / "preferences.json"); }

  std::unique_ptr<engine::SdlWindow> window_;
};

TEST_F(WindowedGameTest, AndroidsBackKeyPressesTheVisibleBackControlAsEscapeDoes) {
  Go("Phone/Lock");
  for (const SDL_Keycode key : {SDLK_AC_BACK, SDLK_ESCAPE}) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    Go("Phone/Screens/Home/Apps/Gallery");
    ASSERT_TRUE(harness_->ExpectActive("Phone/Screens/Gallery").ok);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = key;
    Pump({press});
    harness_->Frames(1);  // the key reaches the game in this frame; the transition starts
    harness_->Wait(kTransition);
    EXPECT_TRUE(harness_->ExpectActive("Phone/Screens/Home").ok);
    EXPECT_TRUE(harness_->ExpectInactive("Phone/Screens/Gallery").ok);
  }
}

TEST_F(WindowedGameTest, AFingerTapsWhatIsUnderIt) {
  Go("Phone/Lock");
  engine::SceneNode* settings = harness_->Find("Phone/Screens/Home/Apps/Settings");
  ASSERT_NE(settings, nullptr);
  host_->Ui().LayoutNow();
  const engine::Rect& rect = settings->Rect().rect;
  const engine::Vec2 canvas = host_->Ui().CanvasSize();
  // SDL gives touches as fractions of the window.
  SDL_Event finger{};
  finger.tfinger.fingerId = 4;
  finger.tfinger.x = (rect.x + rect.width / 2.0f) / canvas.x;
  finger.tfinger.y = (rect.y + rect.height / 2.0f) / canvas.y;
  finger.type = SDL_FINGERDOWN;
  SDL_Event lift = finger;
  lift.type = SDL_FINGERUP;
  Pump({finger, lift});
  harness_->Wait(kTransition);
  EXPECT_TRUE(harness_->ExpectActive("Phone/Screens/Settings").ok);
}

// Android pauses the activity with these two events and may end the process soon after; what
// the player chose must be on disk by then. Nothing else changes: no pause state, time scale 1.
TEST_F(WindowedGameTest, GoingToTheBackgroundWritesThePreferencesAndSuspendsTheSound) {
  AppLifecycle lifecycle(*host_);
  host_->Preferences().SetString("PlayerName", "Kit on the night train");
  ASSERT_EQ(Preferences().find("Kit on the night train"), std::string::npos);

  lifecycle.Apply(Pump({Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)}));
  EXPECT_NE(Preferences().find("Kit on the night train"), std::string::npos);
  EXPECT_TRUE(lifecycle.Suspended());
  EXPECT_TRUE(host_->Audio().Suspended());
  EXPECT_EQ(host_->Engine().Clock().TimeScale(), 1.0);
  EXPECT_TRUE(harness_->ExpectLog(engine::LogLevel::Info,
                                  "In the background: preferences written, frames and sound "
                                  "suspended.").ok);

  lifecycle.Apply(Pump({Of(SDL_APP_WILLENTERFOREGROUND)}));
  EXPECT_TRUE(lifecycle.Suspended()) << "not back until SDL says it is";
  lifecycle.Apply(Pump({Of(SDL_APP_DIDENTERFOREGROUND)}));
  EXPECT_FALSE(lifecycle.Suspended());
  EXPECT_FALSE(host_->Audio().Suspended());
  EXPECT_EQ(host_->Engine().Clock().TimeScale(), 1.0);
  EXPECT_FALSE(harness_->Log().Contains(engine::LogLevel::Info, "Entered the Pause State."));
}

TEST_F(WindowedGameTest, AwayAndBackWithinOnePumpStillWritesThePreferences) {
  AppLifecycle lifecycle(*host_);
  host_->Preferences().SetString("PlayerName", "Brief absence");
  lifecycle.Apply(Pump({Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND),
                        Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND)}));
  EXPECT_NE(Preferences().find("Brief absence"), std::string::npos);
  EXPECT_FALSE(lifecycle.Suspended());
  EXPECT_FALSE(host_->Audio().Suspended());
}

// The game's own loop, given the events as the platform gives them: it goes away before its
// first frame, comes back a while later, and then runs its frames. The time away is no frame's:
// the game clock moves by the frames alone.
TEST_F(WindowedGameTest, TheLoopRunsNoFrameWhileAwayAndCountsNoTimeAwayWhenBack) {
  // The loop opens a window of its own; the test's keeps SDL's event queue up meanwhile.
  host_->Preferences().SetString("PlayerName", "Away for a while");
  const double before = host_->Engine().Clock().Time();
  Push({Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)});
  constexpr auto kAway = std::chrono::milliseconds(600);
  std::thread platform([&] {
    std::this_thread::sleep_for(kAway);
    // Written while the loop waits: the game had gone away before it drew anything.
    EXPECT_NE(Preferences().find("Away for a while"), std::string::npos);
    Push({Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND)});
  });
  WindowSettings settings;
  settings.frames = 3;
  settings.processEndsAfter = false;
  const auto start = std::chrono::steady_clock::now();
  const int status = RunWindowed(*host_, settings);
  const auto spent = std::chrono::steady_clock::now() - start;
  platform.join();

  EXPECT_EQ(status, 0);
  EXPECT_GE(spent, kAway);
  const double moved = host_->Engine().Clock().Time() - before;
  EXPECT_GT(moved, 0.0);
  EXPECT_LT(moved, 0.35) << "three frames, each at most 0.1 s";
  EXPECT_TRUE(harness_->ExpectLog(engine::LogLevel::Info,
                                  "In the background: preferences written, frames and sound "
                                  "suspended.").ok);
  EXPECT_TRUE(
      harness_->ExpectLog(engine::LogLevel::Info, "Back in the foreground: frames and sound go on.")
          .ok);
  EXPECT_FALSE(host_->Audio().Suspended());
}

}  // namespace
}  // namespace unread
