// The loops a file's data builds are found from the files alone, each once: control events
// whose calls raise each other (TestButton.Click raises its onClick) and templates that name
// themselves in template fields.
#include "engine/data/blueprint_loops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/file_parser.h"
#include "engine/data/template_library.h"
#include "tests/engine/data/data_test_support.h"

namespace engine {
namespace {

using testing::DataFixture;

class BlueprintLoopsTest : public ::testing::Test {
 protected:
  // Parses the text into a blueprint and searches that; no scene is built and no event is raised.
  // The parse check is an EXPECT because GoogleTest's ASSERT macros only work in functions that
  // return void.
  std::vector<DataLoop> SceneLoops(const std::string& text) {
    ParseEnvironment environment;
    environment.registry = &data.registry;
    environment.catalogue = &data.catalogue;
    environment.templates = &data.loader.Templates();
    NodeTreeBlueprint tree;
    DataErrors errors;
    EXPECT_TRUE(ParseSceneFile(text, "Test.yaml", environment, tree, errors)) << JoinErrors(errors);
    return FindEventLoops(tree, PathRoot::SceneTop);
  }

  // The file name is the key plus .yaml, which is how SelfPress turns up as SelfPress.yaml in the
  // expected rings. A failed ASSERT here leaves only this helper, and the test goes on.
  void Provide(const std::string& key, const std::string& text) {
    ASSERT_TRUE(data.loader.Templates().Provide(key, text, key + ".yaml"));
  }

  DataFixture data;
};

TEST_F(BlueprintLoopsTest, EventsThatRaiseEachOtherAreOneLoopEach) {
  // Names its target from the top of the scene, so it presses itself only when a copy stands at
  // Phone/Lock, as in the fourth case.
  Provide("SelfPress", R"(root:
  components:
    - type: TestButton
      onClick: [{scene: Phone/Lock, component: TestButton, method: Click}]
)");
  // The dot is the node itself, so each copy closes its own loop wherever it is placed: two copies
  // give two loops.
  Provide("Inner", R"(root:
  components:
    - type: TestButton
      onClick: [{node: ., component: TestButton, method: Click}]
)");
  struct Case {
    const char* what;
    const char* scene;
    std::vector<std::string> rings;  // file:line ring
  };
  const Case cases[] = {
      {"a button that presses itself",
       R"(nodes:
  - name: Phone
    children:
      - name: Lock
        components:
          - type: TestButton
            onClick:
              - {node: Phone/Lock, component: Counter, method: Increment}
              - {node: Phone/Lock, component: TestButton, method: Click}
          - type: Counter
)",
       {"Test.yaml:9 Phone/Lock TestButton.onClick -> Phone/Lock/TestButton.Click -> Phone/Lock "
        "TestButton.onClick"}},
      {"a ring of three buttons: one loop, not one per member",
       R"(nodes:
  - name: A
    components: [{type: TestButton, onClick: [{node: B, component: TestButton, method: Click}]}]
  - name: B
    components: [{type: TestButton, onClick: [{node: C, component: TestButton, method: Click}]}]
  - name: C
    components: [{type: TestButton, onClick: [{node: A, component: TestButton, method: Click}]}]
)",
       {"Test.yaml:3 A TestButton.onClick -> B/TestButton.Click -> B TestButton.onClick -> "
        "C/TestButton.Click -> C TestButton.onClick -> A/TestButton.Click -> A "
        "TestButton.onClick"}},
      {"a chain that ends",
       R"(nodes:
  - name: A
    components: [{type: TestButton, onClick: [{node: B, component: TestButton, method: Click}]}]
  - name: B
    components:
      - type: Counter
      - type: TestButton
        onClick: [{node: B, component: Counter, method: Increment}]
)",
       {}},
      {"a placed copy of a template that presses itself through the scene",
       R"(nodes:
  - name: Phone
    children:
      - template: SelfPress
        name: Lock
)",
       {"SelfPress.yaml:4 Phone/Lock TestButton.onClick -> Phone/Lock/TestButton.Click -> "
        "Phone/Lock TestButton.onClick"}},
      {"a template's own loop, placed twice",
       R"(nodes:
  - template: Inner
    name: First
  - template: Inner
    name: Second
)",
       {"Inner.yaml:4 First TestButton.onClick -> ./TestButton.Click -> First TestButton.onClick",
        "Inner.yaml:4 Second TestButton.onClick -> ./TestButton.Click -> Second "
        "TestButton.onClick"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rings;
    // The comparison below is ordered, so First must come before Second in the last case.
    for (const DataLoop& loop : SceneLoops(c.scene))
      rings.push_back(loop.file + ":" + std::to_string(loop.line) + " " + loop.ring);
    EXPECT_EQ(rings, c.rings);
  }
}

TEST_F(BlueprintLoopsTest, TemplatesThatNameThemselvesAreOneRingEach) {
  Provide("Bomb", "root:\n  components:\n    - type: Inbox\n      messageTemplate: Bomb\n");
  Provide("Ping", "root:\n  components: [{type: Inbox, messageTemplate: Pong}]\n");
  Provide("Pong", "root:\n  components: [{type: Inbox, messageTemplate: Ping}]\n");
  // Panel names Bubble and Bubble names no template: a chain that ends, so no ring is expected.
  Provide("Panel", "root:\n  components: [{type: Inbox, messageTemplate: Bubble}]\n");
  Provide("Bubble", "root:\n  name: Bubble\n");
  DataErrors errors;
  // Only the starting templates are asked for; Pong is still part of the expected ring, so it is
  // reached through Ping. The two give one ring, told from Ping.
  for (const char* key : {"Bomb", "Ping", "Panel"})
    ASSERT_NE(data.loader.Templates().Find(key, errors), nullptr) << JoinErrors(errors);

  std::vector<std::string> rings;
  for (const DataLoop& loop : FindTemplateRings(data.loader.Templates()))
    rings.push_back(loop.file + ":" + std::to_string(loop.line) + " " + loop.ring);
  EXPECT_EQ(rings, (std::vector<std::string>{
                       "Bomb.yaml:3 Bomb -> its Inbox copies -> Bomb",
                       "Ping.yaml:2 Ping -> its Inbox copies -> Pong -> its Inbox copies -> Ping",
                   }));
}

}  // namespace
}  // namespace engine
