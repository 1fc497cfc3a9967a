// A single instance's hand-over over the fields that scene data declares: what is adopted, what
// is redirected, and a scene file loaded again.

#include "engine/data/registry_field_rewriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "tests/engine/data/data_test_support.h"

namespace engine {
namespace {

using samples::Counter;
using samples::Everything;
using samples::Label;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RewriterTest : public ::testing::Test {
 protected:
  RewriterTest() { engine_.GetServices().Provide<FieldRewriter>(&rewriter_); }

  Scene& Load(std::string_view text) {
    SceneLoadResult result = data_.Load(text);
    for (const auto& error : result.errors) ADD_FAILURE() << error.ToString();
    return engine_.AddScene(std::move(result.scene));
  }
  template <class T>
  T& At(Scene& scene, std::string_view path) {
    SceneNode* node = scene.Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node->GetComponent<T>();
  }

  testing::DataFixture data_;
  RegistryFieldRewriter rewriter_{data_.registry};
  // Declared last and so destroyed first, while the rewriter it was given and the registry behind
  // that still exist.
  Engine engine_;
};

TEST_F(RewriterTest, AnInstanceAdoptsEveryReferenceThatReadsNullAndKeepsTheRest) {
  // Gone is there just to be destroyed, which turns the references to it into null ones. Where
  // both components set a field they set it differently, so that it shows whose value was taken.
  Scene& scene = Load(R"(
nodes:
  - name: Instance
    components:
      - type: Everything
        speed: 1
        title: mine
        target: {node: Gone}
        anyComponent: {node: Kept, component: Label}
        pictures: [GalleryImages/Office]
        nodes: [{node: Gone}]
  - name: Newcomer
    components:
      - type: Everything
        speed: 2
        title: theirs
        target: {node: Kept}
        anyComponent: {node: Newcomer, component: Everything}
        graphic: {node: Kept, component: TestImage}
        picture: GalleryImages/Beach
        message: Welcome
        pictures: [GalleryImages/Beach]
        nodes: [{node: Kept}]
        onClick: [{node: Kept, component: TestButton, method: Click}]
  - name: Gone
  - name: Kept
    components: [{type: Label}, {type: TestImage}, {type: TestButton}]
)");
  engine_.Destroy(*scene.Find("Gone"));
  // A step of no time lets the destruction take effect, so that references to Gone read null
  // before the hand-over.
  engine_.Step(0.0);
  auto& instance = At<Everything>(scene, "Instance");
  auto& newcomer = At<Everything>(scene, "Newcomer");
  SceneNode* kept = scene.Find("Kept");

  // The list names just what changed. anyComponent and pictures still lead somewhere and stay;
  // clip and character are set on neither side, so there is nothing to adopt.
  EXPECT_THAT(rewriter_.AdoptReferences(instance, newcomer),
              ElementsAre("target", "graphic", "picture", "message", "nodes"));
  EXPECT_EQ(instance.target.Get(), kept) << "died with its scene";
  EXPECT_EQ(instance.anyComponent.Get(), kept->GetComponent<Label>()) << "alive: kept";
  EXPECT_EQ(instance.graphic, newcomer.graphic) << "never set";
  EXPECT_EQ(instance.picture, newcomer.picture);
  EXPECT_EQ(instance.message, newcomer.message);
  EXPECT_EQ(instance.pictures.front()->name, "Office");
  // The instance's list was not empty, but its one item had died, so the newcomer's list replaces
  // it.
  ASSERT_EQ(instance.nodes.size(), 1u);
  EXPECT_EQ(instance.nodes.front().Get(), kept);
  // Values are the instance's own, and so are its events.
  EXPECT_FLOAT_EQ(instance.speed, 1.0f);
  EXPECT_EQ(instance.title, "mine");
  EXPECT_TRUE(instance.onClick.BoundCalls().empty());

  EXPECT_THAT(rewriter_.AdoptReferences(instance, *kept->GetComponent<Label>()), IsEmpty())
      << "another type";
}

TEST_F(RewriterTest, WhatNamesTheNewcomerNamesTheInstanceAfterwards) {
  Scene& scene = Load(R"(
nodes:
  - name: Newcomer
    components: [{type: Counter}]
  - name: Instance
    components: [{type: Counter}]
  - name: Bystander
    components: [{type: Counter}]
  - name: Controls
    components:
      - type: Everything
        anyComponent: {node: Newcomer, component: Counter}
        onClick:
          - {node: Newcomer, component: Counter, method: Increment}
          - {node: Bystander, component: Counter, method: Increment}
        onValue: [{node: Newcomer, component: Counter, method: SetNumber}]
)");
  auto& newcomer = At<Counter>(scene, "Newcomer");
  auto& instance = At<Counter>(scene, "Instance");
  auto& bystander = At<Counter>(scene, "Bystander");
  auto& controls = At<Everything>(scene, "Controls");
  // Adds a run-time listener beside the calls bound by the scene, as Redirect has to move both
  // kinds.
  controls.onClick.AddListener(&newcomer, &Counter::Increment);

  rewriter_.Redirect(controls, newcomer, instance);
  // Bystander is a Counter and the replacement offered is an Everything, which cannot stand in for
  // it, so the bound call must stay as it is.
  rewriter_.Redirect(controls, bystander, *scene.Find("Controls")->GetComponent<Everything>());
  // With the newcomer destroyed, a call still aimed at it could not reach the instance, and the
  // counts below would fall short.
  engine_.Destroy(newcomer.Node());
  engine_.Step(0.0);
  controls.onClick.Invoke();
  controls.onValue.Invoke(0.5f);
  EXPECT_EQ(controls.anyComponent.Get(), &instance);
  EXPECT_EQ(instance.calls, 2) << "the bound call and the listener";
  EXPECT_FLOAT_EQ(instance.lastNumber, 0.5f);
  EXPECT_EQ(bystander.calls, 1) << "not named, and not of the type asked to replace it";
}

// A manager of the kind the game keeps across loads, and the scene file that holds it.
class SampleManager final : public SingleInstance<SampleManager> {
 public:
  Ref<Label> label;
  int pings = 0;
  int handOvers = 0;
  void Ping() { ++pings; }

 protected:
  void OnCreate() override {
    // False means that another instance already holds the place; this newcomer is to be destroyed
    // and must not do the set-up below.
    if (!ClaimInstance(NewcomerRule::DestroyAndStop, Lifetime::AcrossLoads)) return;
    // Set-up for the first load. The kept manager does not pass here again on later loads, so
    // OnHandOver repeats it for the new label.
    if (label) label->text = "shown";
  }
  // Runs on the kept manager, once for each newcomer. Its label died with the old scene, so the
  // newcomer's is adopted and the text has to be set anew.
  void OnHandOver(const HandOver& handOver) override {
    ++handOvers;
    if (handOver.Adopted("label") && label) label->text = "shown";
  }
};

// Covers both directions: the manager refers to a label in the scene, and a button in the scene
// refers to the manager by its node's name. On a repeated load that name first means the newcomer,
// so the call has to be redirected.
constexpr const char* kPlayScene = R"(
nodes:
  - name: Manager
    components: [{type: SampleManager, label: {node: Screen/Label}}]
  - name: Screen
    children:
      - name: Label
        components: [{type: Label}]
      - name: Button
        components:
          - type: TestButton
            onClick: [{node: Manager, component: SampleManager, method: Ping}]
)";

class FileScenes final : public SceneSource {
 public:
  explicit FileScenes(testing::DataFixture& data) : data_(data) {}
  // Gives a new scene from the same text whatever name is asked for.
  std::unique_ptr<Scene> BuildScene(std::string_view, std::string&) override {
    return data_.Load(kPlayScene).scene;
  }

 private:
  testing::DataFixture& data_;
};

TEST_F(RewriterTest, ASceneFileLoadedAgainReachesTheKeptManagerThroughItsControls) {
  // Must come before the first load, since the scene names SampleManager, its label field and its
  // Ping method.
  data_.registry.Register<SampleManager>("SampleManager")
      .Field("label", &SampleManager::label)
      .Method("Ping", &SampleManager::Ping);
  FileScenes scenes(data_);
  engine_.SetSceneSource(&scenes);
  ASSERT_TRUE(engine_.LoadSceneAsync("Play"));
  engine_.Step(0.1);
  SampleManager* first = SampleManager::Instance(engine_);
  ASSERT_NE(first, nullptr);

  // Two repeats, because the second has to replace a label that was itself adopted in the first.
  for (int load = 2; load <= 3; ++load) {
    SCOPED_TRACE(load);
    ASSERT_TRUE(engine_.LoadSceneAsync("Play"));
    engine_.Step(0.1);
    EXPECT_EQ(SampleManager::Instance(engine_), first);
    Scene& scene = *engine_.ActiveScene();
    EXPECT_EQ(scene.Find("Manager"), nullptr) << "the newcomer's object is gone";
    EXPECT_EQ(first->label.Get(), &At<Label>(scene, "Screen/Label"));
    EXPECT_EQ(first->label->text, "shown");
    At<samples::TestButton>(scene, "Screen/Button").Click();
    // One click and one hand-over for each repeated load: both counts are 1 after load 2 and 2
    // after load 3.
    EXPECT_EQ(first->pings, load - 1);
    EXPECT_EQ(first->handOvers, load - 1);
  }
}

}  // namespace
}  // namespace engine
