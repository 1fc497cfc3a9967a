#pragma once

// A bare engine for the small components of the title screen and the interface: an empty
// preference store, a scene built before it is added (so fields are set before the creation
// steps run), frames at a fixed step and the game time since the frame in which the scene's
// components first became active.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "tests/engine/io/temp_dir.h"

namespace game::test {

class BehaviourTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  BehaviourTest() {
    engine::Log::SetConsoleEnabled(false);
    engine_.GetServices().Provide(&preferences_);
  }
  ~BehaviourTest() override { engine::Log::SetConsoleEnabled(true); }

  // Adds the scene and runs its first frame: the components' first-active steps run in it, at
  // the game time Elapsed() counts from.
  engine::Scene& Start(const std::function<void(engine::Scene&)>& build, double step = kStep) {
    step_ = step;
    auto scene = std::make_unique<engine::Scene>("Test");
    build(*scene);
    engine::Scene& added = engine_.AddScene(std::move(scene));
    engine_.Step(step_);
    startTime_ = engine_.Clock().Time();
    return added;
  }
  void Frame() { engine_.Step(step_); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until `seconds` of game time have passed since the start frame (the first
  // frame at or after that time, as the waits count).
  void RunUntil(double seconds) {
    while (!engine::GameClock::Reached(Elapsed(), seconds)) Frame();
  }
  double Elapsed() const { return engine_.Clock().Time() - startTime_; }
  double Step() const { return step_; }

  // What a restart would read: only what has been flushed.
  std::unique_ptr<engine::PreferenceStore> FlushedPreferences() const {
    return std::make_unique<engine::PreferenceStore>(preferences_.File());
  }

  engine::LogCapture log_;
  engine::testing::TempDir dir_;
  engine::PreferenceStore preferences_{dir_ / "preferences.json"};
  engine::Engine engine_{7};

 private:
  double step_ = kStep;
  double startTime_ = 0.0;
};

}  // namespace game::test
