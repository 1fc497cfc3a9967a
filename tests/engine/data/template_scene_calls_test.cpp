// A template's control event may call a component of the scene its copy is made in
// ({scene: path, component: Type, method: Name}); the node is found when the copy is made.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "tests/engine/data/data_test_support.h"

namespace engine {
namespace {

using samples::Counter;
using samples::TestButton;
using testing::DataFixture;

// An entry whose button calls the scene's Managers/Counter and then its own Counter.
constexpr const char* kEntry = R"(root:
  components:
    - type: Counter
    - type: TestButton
      onClick:
        - {scene: Managers, component: Counter, method: Increment}
        - {node: ., component: Counter, method: Increment}
)";

// Managers holds the Counter that the entry's scene call reaches, and List is the bare parent that
// copies are made under. The text ends in a newline after a list entry, so a test can append
// another "  - " entry to it.
constexpr const char* kScene = R"(nodes:
  - name: Managers
    components: [{type: Counter}]
  - name: List
)";

// Each test starts with a fresh loader, an engine without scenes of its own and the entry template
// already read; scenes are added by the tests, because which scene a copy lands in is what they
// vary.
class TemplateSceneCallsTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
  // dereference entry without a check.
  void SetUp() override {
    DataErrors errors;
    entry =
        data.loader.Templates().AddFromText("Entry", kEntry, "assets/templates/Entry.yaml", errors);
    ASSERT_NE(entry, nullptr) << JoinErrors(errors);
  }

  // The engine takes over the loaded scene, and the returned reference points at the one it now
  // holds. The check is an EXPECT because ASSERT macros return without a value and so compile only
  // in void functions.
  Scene& AddScene(const std::string& text, const std::string& name) {
    SceneLoadResult loaded = data.loader.LoadFromText(text, name + ".yaml", name);
    EXPECT_NE(loaded.scene, nullptr) << JoinErrors(loaded.errors);
    return engine.AddScene(std::move(loaded.scene));
  }

  // Both the node and its Counter must exist: neither pointer is checked here, so a wrong path
  // crashes the test rather than failing it.
  static int Calls(const Scene& scene, const char* path) {
    return scene.Find(path)->GetComponent<Counter>()->calls;
  }

  // Members are destroyed in reverse order, so the engine and the scenes in it go before the
  // loader whose template they were made from.
  DataFixture data;
  Engine engine;
  const TemplateFile* entry = nullptr;
};

TEST_F(TemplateSceneCallsTest, EachCopyCallsTheComponentOfTheSceneItIsMadeIn) {
  // Both scenes have the same text, so the path Managers fits a node in each, and only the place
  // where a copy is made can decide which Counter its call reaches.
  Scene& first = AddScene(kScene, "First");
  Scene& second = AddScene(kScene, "Second");
  SceneNode& inFirst = engine.Instantiate(*entry, *first.Find("List"));
  SceneNode& inSecond = engine.Instantiate(*entry, *second.Find("List"));

  TestButton& button = *inSecond.GetComponent<TestButton>();
  // The calls keep the order of the template's list, so index 0 is the scene call and index 1 the
  // copy's own. The size is asserted first because the next line indexes into the list.
  ASSERT_EQ(button.onClick.BoundCalls().size(), 2u);
  EXPECT_EQ(button.onClick.BoundCalls()[0].label, "Managers/Counter.Increment");
  // The click counts differ on purpose, one in the second scene and two in the first: a target
  // that was shared or swapped would give 3 and 0, or 1 and 2, instead of 2 and 1.
  button.Click();
  inFirst.GetComponent<TestButton>()->Click();
  inFirst.GetComponent<TestButton>()->Click();

  EXPECT_EQ(Calls(first, "Managers"), 2);
  EXPECT_EQ(Calls(second, "Managers"), 1);
  EXPECT_EQ(inFirst.GetComponent<Counter>()->calls, 2);  // its own calls still reach the copy
  EXPECT_EQ(inSecond.GetComponent<Counter>()->calls, 1);
}

TEST_F(TemplateSceneCallsTest, APlacedCopyCallsIntoTheSceneFileThatPlacesIt) {
  // The template is placed by the scene's own text here, not by Instantiate, so its scene call has
  // to find a node of the scene that is still being loaded. The name given at the placement makes
  // the copy's root findable as Pinned.
  Scene& scene = AddScene(std::string(kScene) + "  - template: Entry\n    name: Pinned\n", "Play");
  scene.Find("Pinned")->GetComponent<TestButton>()->Click();
  EXPECT_EQ(Calls(scene, "Managers"), 1);
  EXPECT_EQ(Calls(scene, "Pinned"), 1);
}

struct MissingCase {
  const char* what;
  const char* scene;  // null: the copy is made outside any scene
  const char* expected;
};

TEST_F(TemplateSceneCallsTest, AMissingTargetIsAnErrorWithTheTemplatesFileAndLineAndTheRestWorks) {
  const MissingCase cases[] = {
      {"no such node", "nodes: [{name: List}]",
       "assets/templates/Entry.yaml:6: TestButton.onClick[0]: no node at path 'Managers' in the "
       "scene 'Case' that this copy is made in"},
      {"node without the component", "nodes: [{name: Managers}, {name: List}]",
       "assets/templates/Entry.yaml:6: TestButton.onClick[0]: the node at 'Managers' in the "
       "scene 'Case' has no Counter"},
      {"no scene", nullptr,
       "assets/templates/Entry.yaml:6: TestButton.onClick[0]: no scene to find 'Managers' in: "
       "this copy is made outside any scene"},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so the comparison below sees the errors of this copy alone.
    LogCapture log;
    SceneNode* copy = nullptr;
    // Owns the copy that is made outside any scene and must outlive the pointer to it, so it is
    // declared before the branch. In the other branch the scene owns the copy.
    std::unique_ptr<SceneNode> unplaced;
    if (c.scene) {
      Scene& scene = AddScene(c.scene, "Case");
      copy = &engine.Instantiate(*entry, *scene.Find("List"));
    } else {
      unplaced = entry->Build();
      copy = unplaced.get();
    }
    // Comparing the whole list also proves that the copy's own call, which does have its target,
    // logs no error.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.expected});
    TestButton& button = *copy->GetComponent<TestButton>();
    // The call without a target is dropped, not kept as an empty one: of the template's two calls
    // one is left, and the click still raises the copy's own Counter to 1.
    ASSERT_EQ(button.onClick.BoundCalls().size(), 1u);
    button.Click();
    EXPECT_EQ(copy->GetComponent<Counter>()->calls, 1);
  }
}

TEST_F(TemplateSceneCallsTest, FilesThatMisuseSceneCallsAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // These slips show in the file itself, so they are refused on reading, before any copy is made.
  // Even the unknown method is caught then: the component's type is enough to look it up, without
  // a node at A.
  const Case cases[] = {
      {"nodes:\n  - name: A\n    components:\n      - type: TestButton\n        onClick: "
       "[{scene: A, component: Counter, method: Increment}]\n",
       "scene.yaml:5: TestButton.onClick[0]: only a template calls into the scene its copy is "
       "made in; here write {node: path, ...}"},
      {"root:\n  components:\n    - type: TestButton\n      onClick: [{scene: A, node: ., "
       "component: Counter, method: Increment}]\n",
       "template.yaml:4: TestButton.onClick[0]: a call names either a node of this file or one "
       "of the scene"},
      {"root:\n  components:\n    - type: TestButton\n      onClick: [{scene: A, component: "
       "Counter, method: Decrement}]\n",
       "template.yaml:4: TestButton.onClick[0]: Counter has no bound method 'Decrement'"},
  };
  // Gives each refused template a key of its own (Bad0, Bad1), so no case meets an entry left by
  // the one before.
  int key = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DataErrors errors;
    // The first word of the text tells the kind of file: nodes starts a scene, root a template.
    // Both ways end with their errors in the same list.
    if (std::string_view(c.text).starts_with("nodes")) {
      errors = data.loader.LoadFromText(c.text, "scene.yaml", "Scene").errors;
    } else {
      EXPECT_EQ(data.loader.Templates().AddFromText("Bad" + std::to_string(key++), c.text,
                                                    "template.yaml", errors),
                nullptr);
    }
    // The joined text is compared whole, so a second error following from the first would fail the
    // case.
    EXPECT_EQ(JoinErrors(errors), c.expected);
  }
}

}  // namespace
}  // namespace engine
