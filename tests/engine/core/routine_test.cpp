/*
 * Tests coroutine routines against a clock stepped by hand at 60 frames a second. The tests start
 * routines on a Host component, step the engine and compare a trace whose marks carry the frame
 * number, so that order and timing both show. The last test runs a longer, looping routine and
 * checks clock times instead of frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

class Host : public Component {};

struct Fixture {
  Engine engine;
  // Each of these references is initialised from a member above it, so the order of declaration
  // must stay as it is.
  Scene& scene = engine.CreateScene("S");
  SceneNode& node = scene.CreateNode("Host");
  Host& host = node.AddComponent<Host>();
  std::vector<std::string> trace;

  std::uint64_t Frame() const { return engine.Clock().FrameCount(); }
  // A mark with @0 was made before the first Step. The frame count goes on rising even while the
  // time scale is zero.
  void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Frame())); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
};

// The name is taken by value so that the coroutine frame keeps its own copy; a reference to the
// caller's temporary would dangle after the first wait.
Routine WaitThenMark(Fixture& f, double seconds, std::string name) {
  f.Mark(name + ".begin");
  co_await WaitForSeconds(seconds);
  f.Mark(name + ".end");
}

TEST(RoutineTest, RunsAtOnceToItsFirstWaitAndEndsOnTheFirstFrameAtOrAfterTheTime) {
  Fixture f;
  f.host.StartRoutine(WaitThenMark(f, 0.05, "w"));
  EXPECT_THAT(f.trace, ElementsAre("w.begin@0"));
  f.Frames(3);  // 3/60 s is 0.05 s, within the clock's tolerance
  EXPECT_THAT(f.trace, ElementsAre("w.begin@0", "w.end@3"));
}

TEST(RoutineTest, TimeScaleZeroHoldsWaitsAndNextFrameNeverEndsInTheSameFrame) {
  Fixture f;
  f.engine.Clock().SetTimeScale(0.0);
  f.host.StartRoutine(WaitThenMark(f, 0.0, "zero"));
  f.host.StartRoutine(WaitThenMark(f, 0.01, "held"));
  f.Frames(5);
  // A wait of zero seconds is already due, yet it ends in frame 1 and not in frame 0. The wait of
  // 0.01 s gets nowhere in five frames, because scaled time stands still.
  EXPECT_THAT(f.trace, ElementsAre("zero.begin@0", "held.begin@0", "zero.end@1"));
  f.engine.Clock().SetTimeScale(1.0);
  f.Frames(1);
  // Frame 6 is the first to add time, 1/60 s or about 0.0167, which is past the 0.01 s asked for.
  EXPECT_EQ(f.trace.back(), "held.end@6");
}

Routine Child(Fixture& f) {
  f.Mark("child.begin");
  co_await NextFrame{};
  f.Mark("child.end");
}

Routine Parent(Fixture& f) {
  f.Mark("parent.begin");
  co_await Child(f);
  f.Mark("parent.after");
  co_await NextFrame{};
  f.Mark("parent.end");
}

TEST(RoutineTest, AParentGoesOnInTheFrameItsChildEnds) {
  Fixture f;
  f.host.StartRoutine(Parent(f));
  f.Frames(2);
  EXPECT_THAT(f.trace, ElementsAre("parent.begin@0", "child.begin@0", "child.end@1",
                                   "parent.after@1", "parent.end@2"));
}

TEST(RoutineTest, StoppingEndsRoutinesAndTheirChildrenWithoutRunningThemFurther) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> stop;
  };
  const std::vector<Case> cases = {
      {"stop all", [](Fixture& f) { f.host.StopAllRoutines(); }},
      {"deactivate", [](Fixture& f) { f.node.SetActive(false); }},
      {"deactivate parent",
       [](Fixture& f) {
         SceneNode& top = f.scene.CreateNode("Top");
         f.node.SetParent(&top);
         top.SetActive(false);
       }},
      {"destroy", [](Fixture& f) { f.engine.Destroy(f.node); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // Leaves the parent suspended on a child that is itself waiting, so each way of stopping has
    // two levels to end. If either level went on, child.end@1 would follow in the trace.
    f.host.StartRoutine(Parent(f));
    c.stop(f);
    f.Frames(3);
    EXPECT_THAT(f.trace, ElementsAre("parent.begin@0", "child.begin@0"));
    EXPECT_EQ(f.engine.Routines().ActiveCount(), 0u);
  }
}

TEST(RoutineTest, DisablingTheComponentOnlyKeepsItsRoutinesRunning) {
  Fixture f;
  f.host.StartRoutine(WaitThenMark(f, 0.02, "w"));
  // Unlike SetActive(false) on the node, which ends the routines in the test above.
  f.host.SetEnabled(false);
  f.Frames(2);
  EXPECT_EQ(f.trace.back(), "w.end@2");
}

TEST(RoutineTest, ARoutineMayStopItsOwnComponentsRoutinesWhileRunning) {
  Fixture f;
  // The fixture comes in as a parameter and not as a capture: a coroutine frame keeps its
  // parameters, while captures stay in the lambda object.
  auto selfStopping = [](Fixture& fx) -> Routine {
    fx.Mark("a");
    co_await NextFrame{};
    fx.host.StopAllRoutines();  // this routine's own frame must survive until it suspends
    fx.Mark("b");
    co_await NextFrame{};
    fx.Mark("never");
  };
  f.host.StartRoutine(selfStopping(f));
  f.host.StartRoutine(WaitThenMark(f, 1.0, "other"));
  f.Frames(3);
  EXPECT_THAT(f.trace, ElementsAre("a@0", "other.begin@0", "b@1"));
}

TEST(RoutineTest, AStoppedHandleEndsOnlyItsRoutine) {
  Fixture f;
  // Both waits of 0.02 s fall due in frame 2, since 1/60 is 0.0167 and 2/60 is 0.0333. A first
  // routine that was not really stopped would leave its end mark there too.
  RoutineHandle first = f.host.StartRoutine(WaitThenMark(f, 0.02, "first"));
  f.host.StartRoutine(WaitThenMark(f, 0.02, "second"));
  EXPECT_TRUE(first.IsRunning());
  f.host.StopRoutine(first);
  EXPECT_FALSE(first.IsRunning());
  f.Frames(2);
  EXPECT_EQ(f.trace.back(), "second.end@2");
  EXPECT_EQ(std::count(f.trace.begin(), f.trace.end(), "first.end@2"), 0);
}

TEST(RoutineTest, AnInactiveComponentCannotStartARoutine) {
  Fixture f;
  f.node.SetActive(false);
  RoutineHandle handle = f.host.StartRoutine(WaitThenMark(f, 0.0, "w"));
  EXPECT_FALSE(handle.IsRunning());
  // Not even w.begin is there: calling the coroutine function only makes the routine, and its body
  // waits for StartRoutine to run it.
  EXPECT_TRUE(f.trace.empty());
}

// The title screen's typewriter: typing 0.05 s a character, a line of 20 stands for 5 s,
// deleted at 0.05 s a character, then 1 s of empty label before the next line.
struct Typewriter {
  Fixture& f;
  std::string text;
  std::vector<std::pair<std::string, double>> changes;

  void Set(std::string value) {
    text = std::move(value);
    changes.emplace_back(text, f.engine.Clock().Time());
  }
  Routine Type(std::string message) {
    Set("");
    for (char c : message) {
      Set(text + c);
      co_await WaitForSeconds(0.05);
    }
  }
  Routine Delete() {
    while (!text.empty()) {
      Set(text.substr(0, text.size() - 1));
      co_await WaitForSeconds(0.05);
    }
  }
  // Runs until it is stopped, and needs at least one line, as lines[i] is read straight away. With
  // two lines, i goes 0, 1, 0 and so on.
  Routine Loop(std::vector<std::string> lines) {
    for (std::size_t i = 0;; i = (i + 1) % lines.size()) {
      co_await Type(lines[i]);
      co_await WaitForSeconds(5.0);
      co_await Delete();
      co_await WaitForSeconds(1.0);
    }
  }
  double TimeOf(const std::string& value, std::size_t occurrence = 0) const {
    // The order of the && operands matters: occurrence is counted down only on a match, so 0 finds
    // the first time the value was set and 1 the second.
    for (const auto& [v, t] : changes)
      if (v == value && occurrence-- == 0) return t;
    return -1.0;
  }
};

TEST(RoutineTest, TypewriterTimingAtSixtyFramesASecond) {
  Fixture f;
  Typewriter tw{f, {}, {}};
  const std::string line = "abcdefghijklmnopqrst";  // 20 characters
  f.host.StartRoutine(tw.Loop({line, "Next"}));
  f.Frames(60 * 9);
  EXPECT_DOUBLE_EQ(tw.TimeOf("a"), 0.0);
  // The first character appears without a wait, so the 20th comes after 19 waits: 19 * 0.05 =
  // 0.95.
  EXPECT_NEAR(tw.TimeOf(line), 0.95, 1e-9);
  EXPECT_NEAR(tw.TimeOf(line.substr(0, 19)), 0.90, 1e-9);
  // The wait after the last character ends at 1.0 and the stand at 6.0. Occurrence 0 of these 19
  // characters was on the way up, at 0.90.
  EXPECT_NEAR(tw.TimeOf(line.substr(0, 19), 1), 6.0, 1e-9);  // first deletion ends the stand
  // Twenty removals have 19 waits between them: 6.0 + 0.95. Occurrence 0 of the empty text is the
  // one Type sets at time 0.
  EXPECT_NEAR(tw.TimeOf("", 1), 6.95, 1e-9);  // the last character removed
  // The wait after the last removal ends at 7.0, and the pause of 1 s follows.
  EXPECT_NEAR(tw.TimeOf("N"), 8.0, 1e-9);
}

}  // namespace
}  // namespace engine
