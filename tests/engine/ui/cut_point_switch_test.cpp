/*
 * Checks that a switch shows its target at a transition's cut point and hides it again at the next
 * one. The fixture puts a transition effect, a panel and the switch in one scene; a test asks the
 * switch to show, plays the effect and steps the engine through it. The order matters: the request
 * only waits, and the cut point carries it out.
 */
#include "engine/ui/cut_point_switch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/transition_effect.h"

namespace engine {
namespace {

constexpr double kFrame = 0.1;

struct Fixture {
  Fixture() { Log::SetConsoleEnabled(false); }
  ~Fixture() { Log::SetConsoleEnabled(true); }

  LogCapture log;
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  // These references point into nodes owned by engine, so engine and scene must be declared before
  // them.
  TransitionEffect& effect = scene.CreateNode("Transition").AddComponent<TransitionEffect>();
  SceneNode& panel = scene.CreateNode("Panel");
  CutPointSwitch& cut = scene.CreateNode("Switch").AddComponent<CutPointSwitch>();
  TransitionSettings settings;  // 0.6 s, cut point half way

  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
  // Plays one transition to its end.
  void Transition() {
    effect.Play(settings);
    // Six steps of 0.1 s cover the 0.6 s transition; the limit of ten keeps a transition that
    // never ends from hanging the test.
    for (int i = 0; i < 10 && effect.IsPlaying(); ++i) engine.Step(kFrame);
  }
};

TEST(CutPointSwitchTest, ShowsItsTargetAtTheNextCutPointAndHidesItAtTheOneAfter) {
  Fixture f;
  f.panel.SetActive(false);
  f.cut.target = f.panel;
  f.engine.Step(kFrame);
  f.cut.ShowUntilNextCut();
  f.cut.ShowUntilNextCut();  // asked twice while it waits: the same
  EXPECT_FALSE(f.panel.ActiveSelf()) << "nothing before the cut point";
  f.effect.Play(f.settings);
  f.engine.Step(kFrame);
  f.engine.Step(kFrame);
  EXPECT_FALSE(f.panel.ActiveSelf()) << "still covering";
  // The third step reaches 0.3 s, half of 0.6 s, which is the cut point.
  f.engine.Step(kFrame);
  EXPECT_TRUE(f.panel.ActiveSelf());
  // Five more steps pass the end of the transition at 0.6 s; the panel must outlast it.
  for (int i = 0; i < 5; ++i) f.engine.Step(kFrame);
  EXPECT_TRUE(f.panel.ActiveSelf()) << "for the whole screen";
  f.Transition();
  EXPECT_FALSE(f.panel.ActiveSelf());
  // Nothing may stay registered on the effect after the hide, or later transitions would still
  // call the switch.
  EXPECT_TRUE(f.effect.cutPoint.Empty());
  f.Transition();
  EXPECT_FALSE(f.panel.ActiveSelf()) << "one screen only";
}

TEST(CutPointSwitchTest, ATransitionPlayedAsACutShowsItAtOnceAndWithoutTargetItIsItsOwnNode) {
  Fixture f;
  f.engine.Step(kFrame);
  f.cut.Node().SetActive(false);  // its own node, shown by the cut point
  f.cut.ShowUntilNextCut();
  TransitionSettings cut = f.settings;
  // With no duration the cut point comes within Play itself, so no step is needed before the
  // check.
  cut.duration = 0.0f;
  f.effect.Play(cut);
  EXPECT_TRUE(f.cut.Node().ActiveSelf());
}

TEST(CutPointSwitchTest, WithoutATransitionEffectItSaysSoAndShowsNothing) {
  Fixture f;
  f.cut.target = f.panel;
  f.panel.SetActive(false);
  f.engine.Destroy(f.effect.Node());
  f.engine.Step(kFrame);
  // Cleared so that the exact match below sees only the warning from ShowUntilNextCut.
  f.log.Clear();
  f.cut.ShowUntilNextCut();
  EXPECT_THAT(f.log.Texts(LogLevel::Warning),
              ::testing::ElementsAre("CutPointSwitch skipped: there is no TransitionEffect."));
  EXPECT_FALSE(f.panel.ActiveSelf());
}

}  // namespace
}  // namespace engine
