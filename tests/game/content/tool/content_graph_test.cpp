/*
 * Checks the Graphviz text that ConversationGraph draws from a parsed content library. Texts of
 * the small fixture story, often with one conversation written in the test, go through
 * ParseContent, and the string that comes back is searched for exact statements. Nodes are named
 * by conversation and message number, as in Hello/2, with Hello/end for the end of the dialogue
 * and a broken part for references that lead nowhere. Tests of sound content share the Graph
 * helper, which expects a load without errors; the test of broken references parses for itself.
 */
#include "game/content/tool/content_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_fixtures.h"
#include "game/content/content_loader.h"

namespace game {
namespace {

class ContentGraphTest : public ::testing::Test {
 protected:
  // Extra files are added after the fixture's own, so they can require its conversations. A load
  // error fails the test but the graph is still returned: ASSERT cannot be used in a function that
  // returns a value.
  std::string Graph(std::vector<ContentText> extra = {}) {
    std::vector<ContentText> files =
        content_testing::ContentTextsUnder(content_testing::FixturesDir() / "small/content");
    files.insert(files.end(), extra.begin(), extra.end());
    const ContentLoadResult load = ParseContent(files, catalogue_);
    EXPECT_TRUE(load.Ok()) << load.ErrorText();
    return ConversationGraph(load.library);
  }

  // A plain substring search: an expected text that stops before the closing bracket leaves the
  // remaining attributes open, and one that spans two lines also pins their order and indentation.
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

TEST_F(ContentGraphTest, AnAnswerThatUnlocksAConversationLeadsFromItsLine) {
  // Waiting requires Hello twice, once as a whole and once by the answer Hello.who. The label who
  // belongs to message 3, so the answer's edge starts at Hello/3, while the other starts at
  // Hello/end.
  const std::string graph =
      Graph({{"conversations/Waiting",
              "characterSO: Mia\nmessageRequirements: [Hello]\nanswerRequirements: [Hello.who]\n"
              "dialogueSO: {messages: [{messageText: Hi}]}\n",
              "Waiting.yaml"}});
  EXPECT_TRUE(
      Has(graph, "\"Hello/3\" -> \"Waiting\" [label=\"this answer unlocks\", style=dashed];"));
  EXPECT_TRUE(Has(graph, "\"Hello/end\" -> \"Waiting\" [label=\"unlocks\", style=dashed];"));
}

TEST_F(ContentGraphTest, QuotesTextAndGreysOutLinesNothingReaches) {
  // In YAML, single quotes keep \N as two characters, while double quotes turn \n into a real
  // newline. The backslash must be doubled in the label, because Graphviz replaces \N with the
  // node's name.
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
  // Message 0 jumps to the end, so nothing leads to message 1. Its newline has become a space.
  EXPECT_TRUE(Has(graph, "\"Odd/1\" [label=\"1 never seen\", style=\"rounded,dashed\"")) << graph;
  EXPECT_TRUE(Has(graph, "\"Odd/0\" -> \"Odd/end\";"));
}

// What the check reports as broken is drawn broken: a red edge ending in a mark that names what
// is not there, not an arrow to the first message or no edge at all.
TEST_F(ContentGraphTest, DrawsBrokenReferencesAsBroken) {
  // Parsed here and not through Graph(), which would fail the test on the load errors this story
  // is meant to have.
  std::vector<ContentText> files =
      content_testing::ContentTextsUnder(content_testing::FixturesDir() / "small/content");
  files.push_back(
      {"conversations/Broken",
       "characterSO: Mai\n"
       "messageRequirements: [Helo]\n"
       "dialogueSO:\n"
       "  messages:\n"
       "    - messageType: Choice\n"
       "      choice: {answerA: Go on, nextIndexA: dor, answerB: Stop, nextIndexB: end}\n"
       "    - messageText: jumps nowhere\n"
       "      jumpToIndex: true\n"
       "      nextIndex: nowhere\n"
       "    - label: door\n"
       "      messageText: the door\n",
       {}});
  const ContentLoadResult load = ParseContent(files, catalogue_);
  // One error for each bad name: the character Mai, the requirement Helo and the labels dor and
  // nowhere. The library is drawn in spite of them.
  ASSERT_EQ(load.errors.size(), 4u) << load.ErrorText();
  const std::string graph = ConversationGraph(load.library);

  // The three escaped bytes are the UTF-8 form of the ballot cross that marks what is missing.
  EXPECT_TRUE(Has(graph, "label=\"Broken (\xE2\x9C\x97 no character 'Mai')\";")) << graph;
  // The mark's node name holds the message number and the field, so two broken fields of one
  // conversation do not share a mark. Node and edge are matched as one text, the mark declared
  // just before the edge that ends in it.
  EXPECT_TRUE(Has(graph,
                  "\"Broken/broken/0/choice.nextIndexA\" [label=\"\xE2\x9C\x97 'dor'\\nno such "
                  "label\", shape=plaintext, fontcolor=red];\n"
                  "    \"Broken/0\" -> \"Broken/broken/0/choice.nextIndexA\" [label=\"Go on\", "
                  "color=red, fontcolor=red, arrowhead=tee];"))
      << graph;
  EXPECT_FALSE(Has(graph, "\"Broken/0\" -> \"Broken/0\""));  // the label's default target
  // The sound answer of the same choice keeps its ordinary edge: only the broken one turns red.
  EXPECT_TRUE(Has(graph, "\"Broken/0\" -> \"Broken/end\" [label=\"Stop\"];"));
  EXPECT_TRUE(Has(graph, "\"Broken/1\" -> \"Broken/broken/1/nextIndex\" [color=red"));
  EXPECT_FALSE(Has(graph, "\"Broken/1\" -> \"Broken/0\""));
  // A misspelt requirement does not make the conversation look available from the start.
  EXPECT_TRUE(Has(graph,
                  "\"Broken/broken/requires/Helo\" [label=\"\xE2\x9C\x97 'Helo'\\nno such "
                  "conversation\", shape=plaintext, fontcolor=red];\n"
                  "    \"Broken\" -> \"Broken/broken/requires/Helo\" [label=\"requires\", "
                  "color=red, fontcolor=red, arrowhead=tee];"))
      << graph;
  // Bold but without the green and the second row that Hello has below: Broken has a requirement,
  // even though it names nothing.
  EXPECT_TRUE(Has(graph, "\"Broken\" [label=\"Broken\", style=\"rounded,bold\"];"));
  EXPECT_TRUE(Has(graph,
                  "\"Hello\" [label=\"Hello\\navailable at the start\", style=\"rounded,bold\", "
                  "color=darkgreen, fontcolor=darkgreen, penwidth=2];"));
}

// Texts are shown over rows, long enough to tell messages apart; answers as their buttons
// show them, so two that start alike still differ.
TEST_F(ContentGraphTest, ShowsTextsLongEnoughToTellThemApart) {
  // The message number counts towards the first row: it ends at 30 characters because "someone"
  // would bring it to 38, while the second row holds 35. Text beyond the third row is replaced by
  // dots.
  const std::string graph =
      Graph({{"conversations/Long",
              "characterSO: Mia\n"
              "dialogueSO:\n"
              "  messages:\n"
              "    - messageText: Small thing. Compliance says someone on your phone opened an old "
              "removed post last night, and they want to know who it was.\n"
              "    - messageType: Choice\n"
              "      choice:\n"
              "        answerA: Someone sent it to me, I never asked for it\n"
              "        nextIndexA: end\n"
              "        answerB: Someone sent it to me. Who is Dana?\n"
              "        nextIndexB: end\n",
              {}}});
  EXPECT_TRUE(Has(graph,
                  "\"Long/0\" [label=\"0 Small thing. Compliance says\\nsomeone on your phone "
                  "opened an old\\nremoved post last night, and they...\"];"))
      << graph;
  // The cut falls after 35 characters, in the middle of "asked", and the dots come on top of
  // those.
  EXPECT_TRUE(Has(graph, "[label=\"Someone sent it to me, I never aske...\"];")) << graph;
  // Exactly 35 characters, so it is shown whole: a limit one lower would cut it.
  EXPECT_TRUE(Has(graph, "[label=\"Someone sent it to me. Who is Dana?\"];")) << graph;
}

}  // namespace
}  // namespace game
