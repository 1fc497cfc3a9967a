/*
 * Steps an engine in fixed frames to check a screen transition: it covers the view, raises
 * cutPoint when fully covered, then uncovers. With the default 0.6 seconds at 60 frames a second,
 * a run takes 36 frames and the cut point falls on frame 18, and the frame counts in the tests are
 * chosen around these two. Play refuses while a run is going, but subscriptions to cutPoint are
 * separate from it and wait for the next cut.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/transition_effect.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Counter : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

// The members are initialised in the order they are declared, and each node needs the scene, which
// needs the engine, so keep that order.
struct Fixture {
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  TransitionEffect& effect = scene.CreateNode("Transition").AddComponent<TransitionEffect>();
  Counter& counter = scene.CreateNode("Counter").AddComponent<Counter>();
  TransitionSettings settings;  // 0.6 s, cut point half way

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
};

TEST(TransitionEffectTest, CoversRaisesTheCutPointOnceThenUncoversAndBlocksInputMeanwhile) {
  Fixture f;
  f.effect.cutPoint.Add(&f.counter, &Counter::Hit);
  ASSERT_TRUE(f.effect.Play(f.settings));
  auto* group = f.effect.Node().GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Input is blocked from the call to Play, before the first frame has run.
  EXPECT_TRUE(group->blocksRaycasts);
  // 17 of the 18 covering frames are done, so the cut point is one frame away.
  f.Frames(17);
  EXPECT_EQ(f.counter.hits, 0);
  EXPECT_GT(f.effect.Coverage(), 0.9f);
  f.Frames(1);  // 0.3 s: fully covered
  EXPECT_EQ(f.counter.hits, 1);
  EXPECT_FLOAT_EQ(f.effect.Coverage(), 1.0f);
  // 48 frames in all, well past the end at 36, so a second cut would have shown up in the count.
  f.Frames(30);
  EXPECT_EQ(f.counter.hits, 1);
  EXPECT_FALSE(f.effect.IsPlaying());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST(TransitionEffectTest, TwoSubscriptionsFromOneTapBothRunAtTheCutPoint) {
  Fixture f;
  // Adding the same method twice counts as two subscriptions, and the refused Play does not take
  // the second one away.
  for (int tap = 0; tap < 2; ++tap) {
    f.effect.cutPoint.Add(&f.counter, &Counter::Hit);
    f.effect.Play(f.settings);  // the second is refused: one is already playing
  }
  f.Frames(40);
  EXPECT_EQ(f.counter.hits, 2);
}

TEST(TransitionEffectTest, ARefusedPlayLeavesItsSubscriptionForTheNextCutPoint) {
  Fixture f;
  ASSERT_TRUE(f.effect.Play(f.settings));
  f.Frames(20);  // past the cut point, still uncovering
  f.effect.cutPoint.Add(&f.counter, &Counter::Hit);
  EXPECT_FALSE(f.effect.Play(f.settings));
  // 40 frames in all: the first run is over, and its cut came before the subscription.
  f.Frames(20);
  EXPECT_EQ(f.counter.hits, 0);
  ASSERT_TRUE(f.effect.Play(f.settings));
  f.Frames(20);
  EXPECT_EQ(f.counter.hits, 1);
}

TEST(TransitionEffectTest, AStartDelayAndASceneLoadedAtTheCutPoint) {
  // Declared before the fixture, so it outlives the engine that holds a pointer to it.
  class OneScene : public SceneSource {
   public:
    std::unique_ptr<Scene> BuildScene(std::string_view name, std::string& error) override {
      if (name != "Next") {
        error = "Scene '" + std::string(name) + "' does not exist.";
        return nullptr;
      }
      auto scene = std::make_unique<Scene>("Next");
      scene->CreateNode("Arrived");
      return scene;
    }
  } source;
  Fixture f;
  f.engine.SetSceneSource(&source);
  ASSERT_TRUE(f.effect.Play(f.settings, 1.0f, "Next"));
  // Uses up the one second of delay, so covering has not begun. The cut then comes at frame 60 +
  // 18 = 78 and the end at 96.
  f.Frames(60);
  EXPECT_EQ(f.engine.FindNode("Arrived"), nullptr);
  EXPECT_EQ(f.effect.Coverage(), 0.0f);
  f.Frames(20);
  ASSERT_NE(f.engine.FindNode("Arrived"), nullptr);
  // The effect survived the load it made and finishes uncovering.
  EXPECT_EQ(TransitionEffect::Instance(f.engine), &f.effect);
  f.Frames(20);
  EXPECT_FALSE(f.effect.IsPlaying());
}

TEST(TransitionEffectTest, ASecondEffectStandsDown) {
  Log::SetConsoleEnabled(false);
  Fixture f;
  TransitionEffect& second = f.scene.CreateNode("Second").AddComponent<TransitionEffect>();
  EXPECT_FALSE(second.Play(f.settings));
  // The second effect's node is removed during this frame, so the reference to it must not be used
  // afterwards.
  f.Frames(1);
  EXPECT_EQ(TransitionEffect::Instance(f.engine), &f.effect);
  EXPECT_EQ(f.engine.FindNode("Second"), nullptr);
}

}  // namespace
}  // namespace engine
