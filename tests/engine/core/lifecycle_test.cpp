/*
 * Pins down the order in which the engine runs the create, enable, start, update, disable and
 * destroy steps of components. In most tests, recorders append "tag.Step" lines to a shared
 * journal, and the test compares that list after a call or a frame. Creation and enabling happen
 * inside the call that adds or activates a node, while starting, updating and destruction wait for
 * Step. The journal is therefore often cleared between phases, so that each expectation covers one
 * phase alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

// The scene is built outside any engine, so its recorders journal nothing until AddScene takes it
// over. B is a child of A, which lets tests see parent and child order, and H sits on an inactive
// node that stays silent until activated.
std::unique_ptr<Scene> TwoNodeScene(const testing::Journal& journal) {
  auto scene = std::make_unique<Scene>("Sample");
  SceneNode& a = scene->CreateNode("A");
  a.AddComponent<Recorder>(journal, "A");
  SceneNode& b = a.CreateChild("B");
  b.AddComponent<Recorder>(journal, "B");
  SceneNode& hidden = scene->CreateNode("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(journal, "H");
  return scene;
}

// A template whose clone is one node, `name`, with a recorder that journals as `tag`.
FunctionTemplate RecordingTemplate(const std::string& name, const testing::Journal& journal,
                                   const std::string& tag) {
  // The lambda holds copies because the template outlives this call, while callers pass literals
  // whose temporary strings are gone once it returns.
  return FunctionTemplate(name, [name, journal, tag] {
    auto node = std::make_unique<SceneNode>(name);
    node->AddComponent<Recorder>(journal, tag);
    return node;
  });
}

TEST(LifecycleTest, SceneLoadCreatesInHierarchyOrderThenStartsBeforeTheFirstUpdate) {
  auto journal = NewJournal();
  Engine engine;
  engine.AddScene(TwoNodeScene(journal));
  // Each node is created and enabled before its child gets its turn, so the steps come in pairs
  // and not as all creations followed by all enables. H is missing because its node is inactive.
  EXPECT_THAT(*journal, ElementsAre("A.Create", "A.Enable", "B.Create", "B.Enable"));
  journal->clear();
  engine.Step(kFrame);
  // Both starts come before either update, so an update can rely on every component that starts in
  // the same frame having started.
  EXPECT_THAT(*journal, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update"));
}

TEST(LifecycleTest, InactiveNodesAreCreatedWhenFirstActivatedAndStartOnlyOnce) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.AddScene(TwoNodeScene(journal));
  engine.Step(kFrame);
  journal->clear();

  SceneNode& hidden = *scene.Find("Hidden");
  hidden.SetActive(true);
  EXPECT_THAT(*journal, ElementsAre("H.Create", "H.Enable"));
  hidden.SetActive(false);
  hidden.SetActive(true);
  // Drops what the second switching off and on journalled, so the counts below cover the frame
  // alone.
  journal->clear();
  engine.Step(kFrame);
  // One start, though it was enabled twice before its first frame.
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "H.Start"), 1);
  // Counting is used here because A and B also journal their updates in this frame, which an exact
  // list would have to name.
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "H.Create"), 0);
}

TEST(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndDisabledComponentsSkipUpdates) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.AddScene(TwoNodeScene(journal));
  engine.Step(kFrame);
  journal->clear();

  scene.Find("A")->SetActive(false);
  EXPECT_THAT(*journal, ElementsAre("A.Disable", "B.Disable"));
  // B keeps its own active flag and is off only through its parent, which is why switching A back
  // on is enough to bring B back.
  EXPECT_FALSE(scene.Find("A/B")->ActiveInHierarchy());
  EXPECT_TRUE(scene.Find("A/B")->ActiveSelf());
  scene.Find("A")->SetActive(true);
  journal->clear();

  // This switches off the component and not its node. Its Disable step runs inside the call,
  // without waiting for a frame.
  scene.Find("A/B")->GetComponent<Recorder>()->SetEnabled(false);
  EXPECT_THAT(*journal, ElementsAre("B.Disable"));
  journal->clear();
  engine.Step(kFrame);
  // A was disabled and enabled again since its first frame, yet it only updates here: a start is
  // not repeated.
  EXPECT_THAT(*journal, ElementsAre("A.Update"));
}

TEST(LifecycleTest, InstantiatedDuringAnUpdateStartsBeforeItsFirstUpdateInTheNextFrame) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  const FunctionTemplate bubble = RecordingTemplate("Bubble", journal, "New");
  SceneNode& spawner = scene.CreateNode("Spawner");
  auto& recorder = spawner.AddComponent<Recorder>(journal, "S");
  // The callback runs in both frames, so without this flag the second one would add another clone
  // and its steps to the journal.
  bool spawned = false;
  recorder.onUpdate = [&](Recorder& self) {
    if (spawned) return;
    spawned = true;
    // The clone's Create and Enable run inside this call, in the middle of the spawner's update,
    // which puts them after S.Update in the first frame's list.
    SceneNode& clone = self.GetEngine().Instantiate(bubble, self.Node());
    EXPECT_EQ(clone.Name(), "Bubble(Clone)");
    // A clone is appended as the last child of the parent it is given.
    EXPECT_EQ(&self.Node().Child(self.Node().ChildCount() - 1), &clone);
  };
  engine.Step(kFrame);
  EXPECT_THAT(*journal, ElementsAre("S.Create", "S.Enable", "S.Start", "S.Update", "New.Create",
                                    "New.Enable"));
  journal->clear();
  engine.Step(kFrame);
  // New.Start comes ahead of S.Update although the spawner is the older node, since pending starts
  // run before the frame's updates.
  EXPECT_THAT(*journal, ElementsAre("New.Start", "S.Update", "New.Update"));
}

TEST(LifecycleTest, InstantiateInactiveRunsNoStepUntilActivated) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  const FunctionTemplate t = RecordingTemplate("T", journal, "T");
  SceneNode& clone = engine.Instantiate(t, scene.Root(), Activate::No);
  EXPECT_TRUE(journal->empty());
  // Activation itself runs the two steps, with no frame needed in between.
  clone.SetActive(true);
  EXPECT_THAT(*journal, ElementsAre("T.Create", "T.Enable"));
}

// A component that refers to a node of its own tree.
class Pointer : public Component {
 public:
  // The template's function points this at the label it has just built, so the target belongs to
  // the same tree as the component.
  Ref<SceneNode> target;
};

TEST(LifecycleTest, ReferencesInsideATemplatePointIntoEachCopy) {
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  FunctionTemplate t("Entry", [] {
    auto node = std::make_unique<SceneNode>("Entry");
    SceneNode& label = node->CreateChild("Label");
    node->AddComponent<Pointer>().target = &label;
    return node;
  });
  SceneNode& first = engine.Instantiate(t, scene.Root());
  SceneNode& second = engine.Instantiate(t, scene.Root());
  EXPECT_EQ(first.GetComponent<Pointer>()->target.Get(), first.Find("Label"));
  EXPECT_EQ(second.GetComponent<Pointer>()->target.Get(), second.Find("Label"));
  // This also rules out a hollow pass: if both labels were missing, null would equal null in the
  // two checks above, but fail here.
  EXPECT_NE(first.Find("Label"), second.Find("Label"));
}

TEST(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameWhileDetachingIsImmediate) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  SceneNode& list = scene.CreateNode("List");
  SceneNode& doomed = list.CreateChild("Doomed");
  doomed.AddComponent<Recorder>(journal, "D");
  SceneNode& moved = list.CreateChild("Moved");
  engine.Step(kFrame);
  journal->clear();

  Ref<SceneNode> doomedRef = &doomed;
  engine.Destroy(doomed);
  engine.Destroy(doomed);  // queuing twice is harmless
  // Destroy only queues the node, so until the frame ends it is still counted as a child and its
  // handle still reads as set.
  EXPECT_EQ(list.ChildCount(), 2u);
  EXPECT_TRUE(doomedRef);
  moved.SetParent(nullptr);
  EXPECT_EQ(list.ChildCount(), 1u);
  EXPECT_EQ(moved.Parent(), nullptr);
  // With a null parent the node becomes a root of its scene, where a search by its bare name finds
  // it at once.
  EXPECT_EQ(scene.Find("Moved"), &moved);

  engine.Step(kFrame);
  EXPECT_EQ(list.ChildCount(), 0u);
  EXPECT_FALSE(doomedRef);
  // The doomed node still gets its update in the frame that removes it, and although it was queued
  // twice its Disable and Destroy steps run once.
  EXPECT_THAT(*journal, ElementsAre("D.Update", "D.Disable", "D.Destroy"));
}

TEST(LifecycleTest, DestroyingAComponentLeavesItsNode) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  SceneNode& node = scene.CreateNode("N");
  auto& recorder = node.AddComponent<Recorder>(journal, "R");
  Ref<Recorder> ref = &recorder;
  // The component has not started yet, but being queued for destruction does not cancel its first
  // start and update in the coming frame.
  engine.Destroy(recorder);
  engine.Step(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(node.ActiveInHierarchy());
  // Like a node, it lives out the frame in which it was destroyed.
  EXPECT_THAT(*journal, ElementsAre("R.Create", "R.Enable", "R.Start", "R.Update", "R.Disable",
                                    "R.Destroy"));
}

TEST(LifecycleTest, ANodeDestroyedInItsCreateStepFinishesThatStepAndIsGoneAfterTheFrame) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  auto node = std::make_unique<SceneNode>("Newcomer");
  auto& recorder = node->AddComponent<Recorder>(journal, "N");
  // The callback can be set after AddComponent because the node is not in a scene yet; its
  // creation step runs only in AddNode below.
  recorder.onCreate = [journal](Recorder& self) {
    self.GetEngine().Destroy(self.Node());
    journal->push_back("N.CreateFinished");
  };
  // The returned reference is still valid although the node has already asked to be destroyed,
  // since removal waits for the end of the frame.
  Ref<SceneNode> ref = &scene.AddNode(std::move(node));
  engine.Step(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_THAT(*journal, ElementsAre("N.Create", "N.CreateFinished", "N.Enable", "N.Start",
                                    "N.Update", "N.Disable", "N.Destroy"));
}

TEST(LifecycleTest, ACreationStepFindsEveryActiveObjectOfTheSceneBeingLoaded) {
  auto journal = NewJournal();
  Engine engine;
  auto scene = std::make_unique<Scene>("S");
  auto& early = scene->CreateNode("Early").AddComponent<Recorder>(journal, "E");
  Pointer* found = nullptr;
  early.onCreate = [&found](Recorder& self) {
    // The later nodes have not had their creation steps, but they are part of the scene.
    found = self.GetEngine().FindFirst<Pointer>();
  };
  // Hidden precedes Late in the scene, so a search in hierarchy order that did not skip inactive
  // nodes would meet the wrong Pointer first.
  SceneNode& hidden = scene->CreateNode("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Pointer>();
  Pointer& deep = scene->CreateNode("Late").CreateChild("Deep").AddComponent<Pointer>();
  engine.AddScene(std::move(scene));
  EXPECT_EQ(found, &deep) << "active objects only, created yet or not";
}

TEST(LifecycleTest, ANodeMovedAwayBeforeItsTurnStillGetsItsSteps) {
  auto journal = NewJournal();
  Engine engine;
  Scene& target = engine.CreateScene("Target");
  SceneNode& shelf = target.CreateNode("Shelf");
  auto scene = std::make_unique<Scene>("S");
  auto& mover = scene->CreateNode("Mover").AddComponent<Recorder>(journal, "M");
  scene->CreateNode("Moved").AddComponent<Recorder>(journal, "V");
  // Runs while the scene is still being loaded, and takes a node that has not had its turn out of
  // that scene into one already running.
  mover.onCreate = [&shelf](Recorder& self) {
    self.Node().GetScene()->Find("Moved")->SetParent(&shelf);
  };
  engine.AddScene(std::move(scene));
  // V's steps run inside the move, between M's Create and M's Enable, and are not repeated when
  // the load goes on.
  EXPECT_THAT(*journal, ElementsAre("M.Create", "V.Create", "V.Enable", "M.Enable"));
  EXPECT_EQ(shelf.ChildCount(), 1u);
}

}  // namespace
}  // namespace engine::testing
