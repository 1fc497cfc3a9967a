// Nesting counts across templates: a template placed in a file goes on at the level of its
// instance, so chains of templates that bring in templates stop at the same limit as one file
// does, with the file and line where the chain starts, and never run the reading out of stack.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/data/template_library.h"
#include "engine/data/yaml_tree.h"
#include "tests/engine/data/data_test_support.h"

namespace engine {
namespace {

using testing::DataFixture;

// Template "T<i>" in three shapes: placed as a child of the root, placed as the root itself,
// and named by a field.
std::string ChildLink(int next) {
  return "root:\n  children:\n    - template: T" + std::to_string(next) + "\n";
}
std::string RootLink(int next) {
  return "root: {template: T" + std::to_string(next) + ", name: R}\n";
}
std::string FieldLink(int next) {
  return "root:\n  components:\n    - {type: Everything, entryTemplate: T" + std::to_string(next) +
         "}\n";
}
constexpr const char* kLastLink = "root:\n  components: [{type: Label, text: bottom}]\n";

using Link = std::function<std::string(int)>;

// T0 .. T<length - 1>, each bringing in the next; the last one plain.
void ProvideChain(DataFixture& data, int length, const Link& link) {
  for (int i = 0; i < length; ++i) {
    const std::string key = "T" + std::to_string(i);
    data.loader.Templates().Provide(key, i + 1 < length ? link(i + 1) : kLastLink,
                                    "templates/" + key + ".yaml");
  }
}

const char* kSceneWithChain =
    "nodes:\n"
    "  - name: Top\n"
    "    children:\n"
    "      - template: T0\n";

struct ChainCase {
  const char* name;
  Link link;
  int fits;  // the longest chain that loads
};

class TemplateChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(TemplateChainTest, LoadsUpToTheLimitAndNamesTheLineWhereItGoesPast) {
  const ChainCase& chain = GetParam();
  {
    DataFixture data;
    ProvideChain(data, chain.fits, chain.link);
    const SceneLoadResult result = data.Load(kSceneWithChain);
    EXPECT_NE(result.scene, nullptr) << JoinErrors(result.errors);
  }
  DataFixture data;
  ProvideChain(data, chain.fits + 1, chain.link);
  const SceneLoadResult result = data.Load(kSceneWithChain);
  EXPECT_EQ(result.scene, nullptr);
  EXPECT_EQ(JoinErrors(result.errors),
            "test.yaml:4: template: nested more than 100 levels deep through template 'T0'");
}

// The longest chain that fits loads; one more template is refused. The lengths follow from
// the levels: the scene places T0 at level 5 (its top node's child), the last template goes 4
// levels deep, and each template between adds 3 (as a child: the root, its children, the
// child) or 1 (as the root, or named by a field): 4 + 3 * 30 + 4 = 98, 4 + 92 + 4 = 100.
INSTANTIATE_TEST_SUITE_P(EveryLink, TemplateChainTest,
                         ::testing::Values(ChainCase{"AsAChild", ChildLink, 31},
                                           ChainCase{"AsTheRoot", RootLink, 93},
                                           ChainCase{"ByAField", FieldLink, 93}),
                         [](const ::testing::TestParamInfo<ChainCase>& param) {
                           return std::string(param.param.name);
                         });

// What overflowed the stack before nesting was counted across templates: thousands of
// templates each bringing in the next, in every shape.
TEST(TemplateNestingTest, ThreeThousandTemplatesDeepAreAnErrorNotACrash) {
  for (const Link& link : {Link(ChildLink), Link(RootLink), Link(FieldLink)}) {
    DataFixture data;
    ProvideChain(data, 3000, link);
    const SceneLoadResult result = data.Load(kSceneWithChain);
    EXPECT_EQ(result.scene, nullptr);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(JoinErrors(result.errors),
              "test.yaml:4: template: nested more than 100 levels deep through template 'T0'");

    // Read for itself, each template of the chain is refused the same way, however many have
    // been read before.
    DataErrors errors;
    EXPECT_EQ(data.loader.Templates().Find("T2500", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().file, "templates/T2500.yaml");
  }
}

// A template too deep for one place may be fine in another: what is refused for being placed
// deep is not remembered as broken, and the other way round.
TEST(TemplateNestingTest, ATemplateTooDeepInOnePlaceStillLoadsWhereItFits) {
  DataFixture data;
  ProvideChain(data, 30, ChildLink);  // T0 goes 3 * 29 + 4 = 91 levels deep
  std::string deepScene = "nodes:\n  - name: Top\n";
  std::string indent = "    ";
  for (int i = 0; i < 5; ++i) {  // 10 levels more before T0
    deepScene += indent + "children:\n" + indent + "  - name: N" + std::to_string(i) + "\n";
    indent += "    ";
  }
  deepScene += indent + "children:\n" + indent + "  - template: T0\n";

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(data.Load(deepScene).scene, nullptr);
    const SceneLoadResult shallow = data.Load(kSceneWithChain);
    EXPECT_NE(shallow.scene, nullptr) << JoinErrors(shallow.errors);
  }
  DataErrors errors;
  EXPECT_NE(data.loader.Templates().Find("T0", errors), nullptr) << JoinErrors(errors);
  EXPECT_NE(data.loader.Templates().Find("T10", errors), nullptr) << JoinErrors(errors);
}

// A template that names itself through a field (a list entry that makes more entries) is not
// a chain: it loads, at any depth.
TEST(TemplateNestingTest, ATemplateNamingItselfIsNotNested) {
  DataFixture data;
  const SceneLoadResult result = data.Load(
      "nodes:\n"
      "  - name: List\n"
      "    components: [{type: Everything, entryTemplate: SelfField}]\n"
      "    children:\n"
      "      - template: SelfField\n");
  EXPECT_NE(result.scene, nullptr) << JoinErrors(result.errors);
}

}  // namespace
}  // namespace engine
