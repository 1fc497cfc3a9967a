// When the game next needs a frame: what a frame loop may sleep through on a still screen, and
// that sleeping changes nothing about game time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNothingDue = Component::kNothingDue;

// A per-frame step that answers a fixed due time.
class Due : public Component {
 public:
  double due = kNothingDue;
  int updates = 0;

 protected:
  void OnUpdate() override { ++updates; }
  double NextUpdateDue() const override { return due; }
};

// A per-frame step that says nothing about when it is due: every frame.
class Polling : public Component {
 protected:
  void OnUpdate() override {}
};

// Wakes after `seconds` of game time and records when.
class Sleeper : public Component {
 public:
  double seconds = 1.0;
  double wokeAt = -1.0;
  std::uint64_t wokeInFrame = 0;

 protected:
  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    co_await WaitForSeconds(seconds);
    wokeAt = GetEngine().Clock().Time();
    wokeInFrame = GetEngine().Clock().FrameCount();
  }
};

// Waits for the next frame, for ever.
class EveryFrame : public Component {
 protected:
  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    for (;;) co_await NextFrame{};
  }
};

TEST(FrameDueTest, AStillGameNeedsNoFrameOnceAFrameWasQuiet) {
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  scene.CreateNode("Still").AddComponent<Due>();
  engine.Step(kFrame);  // the component starts: a step may react to that in the next frame
  EXPECT_EQ(engine.NextFrameDue(), 0.0);
  engine.Step(kFrame);
  EXPECT_EQ(engine.NextFrameDue(), kNothingDue);
  // Something new in the scene: a frame again, then quiet.
  scene.CreateNode("Late").AddComponent<Due>();
  engine.Step(kFrame);
  EXPECT_EQ(engine.NextFrameDue(), 0.0);
  engine.Step(kFrame);
  EXPECT_EQ(engine.NextFrameDue(), kNothingDue);
}

// What the per-frame steps and routines answer, the nearest of them wins.
struct DueCase {
  const char* name;
  double stepDue;        // the Due component's answer
  double routineWait;    // a Sleeper's wait (negative: none)
  bool polling;          // a step with no answer of its own
  bool everyFrame;       // a routine waiting for the next frame
  double timeScale;
  double expected;       // after three frames of kFrame
};
void PrintTo(const DueCase& c, std::ostream* out) { *out << c.name; }

// The routine starts in the first of the three frames.
const double kSinceStart = 2 * kFrame;
const DueCase kDueCases[] = {
    {"nothing due", kNothingDue, -1.0, false, false, 1.0, kNothingDue},
    {"a step's own time", 5.0, -1.0, false, false, 1.0, 5.0},
    {"a routine's wait", kNothingDue, 2.0, false, false, 1.0, 2.0 - kSinceStart},
    {"the nearer of the two", 1.0, 2.0, false, false, 1.0, 1.0},
    {"a routine's wait at half speed", kNothingDue, 2.0, false, false, 0.5,
     (2.0 - 0.5 * kSinceStart) / 0.5},
    {"a routine's wait while time stands still", kNothingDue, 2.0, false, false, 0.0, kNothingDue},
    {"a step that polls", kNothingDue, -1.0, true, false, 1.0, 0.0},
    {"a routine on every frame", kNothingDue, -1.0, false, true, 1.0, 0.0},
};

class FrameDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(FrameDue, IsTheNearestOfWhatIsWaiting) {
  const DueCase& c = GetParam();
  Engine engine;
  engine.Clock().SetTimeScale(c.timeScale);
  Scene& scene = engine.CreateScene("S");
  scene.CreateNode("D").AddComponent<Due>().due = c.stepDue;
  if (c.routineWait >= 0.0) scene.CreateNode("R").AddComponent<Sleeper>().seconds = c.routineWait;
  if (c.polling) scene.CreateNode("P").AddComponent<Polling>();
  if (c.everyFrame) scene.CreateNode("F").AddComponent<EveryFrame>();
  // The first frame starts the routine (not quiet); quiet frames follow.
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  if (std::isinf(c.expected)) {
    EXPECT_EQ(engine.NextFrameDue(), kNothingDue);
  } else {
    EXPECT_NEAR(engine.NextFrameDue(), c.expected, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameDue, ::testing::ValuesIn(kDueCases));

// A loop that sleeps until the routine is due and then steps once with all the time slept
// wakes it at the game time a loop stepping every 1/60 s would, within that one frame.
TEST(FrameDueTest, SleepingUntilDueWakesARoutineWhenSteppingEveryFrameWould) {
  auto run = [](bool sleep) {
    Engine engine;
    Sleeper& sleeper = engine.CreateScene("S").CreateNode("R").AddComponent<Sleeper>();
    sleeper.seconds = 1.25;
    for (int frames = 0; sleeper.wokeAt < 0.0 && frames < 1000; ++frames) {
      const double due = engine.NextFrameDue();
      engine.Step(sleep && due > kFrame && !std::isinf(due) ? due : kFrame);
    }
    return std::pair(sleeper.wokeAt, sleeper.wokeInFrame);
  };
  const auto [everyFrameTime, everyFrameCount] = run(false);
  const auto [sleptTime, sleptCount] = run(true);
  EXPECT_GE(sleptTime + GameClock::kTimeTolerance, 1.25);
  EXPECT_LE(std::abs(sleptTime - everyFrameTime), kFrame);
  EXPECT_LT(sleptCount, 6u) << "the loop slept through the wait";
  EXPECT_GT(everyFrameCount, 60u);
}

TEST(FrameDueTest, AStepSwitchedOffInAFrameCountsAsActivity) {
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  Due& due = scene.CreateNode("D").AddComponent<Due>();
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  ASSERT_EQ(engine.NextFrameDue(), kNothingDue);
  due.SetEnabled(false);
  EXPECT_EQ(engine.NextFrameDue(), 0.0);
  engine.Step(kFrame);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(engine.NextFrameDue(), kNothingDue);
  EXPECT_EQ(due.updates, 3);
}

}  // namespace
}  // namespace engine
