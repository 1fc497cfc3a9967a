#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game::test {

// A test with one run of the game over a disk of its own, the log quiet and captured, and
// frames at a fixed step. A restart ends the run and starts another over the same disk.
class GameTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  explicit GameTest(RunOptions options = {}) : options_(std::move(options)) {}

  // Adds the scene (built before it is added, so fields are set before the creation steps
  // run) and runs its first frame of `step`: the components' first-active steps run in it, at
  // the game time Elapsed() counts from.
  engine::Scene& Start(const std::function<void(engine::Scene&)>& build, double step = kStep);
  void Frame() { run_->Frame(step_); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until `seconds` of game time have passed since the start frame (the first
  // frame at or after that time, as the waits count).
  void RunUntil(double seconds);
  double Elapsed() { return Engine().Clock().Time() - startTime_; }
  double Step() const { return step_; }
  void Restart() {
    run_.reset();
    run_ = std::make_unique<GameRun>(disk_, options_);
  }

  // Ends the run as the game ends, before a fixture's own members go that its scenes point
  // to (templates, records): a derived fixture's destructor calls it.
  void EndRun() { run_.reset(); }

  GameRun& Run() { return *run_; }
  engine::Engine& Engine() { return run_->Engine(); }
  engine::PreferenceStore& Preferences() { return run_->Preferences(); }
  // What a restart would read: only what has been flushed.
  std::unique_ptr<engine::PreferenceStore> FlushedPreferences() const {
    return disk_.ReadPreferences();
  }

  QuietLog log_;
  Disk disk_;

 private:
  RunOptions options_;
  std::unique_ptr<GameRun> run_ = std::make_unique<GameRun>(disk_, options_);
  double step_ = kStep;
  double startTime_ = 0.0;
};

// The small components of the title screen and the interface, each test on seed 7.
class BehaviourTest : public GameTest {
 protected:
  BehaviourTest() : GameTest(RunOptions().WithSeed(7)) {}
};

}  // namespace game::test
