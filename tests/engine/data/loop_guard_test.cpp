// Loops that scene data can build are stopped at run time: a control event raised again by its
// own calls is refused at the repeat, and copies of templates made by code of copies stop at
// Engine::kMaxCopyDepth, each with one error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/data/scene_loader.h"
#include "tests/engine/data/data_test_support.h"

namespace engine {
namespace {

using samples::Counter;
using samples::TestButton;
using testing::DataFixture;

// Copies `copyOf` under `into` (beside itself, or else under its own node, when none): in its
// first-active step, or from a routine a frame later.
class Copier : public Component {
 public:
  const Template* copyOf = nullptr;
  Ref<SceneNode> into;
  bool beside = false;
  bool fromRoutine = false;

  void OnStart() override {
    if (fromRoutine) {
      StartRoutine(CopyNextFrame());
    } else {
      CopyNow();
    }
  }

 private:
  void CopyNow() {
    // The first that applies wins: into, then beside, then the node itself. With beside set, a
    // null Parent() means that no copy is made.
    SceneNode* parent = into ? into.Get() : beside ? Node().Parent() : &Node();
    if (copyOf && parent) GetEngine().Instantiate(*copyOf, *parent);
  }
  // Suspends before it reads a field, so the copy is made with copyOf and into as they stand when
  // the routine resumes.
  Routine CopyNextFrame() {
    co_await NextFrame();
    CopyNow();
  }
};

// Counts the node itself and then its whole subtree, so nested copies and copies side by side add
// up the same way: three Bomb(Clone) nodes inside one another give 3, and so do three siblings.
int CountNamed(const SceneNode& node, const std::string& name) {
  int count = node.Name() == name ? 1 : 0;
  for (const auto& child : node.Children()) count += CountNamed(*child, name);
  return count;
}

class LoopGuardTest : public ::testing::Test {
 protected:
  LoopGuardTest() {
    // Registered before any text is read, since the scenes and templates below name Copier and
    // these field keys.
    data.registry.Register<Copier>("Copier")
        .Field("copyOf", &Copier::copyOf)
        .Field("into", &Copier::into)
        .Field("beside", &Copier::beside)
        .Field("fromRoutine", &Copier::fromRoutine);
  }

  void AddTemplate(const std::string& key, const std::string& text) {
    DataErrors errors;
    ASSERT_NE(
        data.loader.Templates().AddFromText(key, text, "assets/templates/" + key + ".yaml", errors),
        nullptr)
        << JoinErrors(errors);
  }

  Scene& AddScene(const std::string& text) {
    SceneLoadResult loaded = data.loader.LoadFromText(text, "Test.yaml", "Test");
    EXPECT_NE(loaded.scene, nullptr) << JoinErrors(loaded.errors);
    return engine.AddScene(std::move(loaded.scene));
  }

  // Declared before the engine and so destroyed after it, because components in the engine's
  // scenes hold plain pointers to templates kept in here.
  DataFixture data;
  Engine engine;
  LogCapture log;
};

TEST_F(LoopGuardTest, AnEventRaisedAgainByItsOwnCallsIsRefusedOnceAndTheRestOfItsCallsRun) {
  struct Case {
    const char* what;
    const char* scene;
    const char* pressed;
    const char* loopCall;  // named in the error line
  };
  // In each scene the pressed node's Increment comes after the call that leads into the loop, so
  // the counter moves only if the remaining calls still run. With two buttons, A raises B and B
  // raises A again; that second raise of A is refused, B's list ends, and A goes on to its
  // Increment.
  const Case cases[] = {
      {"a button that presses itself", R"(nodes:
  - name: Phone
    children:
      - name: Lock
        components:
          - type: Counter
          - type: TestButton
            onClick:
              - {node: Phone/Lock, component: TestButton, method: Click}
              - {node: Phone/Lock, component: Counter, method: Increment}
)",
       "Phone/Lock", "Phone/Lock/TestButton.Click"},
      {"two buttons that press each other", R"(nodes:
  - name: A
    components:
      - type: Counter
      - type: TestButton
        onClick:
          - {node: B, component: TestButton, method: Click}
          - {node: A, component: Counter, method: Increment}
  - name: B
    components:
      - type: TestButton
        onClick: [{node: A, component: TestButton, method: Click}]
)",
       "A", "B/TestButton.Click"},
      {"a copy of a template whose button presses itself through the scene", R"(nodes:
  - name: Phone
    children:
      - template: SelfPress
        name: Lock
)",
       "Phone/Lock", "Phone/Lock/TestButton.Click"},
  };
  AddTemplate("SelfPress", R"(root:
  components:
    - type: Counter
    - type: TestButton
      onClick:
        - {scene: Phone/Lock, component: TestButton, method: Click}
        - {node: ., component: Counter, method: Increment}
)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    Scene& scene = AddScene(c.scene);
    // Looked up in the scene just added, because the first and third cases both have a Phone/Lock
    // in the same engine.
    SceneNode& pressed = *scene.Find(c.pressed);
    pressed.GetComponent<TestButton>()->Click();
    pressed.GetComponent<TestButton>()->Click();  // the event is not left stuck as raising

    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // One error for each of the two clicks. The check is fatal because the lines below read
    // errors[0].
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("raised again by its own calls"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.loopCall), std::string::npos) << errors[0];
    // Each click gives one Increment, so two clicks give 2; a nested run of the same calls would
    // give more.
    EXPECT_EQ(pressed.GetComponent<Counter>()->calls, 2);
  }
}

TEST_F(LoopGuardTest, AnEventThatRaisesAnotherOrIsRaisedAgainLaterIsNoLoop) {
  Scene& scene = AddScene(R"(nodes:
  - name: A
    components:
      - type: TestButton
        onClick: [{node: B, component: TestButton, method: Click}]
  - name: B
    components:
      - type: Counter
      - type: TestButton
        onClick: [{node: B, component: Counter, method: Increment}]
)");
  // Each click nests one event inside another, A's around B's, and is over before the next begins,
  // so no event is raised while it is still being raised.
  for (int i = 0; i < 3; ++i) scene.Find("A")->GetComponent<TestButton>()->Click();
  EXPECT_EQ(scene.Find("B")->GetComponent<Counter>()->calls, 3);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(LoopGuardTest, TemplatesWhoseCopiesCopyThemAgainStopAtTheMostCopiesDeep) {
  struct Case {
    const char* what;
    const char* scene;
    const char* copied;  // the template the error line names
  };
  // The second scene puts the first copy under List and each later one under the same parent, so
  // the tree stays flat while the copy depth grows; a limit on nesting in the tree would miss it.
  const Case cases[] = {
      {"a copy made inside itself", R"(nodes:
  - name: Start
    components: [{type: Copier, copyOf: {template: Bomb}}]
)",
       "Bomb"},
      {"each copy beside the one before", R"(nodes:
  - name: List
  - name: Start
    components: [{type: Copier, copyOf: {template: Beside}, into: {node: List}}]
)",
       "Beside"},
      {"a copy a frame later, from a routine", R"(nodes:
  - name: Start
    components: [{type: Copier, copyOf: {template: Later}, fromRoutine: true}]
)",
       "Later"},
  };
  AddTemplate("Bomb", "root:\n  components: [{type: Copier, copyOf: {template: Bomb}}]\n");
  AddTemplate("Later",
              "root:\n  components: [{type: Copier, copyOf: {template: Later}, "
              "fromRoutine: true}]\n");
  AddTemplate("Beside",
              "root:\n  components: [{type: Copier, copyOf: {template: Beside}, "
              "beside: true}]\n");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    // A separate engine for each case, so no copier from an earlier scene can run and log during
    // this one.
    Engine fresh;
    Scene& scene = [&]() -> Scene& {
      SceneLoadResult loaded = data.loader.LoadFromText(c.scene, "Test.yaml", "Test");
      EXPECT_NE(loaded.scene, nullptr) << JoinErrors(loaded.errors);
      return fresh.AddScene(std::move(loaded.scene));
    }();
    // The routine case needs at least one frame for each copy, so the run has to outlast
    // kMaxCopyDepth frames; three times that leaves room to see that copying has stopped.
    for (int frame = 0; frame < 3 * Engine::kMaxCopyDepth; ++frame) fresh.Step(1.0 / 60.0);

    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Exactly one, because the node standing for the refused copy is empty: it has no Copier to
    // carry the chain on.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("copies deep"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'" + std::string(c.copied) + "'"), std::string::npos) << errors[0];
    int copies = 0;
    for (const char* name : {"Bomb(Clone)", "Beside(Clone)", "Later(Clone)"})
      copies += CountNamed(scene.Root(), name);
    // The copies allowed, and the empty node that stands for the refused one.
    EXPECT_EQ(copies, Engine::kMaxCopyDepth + 1);
  }
}

TEST_F(LoopGuardTest, CopiesMadeByCodeOfCopiesWithinTheLimitAreWhole) {
  AddTemplate("Bubble", "root:\n  components: [{type: Counter}]\n");
  AddTemplate("Panel", "root:\n  components: [{type: Copier, copyOf: {template: Bubble}}]\n");
  Scene& scene = AddScene(R"(nodes:
  - name: Start
    components: [{type: Copier, copyOf: {template: Panel}}]
)");
  for (int frame = 0; frame < 3; ++frame) engine.Step(1.0 / 60.0);
  const SceneNode* bubble = scene.Find("Start/Panel(Clone)/Bubble(Clone)");
  ASSERT_NE(bubble, nullptr);
  // Start was loaded, not copied, so Panel(Clone) is at depth 1 and the Bubble copied by Panel's
  // component is at 2.
  EXPECT_EQ(bubble->CopyDepth(), 2);
  EXPECT_NE(bubble->GetComponent<Counter>(), nullptr);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
