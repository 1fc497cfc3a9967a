#include "game/content/tool/content_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_test_support.h"
#include "game/content/content_loader.h"

namespace game {
namespace {

class ContentGraphTest : public ::testing::Test {
 protected:
  std::string Graph(std::vector<ContentText> extra = {}) {
    std::vector<ContentText> files =
        content_testing::ContentTextsUnder(content_testing::FixturesDir() / "small/content");
    files.insert(files.end(), extra.begin(), extra.end());
    const ContentLoadResult load = ParseContent(files, catalogue_);
    EXPECT_TRUE(load.Ok()) << load.ErrorText();
    return ConversationGraph(load.library);
  }

  static bool Has(const std::string& graph, const std::string& line) {
    return graph.find(line) != std::string::npos;
  }

  engine::AssetCatalogue catalogue_ = content_testing::FixtureCatalogue();
};

TEST_F(ContentGraphTest, DrawsBranchesAndRequirements) {
  const std::string graph = Graph();
  EXPECT_TRUE(graph.starts_with("digraph conversations {\n"));
  EXPECT_TRUE(graph.ends_with("}\n"));
  // Answers are labelled edges to the lines their labels named.
  EXPECT_TRUE(Has(graph, "\"Hello/2\" -> \"Hello/4\" [label=\"Yes, that's me!\"];"));
  EXPECT_TRUE(Has(graph, "\"Hello/2\" -> \"Hello/3\" [label=\"Who are you?\"];"));
  EXPECT_TRUE(Has(graph, "\"Hello/3\" [label=\"3 (who) I'm Mia, your team lead.\"];"));
  EXPECT_TRUE(Has(graph, "\"Hello/4\" -> \"Hello/end\";"));
  EXPECT_TRUE(Has(graph, "\"Hello/end\" [label=\"completed, then Mia calls\""));
  // "Later" requires "Hello": it unlocks when Hello ends.
  EXPECT_TRUE(Has(graph, "\"Hello/end\" -> \"Later\" [label=\"unlocks\", style=dashed];"));
  // A jump to "end" goes to the end node.
  EXPECT_TRUE(Has(graph, "\"Later/1\" -> \"Later/end\";"));
}

TEST_F(ContentGraphTest, QuotesTextAndGreysOutLinesNothingReaches) {
  const std::string graph = Graph({{"conversations/Odd",
                                    "characterSO: Mia\n"
                                    "dialogueSO:\n"
                                    "  messages:\n"
                                    "    - messageText: 'say \"hi\" \\N'\n"
                                    "      jumpToIndex: true\n"
                                    "      nextIndex: end\n"
                                    "    - messageText: \"never\\nseen\"\n",
                                    {}}});
  // Quotes and backslashes are escaped, and a newline cannot break the statement apart.
  EXPECT_TRUE(Has(graph, "\"Odd/0\" [label=\"0 say \\\"hi\\\" \\\\N\"];")) << graph;
  EXPECT_TRUE(Has(graph, "\"Odd/1\" [label=\"1 never seen\", style=\"rounded,dashed\"")) << graph;
  EXPECT_TRUE(Has(graph, "\"Odd/0\" -> \"Odd/end\";"));
}

}  // namespace
}  // namespace game
