/*
 * Exercises scenes as a whole: loading by name, searching, reordering nodes, and the handles that
 * refer to them. Loads go through a scene source that builds scenes from functions, and take
 * effect in a later Step, not in the call that asks for them. Most steps here pass 0.0 seconds,
 * since a frame is needed but no game time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Scenes made by functions, standing in for scene files.
class FakeSource : public SceneSource {
 public:
  // The transparent comparison std::less<> lets find take a string_view without first building a
  // string.
  std::map<std::string, std::function<std::unique_ptr<Scene>()>, std::less<>> scenes;
  // An unknown name gives null and fills in the error text, which the engine is expected to log. A
  // known name calls its function again, so each load gets a fresh scene.
  std::unique_ptr<Scene> BuildScene(std::string_view name, std::string& error) override {
    const auto it = scenes.find(name);
    if (it == scenes.end()) {
      error = "Scene '" + std::string(name) + "' does not exist.";
      return nullptr;
    }
    return it->second();
  }
};

class Marker : public Component {
 public:
  int value = 0;
};

TEST(SceneTest, AsyncLoadFinishesInALaterFrameAndKeepsNodesMarkedToSurvive) {
  Log::SetConsoleEnabled(false);
  auto journal = NewJournal();
  // Declared before the engine, which is handed a pointer to it, so it is destroyed after the
  // engine.
  FakeSource source;
  source.scenes["Title"] = [journal] {
    auto scene = std::make_unique<Scene>("Title");
    scene->CreateNode("Logo").AddComponent<Recorder>(journal, "Logo");
    auto& managers = scene->CreateNode("Managers");
    managers.AddComponent<Marker>();
    return scene;
  };
  source.scenes["Play"] = [journal] {
    auto scene = std::make_unique<Scene>("Play");
    scene->CreateNode("Phone").AddComponent<Recorder>(journal, "Phone");
    return scene;
  };
  Engine engine;
  engine.SetSceneSource(&source);
  auto first = engine.LoadSceneAsync("Title");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->IsDone());
  EXPECT_EQ(engine.ActiveScene(), nullptr);
  engine.Step(0.0);
  EXPECT_TRUE(first->IsDone());
  ASSERT_NE(engine.FindNode("Managers"), nullptr);
  // This reference is used again after the second load, which is sound only because the node is
  // marked to survive and is moved, not copied.
  SceneNode& managers = *engine.FindNode("Managers");
  managers.GetComponent<Marker>()->value = 7;
  engine.KeepAcrossLoads(managers);

  journal->clear();
  auto second = engine.LoadSceneAsync("Play");
  EXPECT_FALSE(second->IsDone());
  engine.Step(0.0);
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(engine.ActiveScene()->Name(), "Play");
  EXPECT_EQ(engine.FindNode("Logo"), nullptr);
  ASSERT_EQ(engine.FindNode("Managers"), &managers);
  EXPECT_EQ(managers.GetComponent<Marker>()->value, 7);
  // The old scene is disabled and destroyed before the new one is created, and the new one also
  // starts and updates within that same frame.
  EXPECT_THAT(*journal, ElementsAre("Logo.Disable", "Logo.Destroy", "Phone.Create",
                                    "Phone.Enable", "Phone.Start", "Phone.Update"));
}

TEST(SceneTest, AnUnknownSceneIsAnErrorLineAndNoChange) {
  Log::SetConsoleEnabled(false);
  FakeSource source;
  Engine engine;
  engine.SetSceneSource(&source);
  Scene& current = engine.CreateScene("Current");
  LogCapture log;
  // The failure shows at once as a null result, and the scene that was active stays so after the
  // next frame.
  EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
  engine.Step(0.0);
  EXPECT_EQ(engine.ActiveScene(), &current);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' does not exist."));
}

TEST(SceneTest, FindingByPathTypeAndAcrossScenes) {
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  SceneNode& message = scene.CreateNode("Message");
  SceneNode& info = message.CreateChild("Info");
  SceneNode& name = info.CreateChild("NameText");
  name.AddComponent<Marker>().value = 1;
  SceneNode& hidden = message.CreateChild("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Marker>().value = 2;

  EXPECT_EQ(scene.Find("Message/Info/NameText"), &name);
  EXPECT_EQ(message.Find("Info/NameText"), &name);
  EXPECT_EQ(message.Find("Info/Missing"), nullptr);
  EXPECT_EQ(message.Find(""), nullptr);
  EXPECT_EQ(message.GetComponentInChildren<Marker>()->value, 1);
  std::vector<Marker*> all;
  message.GetComponentsInChildren<Marker>(all, IncludeInactive::Yes);
  EXPECT_EQ(all.size(), 2u);
  // Emptied so that the second count covers the second search alone, which by default leaves out
  // the marker on the hidden node.
  all.clear();
  message.GetComponentsInChildren<Marker>(all);
  EXPECT_EQ(all.size(), 1u);

  // The kept-across-loads scene is searched first.
  SceneNode& kept = scene.CreateNode("Kept");
  kept.AddComponent<Marker>().value = 3;
  engine.KeepAcrossLoads(kept);
  EXPECT_EQ(engine.FindFirst<Marker>()->value, 3);
  kept.SetActive(false);
  // With the kept node inactive, the search falls through to the scene and finds the marker under
  // Message.
  EXPECT_EQ(engine.FindFirst<Marker>()->value, 1);
  EXPECT_EQ(name.Parent(), &info);
  // A node at the top of a scene has no parent, though it does know its scene.
  EXPECT_EQ(message.Parent(), nullptr);
  EXPECT_EQ(message.GetScene(), &scene);
}

TEST(SceneTest, MoveToLastSiblingAndReparenting) {
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  SceneNode& list = scene.CreateNode("List");
  SceneNode& typing = list.CreateChild("Typing");
  list.CreateChild("One");
  list.CreateChild("Two");
  typing.SetAsLastSibling();
  // Typing goes from index 0 to index 2, and One moves up to take its place.
  EXPECT_EQ(typing.SiblingIndex(), 2u);
  EXPECT_EQ(list.Child(0).Name(), "One");
  typing.SetParent(&typing);  // refused: a node cannot contain itself
  EXPECT_EQ(typing.Parent(), &list);
}

TEST(RefTest, HandlesReadNullAfterDestructionAndCompareByIdentity) {
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  SceneNode& node = scene.CreateNode("N");
  Marker& marker = node.AddComponent<Marker>();
  Ref<Marker> a = &marker;
  Ref<Component> asBase = a;
  // As turns the base handle back into a typed one, and all three handles still compare equal.
  Ref<Marker> back = asBase.As<Marker>();
  EXPECT_EQ(a, back);
  EXPECT_EQ(a, asBase);
  EXPECT_NE(a, Ref<Marker>());
  EXPECT_EQ(Ref<Marker>(), nullptr);
  engine.Destroy(node);
  engine.Step(0.0);
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(a, back);  // identity outlives the object
  // IsSet separates a handle whose object is gone from one that never had any, while Get and the
  // test for true read both as null.
  EXPECT_TRUE(a.IsSet());
}

}  // namespace
}  // namespace engine::testing
