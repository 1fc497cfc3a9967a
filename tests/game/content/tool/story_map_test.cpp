/*
 * Checks the Graphviz text that StoryMap returns for small stories by looking for exact pieces of
 * it; nothing here lays the map out or draws it. A test uses either the ready-made story_ or
 * Broken, which parses YAML lines as the conversation Start beside other files. Both ways go
 * through MapOf, which gathers errors, findings, moderation queues and optional coverage before it
 * calls StoryMap; the test of a single conversation fills that input itself. Node ids, label
 * breaks and attribute order are matched literally, so a change in how the map is written fails
 * here even if the picture looks the same.
 */
#include "game/content/tool/story_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_fixtures.h"
#include "tests/game/content/tool/authoring_fixture.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The statements of the map that mention `id`, one per line, for assertions on one element.
std::vector<std::string> Statements(const std::string& map, const std::string& id) {
  // The match is a plain substring, so callers put the quotes into the id: "Start/1" with its
  // quotes cannot match "Start/10". An id followed by a bracket finds the definition of a box, and
  // also an arrow that ends at that box and has attributes, as "Hello/2" -> "Hello/4" [label=...
  // does for "Hello/4" [.
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < map.size()) {
    std::size_t end = map.find('\n', start);
    // A last line without a newline still counts; start then lands one past the size and the loop
    // ends.
    if (end == std::string::npos) end = map.size();
    const std::string line = map.substr(start, end - start);
    if (line.find(id) != std::string::npos) found.push_back(line);
    start = end + 1;
  }
  return found;
}

// The newline after each statement keeps an expected text from matching across two of them. No
// statements give an empty text, so an element missing from the map fails its HasSubstr.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class StoryMapTest : public ::testing::Test {
 protected:
  std::string MapOf(const ContentLoadResult& load, const engine::AssetCatalogue& catalogue,
                    const StoryCoverage* coverage = nullptr) {
    StoryMapInput input;
    // The input holds pointers to the library and the coverage, so both must stay alive until
    // StoryMap returns. A null coverage asks for a map without a playthrough record.
    input.library = &load.library;
    input.loadErrors = load.errors;
    // Findings and queues are worked out from the catalogue passed in, so it has to be the one
    // that belongs to the load: story_.load goes with *story_.catalogue, broken_ with catalogue_.
    input.findings = CheckContent(load, catalogue).findings;
    input.queues = FindModerationQueues(catalogue);
    input.coverage = coverage;
    return StoryMap(input);
  }
  // The map of Mia's conversation Start with these lines, and of `more` files.
  std::string Broken(const std::string& lines, std::vector<ContentText> more) {
    more.push_back({"characters/Mia", "characterName: Mia\n", "characters/Mia.yaml"});
    // The lines are pasted directly under "messages:", so they must bring their own indentation;
    // the first list item becomes message 0, drawn as "Start/0".
    more.push_back({"conversations/Start", "characterSO: Mia\ndialogueSO:\n  messages:\n" + lines,
                    "conversations/Start.yaml"});
    broken_ = ParseContent(more, catalogue_);
    return MapOf(broken_, catalogue_);
  }

  content_testing::AuthoringStory story_;
  engine::AssetCatalogue catalogue_ = content_testing::FixtureCatalogue();
  // The last story Broken parsed; the next call replaces it. Maps returned earlier are strings of
  // their own and stay valid.
  ContentLoadResult broken_;
};

TEST_F(StoryMapTest, EveryConversationIsABoxWithItsMessagesAnswersEndAndCall) {
  const std::string map = MapOf(story_.load, *story_.catalogue);
  EXPECT_THAT(map, HasSubstr("subgraph \"cluster_Hello\""));
  EXPECT_THAT(map, HasSubstr("subgraph \"cluster_Later\""));
  EXPECT_THAT(map, HasSubstr("\"Hello/4\" [label=\"message 4 (who)\\lYour new neighbour. The one "
                             "with\\lthe roses.\\l\""))
      << "texts long enough to tell lines apart";
  EXPECT_THAT(map, HasSubstr("\"Hello/2\" -> \"Hello/3\" [label=\"Lovely garden!\\l\"]"));
  EXPECT_THAT(map, HasSubstr("\"Hello/2\" -> \"Hello/4\" [label=\"Who are you again?\\l\"]"));
  EXPECT_THAT(map, HasSubstr("\"Hello/3\" -> \"Hello/end\" [label=\"jumps\"]"));
  EXPECT_THAT(map, HasSubstr("\"Hello/call\" [label=\"☎ Ada calls\\lcalls/AdaCall\\l"
                             "transcript: \\\"Hi, it's Ada. Just sayin...\\\"\\l\""));
  // The expected text stops after the label, which leaves the arrow free to have more attributes;
  // the answers above end with a bracket and allow none.
  EXPECT_THAT(map, HasSubstr("\"Hello/end\" -> \"Later\" [label=\"unlocks\""));
  EXPECT_THAT(map, HasSubstr("\"Later/1\" [label=\"message 1\\la voice message voice/AdaNote\\l"
                             "transcript: \\\"Are you awake? I can see...\\\"\\l\""))
      << "a dialogue record's lines are folded into the conversation that plays it";
}

// A conversation that waits for an answer hangs from the line that answer leads to.
TEST_F(StoryMapTest, AnAnswerThatUnlocksAConversationIsAnArrowFromItsLine) {
  // Messages count from 0: the choice is Start/0, the line labelled yes is Start/1 and the one
  // labelled no is Start/2. Leaf requires Start.no, so its arrow must leave Start/2 and not
  // Start/1.
  const std::string map = Broken(
      "    - messageType: Choice\n"
      "      choice: {answerA: Yes, nextIndexA: yes, answerB: No, nextIndexB: no}\n"
      "    - {label: yes, messageText: Good, jumpToIndex: true, nextIndex: end}\n"
      "    - {label: no, messageText: Pity}\n",
      {{"conversations/Leaf",
        "characterSO: Mia\nmessageRequirements: [Start]\nanswerRequirements: [Start.no]\n"
        "dialogueSO: {messages: [{messageText: Hi}]}\n",
        "conversations/Leaf.yaml"}});
  EXPECT_THAT(map, HasSubstr("\"Start/2\" -> \"Leaf\" [label=\"this answer unlocks\""));
  EXPECT_THAT(map, HasSubstr("\"Start/end\" -> \"Leaf\" [label=\"unlocks\""));
  EXPECT_THAT(map, Not(HasSubstr("\"Start/1\" -> \"Leaf\"")));
}

TEST_F(StoryMapTest, StartLeadsToTheConversationsAvailableFromTheStartOnly) {
  const std::string map = MapOf(story_.load, *story_.catalogue);
  EXPECT_THAT(map, HasSubstr("\"/start\" -> \"Hello\""));
  // Later is unlocked by the end of Hello, so an arrow from the start would show it as open too
  // early.
  EXPECT_THAT(map, Not(HasSubstr("\"/start\" -> \"Later\"")));
}

TEST_F(StoryMapTest, AModerationQueueHangsFromItsConversation) {
  const std::string map = MapOf(story_.load, *story_.catalogue);
  EXPECT_THAT(map, HasSubstr("\"Later\" -> \"queue/0\" [label=\"judged in\""));
  // The filter also lets the "judged in" arrow through, because it too has "queue/0" before a
  // bracket; the label's text is what identifies the box.
  EXPECT_THAT(Joined(Statements(map, "\"queue/0\" [")),
              HasSubstr("Moderation queue\\lQueue\\l2 pictures\\lscenes/Story.yaml\\l"));
}

TEST_F(StoryMapTest, BrokenReferencesAreDrawnAsBrokenNotAsArrowsSomewherePlausible) {
  // Hi is message 0 and the choice message 1, so the good answer goes to Start/2. The other answer
  // asks for 'dor', and Next names both a character and a conversation that do not exist.
  const std::string map = Broken(
      "    - messageText: Hi\n"
      "    - messageType: Choice\n"
      "      choice: {answerA: Yes, nextIndexA: yes, answerB: No, nextIndexB: dor}\n"
      "    - label: yes\n"
      "      messageText: Good.\n",
      {{"conversations/Next", "characterSO: Jonh\nmessageRequirements: [Strat]\n",
        "conversations/Next.yaml"}});
  // The answer with a label no line has ends at a red bar, at a mark that says so.
  const std::string answer = Joined(Statements(map, "\"Start/1\" -> "));
  EXPECT_THAT(answer, HasSubstr("\"Start/1\" -> \"Start/2\" [label=\"Yes\\l\"]"));
  EXPECT_THAT(answer, HasSubstr("[label=\"No\\l\", color=\"#D62828\""));
  EXPECT_THAT(answer, HasSubstr("arrowhead=tee"));
  EXPECT_THAT(answer, Not(HasSubstr("\"Start/1\" -> \"Start/0\""))) << "not drawn back to 0";
  EXPECT_THAT(map, HasSubstr("✗ no message of this dialogue\\lhas the label 'dor'"));
  // A misspelt requirement does not vanish (nor make Next available from the start).
  EXPECT_THAT(map, HasSubstr("\"Next\" -> \"Next/broken"));
  EXPECT_THAT(map, HasSubstr("✗ no conversation named\\l'Strat'"));
  EXPECT_THAT(map, Not(HasSubstr("\"/start\" -> \"Next\"")));
  EXPECT_THAT(map, HasSubstr("✗ no character named 'Jonh'"));
}

// In a conversation whose answers all lead nowhere, the messages after the choice still stand
// below it in the order the file writes them, and its end (where unlocking starts) below them.
TEST_F(StoryMapTest, ABrokenConversationKeepsItsMessagesInOrder) {
  const std::string map = Broken(
      "    - messageText: Hi\n"
      "    - messageType: Choice\n"
      "      choice: {answerA: Yes, nextIndexA: dor, answerB: No, nextIndexB: dor}\n"
      "    - label: door\n"
      "      messageText: Good.\n"
      "    - messageText: Bye.\n",
      {});
  // dot ranks boxes by their arrows, and an invisible arrow counts for that without being drawn.
  // With both answers broken, nothing else would hold messages 2 and 3 and the end in a column
  // under the choice.
  EXPECT_THAT(map, HasSubstr("\"Start/1\" -> \"Start/2\" [style=invis];"));
  EXPECT_THAT(map, HasSubstr("\"Start/2\" -> \"Start/3\" [style=invis];"));
  EXPECT_THAT(map, HasSubstr("\"Start/3\" -> \"Start/end\" [style=invis];"));
  // A conversation that plays through needs none of it.
  const std::string whole = Broken("    - messageText: Hi\n    - messageText: Bye.\n", {});
  EXPECT_THAT(whole, Not(HasSubstr("style=invis")));
}

// graph --svg FILE --conversation NAME: that conversation in full, and nothing that would
// point at the boxes of the others.
TEST_F(StoryMapTest, OneConversationIsDrawnInFullAlone) {
  // Errors, findings, queues and coverage stay at their defaults; a library and a name are enough
  // for this map.
  StoryMapInput input;
  input.library = &story_.load.library;
  input.only = "Hello";
  const std::string map = StoryMap(input);
  EXPECT_THAT(map, HasSubstr("subgraph \"cluster_Hello\""));
  EXPECT_THAT(map, HasSubstr("\"Hello/2\" -> \"Hello/3\" [label=\"Lovely garden!\\l\"]"));
  // The bare name rules out the box, an arrow to it and a mention in a label at once. In the full
  // map, Hello's end has an arrow to Later.
  EXPECT_THAT(map, Not(HasSubstr("Later")));
}

TEST_F(StoryMapTest, WhatCheckReportsIsMarkedWhereItIs) {
  // Message 0 jumps to the end, so message 1 can never be shown. The image set adds a finding that
  // belongs to no conversation.
  const std::string map = Broken(
      "    - messageText: Hi\n"
      "      jumpToIndex: true\n"
      "      nextIndex: end\n"
      "    - messageText: Nobody reads this.\n",
      {{"imagesets/Queue", "images: [Moderation/Cat]\ncriteria: []\n", "imagesets/Queue.yaml"}});
  const std::string unread = Joined(Statements(map, "\"Start/1\" ["));
  EXPECT_THAT(unread, HasSubstr("style=\"rounded,filled,dashed\", color=grey"));
  EXPECT_THAT(unread, HasSubstr("color=\"#E07B00\"")) << "check warns about it";
  EXPECT_THAT(unread, HasSubstr("⚠ "));
  // A finding outside every conversation has a box of its own.
  EXPECT_THAT(map, HasSubstr("subgraph \"cluster_/other\""));
  EXPECT_THAT(Joined(Statements(map, "\"other/0\"")), HasSubstr("imagesets/Queue.yaml"));
}

TEST_F(StoryMapTest, WithARecordWhatThePlaythroughsNeverReachedIsPink) {
  // This run took the answer to Hello/3, so Hello/4, the arrow to it and the conversation Later
  // are left unreached. They are worded differently: never shown, never taken, never opened.
  const StoryCoverage lovely = content_testing::AuthoringRun("lovely");
  const std::string map = MapOf(story_.load, *story_.catalogue, &lovely);
  EXPECT_THAT(map, HasSubstr("label=\"Later · Ada · never opened\""));
  EXPECT_THAT(Joined(Statements(map, "\"Hello/4\" [")), HasSubstr("never shown"));
  EXPECT_THAT(Joined(Statements(map, "\"Hello/4\" [")), HasSubstr("fillcolor=\"#FBE3F0\""));
  EXPECT_THAT(Joined(Statements(map, "\"Hello/3\" [")), Not(HasSubstr("never shown")));
  EXPECT_THAT(map, HasSubstr("\"Hello/2\" -> \"Hello/4\" [label=\"Who are you again?\\l(never "
                             "taken)\\l\", color=\"#B0307A\""));
  EXPECT_THAT(map, HasSubstr("no playthrough reached it")) << "the key says what pink means";

  // Merge changes the object it is called on, so it works on a copy. Together the two runs cover
  // the whole story, and one search for "never" rules out all three wordings; the key's own
  // sentence about pink does not use that word.
  StoryCoverage both = lovely;
  both.Merge(content_testing::AuthoringRun("who"));
  EXPECT_THAT(MapOf(story_.load, *story_.catalogue, &both), Not(HasSubstr("never")));
}

TEST_F(StoryMapTest, ConversationsNamedLikeThePartsOfTheMapStayApart) {
  std::vector<ContentText> files{{"characters/Mia", "characterName: Mia\n", "characters/Mia.yaml"}};
  // The map's own parts carry a slash in front, "/start", "/key" and "cluster_/other", which keeps
  // them apart from conversations of the same names. Without it, the arrow from the start to the
  // conversation start would be a loop on one box.
  for (const char* name : {"start", "key", "other"})
    files.push_back({std::string("conversations/") + name, "characterSO: Mia\n",
                     std::string("conversations/") + name + ".yaml"});
  // Gives the map a finding outside every conversation, so that its box is drawn next to the one
  // of the conversation called other.
  files.push_back({"imagesets/Queue", "images: [Moderation/Cat]\n", "imagesets/Queue.yaml"});
  const std::string map = Broken("    - messageText: Hi\n", files);
  EXPECT_THAT(map, HasSubstr("\"/start\" -> \"start\""));
  EXPECT_THAT(map, HasSubstr("subgraph \"cluster_start\""));
  EXPECT_THAT(map, HasSubstr("subgraph \"cluster_other\""));
  EXPECT_THAT(map, HasSubstr("subgraph \"cluster_/other\"")) << "the findings' own box";
  EXPECT_THAT(map, HasSubstr("\"/key\" [shape=plaintext"));
}

TEST_F(StoryMapTest, TheSameStoryGivesTheSameMap) {
  // Each side runs the check and the queue search again on the same loaded story, so an unstable
  // order in either of them, or in StoryMap, would show.
  EXPECT_EQ(MapOf(story_.load, *story_.catalogue), MapOf(story_.load, *story_.catalogue));
}

}  // namespace
}  // namespace game
