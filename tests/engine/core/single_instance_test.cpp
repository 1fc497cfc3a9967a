/*
 * Drives a journaling component through a real engine to pin down how the single instance per
 * engine is claimed, kept and released. Each keeper claims during its creation step; a refused one
 * is hidden at once and destroyed at the end of the frame, while the registered one receives a
 * hand-over. Keepers and recorders write to one shared journal, so the order of steps across nodes
 * can be compared as plain text.
 */
#include "engine/core/single_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/field_rewriter.h"
#include "engine/core/log.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

// A manager that journals its steps as "<tag>.<Step>", claiming with the rule it is given.
class Keeper final : public SingleInstance<Keeper> {
 public:
  Keeper(Journal journal, std::string tag, NewcomerRule rule,
         Lifetime lifetime = Lifetime::AcrossLoads)
      : journal_(std::move(journal)), tag_(std::move(tag)), rule_(rule), lifetime_(lifetime) {}

  std::vector<std::string> adopted;  // what the last hand-over said

 protected:
  // The claim's result decides whether creation goes on, so a CreateFinished entry shows that
  // ClaimInstance returned true. A newcomer under DestroyAndFinishCreation gets true as well,
  // although it is not registered.
  void OnCreate() override {
    Write("Create");
    if (!ClaimInstance(rule_, lifetime_)) return;
    Write("CreateFinished");
  }
  void OnStart() override { Write("Start"); }
  void OnUpdate() override { Write("Update"); }
  void OnDisable() override { Write("Disable"); }
  // Runs on the registered keeper, not on the newcomer, so adopted is filled on the instance that
  // stays.
  void OnHandOver(const HandOver& handOver) override {
    Write("HandOver");
    adopted = handOver.adoptedFields;
  }

 private:
  void Write(const char* step) { journal_->push_back(tag_ + "." + step); }
  Journal journal_;
  std::string tag_;
  NewcomerRule rule_;
  Lifetime lifetime_;
};

struct Fixture {
  Journal journal = NewJournal();
  Engine engine;

  // A scene with one keeper on its own node (and a recorder after it, in hierarchy order).
  Scene& AddScene(const std::string& tag, NewcomerRule rule,
                  Lifetime lifetime = Lifetime::AcrossLoads) {
    // Both nodes are in place before the engine gets the scene, so their creation steps run inside
    // engine.AddScene, the keeper's before the recorder's.
    auto scene = std::make_unique<Scene>("Scene" + tag);
    scene->CreateNode(tag).AddComponent<Keeper>(journal, tag, rule, lifetime);
    scene->CreateNode(tag + "After").AddComponent<testing::Recorder>(journal, tag + "After");
    return engine.AddScene(std::move(scene));
  }
  Keeper* Registered() const { return Keeper::Instance(engine); }
};

TEST(SingleInstanceTest, TheFirstRegistersAndIsKeptANewcomerStandsDownByItsRule) {
  struct Case {
    NewcomerRule rule;
    bool finishesCreation;
  };
  const Case cases[] = {{NewcomerRule::DestroyAndStop, false},
                        {NewcomerRule::DestroyIfOtherAlive, false},
                        {NewcomerRule::DestroyAndFinishCreation, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    // A fresh engine for each rule, since a keeper left registered by one case would turn the next
    // case's first keeper into a newcomer.
    Fixture f;
    f.AddScene("A", c.rule);
    Keeper* first = f.Registered();
    ASSERT_NE(first, nullptr);
    // AcrossLoads is the default here, and it has moved the keeper's node out of its own scene.
    EXPECT_EQ(first->Node().GetScene(), &f.engine.PersistentScene());
    f.engine.Step(kFrame);
    f.journal->clear();

    Scene& later = f.AddScene("B", c.rule);
    SceneNode* newcomerNode = later.Find("B");
    ASSERT_NE(newcomerNode, nullptr);
    EXPECT_FALSE(newcomerNode->ActiveSelf()) << "hidden at once";
    EXPECT_EQ(f.Registered(), first);
    std::vector<std::string> expected = {"B.Create"};
    // For DestroyAndFinishCreation the full list is B.Create, B.CreateFinished, BAfter.Create,
    // BAfter.Enable, A.HandOver; the other two rules lack the second entry.
    if (c.finishesCreation) expected.push_back("B.CreateFinished");
    // The hand-over comes once the rest of the scene has been created.
    for (const char* step : {"BAfter.Create", "BAfter.Enable", "A.HandOver"})
      expected.push_back(step);
    EXPECT_EQ(*f.journal, expected);

    // From here on B must add nothing, not even a Disable entry, which Keeper would journal if
    // that step ran.
    f.journal->clear();
    f.engine.Step(kFrame);
    EXPECT_EQ(later.Find("B"), nullptr) << "destroyed at the end of the frame";
    // The newcomer takes no further step; the registered one goes on.
    EXPECT_THAT(*f.journal,
                ElementsAre("BAfter.Start", "A.Update", "AAfter.Update", "BAfter.Update"));
  }
}

TEST(SingleInstanceTest, AnInstanceOnItsWayOutOrGoneLetsTheNextOneRegister) {
  Fixture f;
  f.AddScene("A", NewcomerRule::DestroyAndStop, Lifetime::WithScene);
  Keeper* first = f.Registered();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->Node().GetScene(), &f.engine.PersistentScene()) << "lives with its scene";

  // Asked to go in this frame: it no longer counts, and a newcomer of the same frame takes over.
  f.engine.Destroy(first->Node());
  EXPECT_EQ(f.Registered(), nullptr);
  f.AddScene("B", NewcomerRule::DestroyAndStop, Lifetime::WithScene);
  Keeper* second = f.Registered();
  ASSERT_NE(second, nullptr);
  // Compared before the next step, while the first keeper still exists, so the second cannot have
  // been given its address.
  EXPECT_NE(second, first);
  f.engine.Step(kFrame);
  // The first keeper is really destroyed in this step, and its going must not clear the
  // registration its successor has taken.
  EXPECT_EQ(f.Registered(), second);

  f.engine.Destroy(second->Node());
  f.engine.Step(kFrame);
  EXPECT_EQ(f.Registered(), nullptr);
  Engine other;
  EXPECT_EQ(Keeper::Instance(other), nullptr) << "each engine has its own";
}

TEST(SingleInstanceTest, NeedWarnsOnceForEachCallerThatFindsNoInstance) {
  Fixture f;
  LogCapture log;
  EXPECT_EQ(Keeper::Need(f.engine, "SwitchToPlayScene"), nullptr);
  EXPECT_THAT(log.Texts(LogLevel::Warning),
              ElementsAre("SwitchToPlayScene skipped: there is no Keeper."));
  f.AddScene("A", NewcomerRule::DestroyAndStop);
  // Drops whatever adding the scene logged, so the empty check covers the second Need alone.
  log.Clear();
  EXPECT_EQ(Keeper::Need(f.engine, "SwitchToPlayScene"), f.Registered());
  EXPECT_TRUE(log.Entries().empty());
}

// Stands in for the data layer: journals what the helper asks of it.
class JournalingRewriter final : public FieldRewriter {
 public:
  explicit JournalingRewriter(Journal journal) : journal_(std::move(journal)) {}
  // The returned names travel through the hand-over and end up in the registered keeper's adopted
  // list.
  std::vector<std::string> AdoptReferences(Component&, const Component&) const override {
    journal_->push_back("Adopt");
    return {"label"};
  }
  void Redirect(Component& component, const Component&, Component&) const override {
    journal_->push_back("Redirect " + component.Node().Name());
  }

 private:
  Journal journal_;
};

TEST(SingleInstanceTest, TheHandOverAdoptsThenRedirectsInEveryLoadedObjectThenCallsTheHook) {
  Fixture f;
  JournalingRewriter rewriter(f.journal);
  f.engine.GetServices().Provide<FieldRewriter>(&rewriter);
  f.AddScene("A", NewcomerRule::DestroyAndStop);
  f.engine.Step(kFrame);
  f.journal->clear();

  auto scene = std::make_unique<Scene>("SceneB");
  SceneNode& hidden = scene->CreateNode("Hidden");
  // Inactive before it enters the engine, so its recorder journals no creation step; the redirect
  // still reaches it.
  hidden.SetActive(false);
  hidden.AddComponent<testing::Recorder>(f.journal, "H");
  scene->CreateNode("B").AddComponent<Keeper>(f.journal, "B", NewcomerRule::DestroyAndStop);
  f.engine.AddScene(std::move(scene));
  // The kept scene first (the registered keeper itself), then the new scene, hidden objects
  // and the newcomer included.
  EXPECT_THAT(*f.journal, ElementsAre("B.Create", "Adopt", "Redirect A", "Redirect AAfter",
                                      "Redirect Hidden", "Redirect B", "A.HandOver"));
  EXPECT_THAT(f.Registered()->adopted, ElementsAre("label"));
}

}  // namespace
}  // namespace engine::testing
