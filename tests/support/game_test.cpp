/*
 * Starts a test's scene at a chosen frame step and runs it on to a given time.
 */
#include "tests/support/game_test.h"

namespace game::test {

engine::Scene& GameTest::Start(const std::function<void(engine::Scene&)>& build, double step) {
  step_ = step;
  engine::Scene& added = run_->AddScene(build, "Test");
  Frame();
  // Read after the first frame, so that frame is time zero.
  startTime_ = Engine().Clock().Time();
  return added;
}

void GameTest::RunUntil(double seconds) {
  while (!engine::GameClock::Reached(Elapsed(), seconds)) Frame();
}

}  // namespace game::test
