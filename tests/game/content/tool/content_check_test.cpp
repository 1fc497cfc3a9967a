/*
 * Checks what the content checker reports about a story: which faults it finds, at which file and
 * line, how severe they are and whether the game refuses to start on them. Content comes from a
 * folder on disk or from texts written in the test; either way it is loaded first, and the load
 * result goes to CheckContent together with the same catalogue. The report then carries the load's
 * own errors as well as the checker's findings. Many tests compare the printed findings word for
 * word, so rewording a message or moving a line in a test's YAML means changing the expected text
 * here.
 */
#include "game/content/tool/content_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../content_fixtures.h"
#include "engine/core/log.h"
#include "game/content/content_loader.h"

namespace game {
namespace {

// One expected finding of the invalid fixture. The message is matched by a fragment, so its advice
// to the designer can be reworded without touching the table.
struct Expected {
  const char* file;  // below the content folder
  // Counted from 1; 0 stands for a finding about the file as a whole, such as a conversation whose
  // name is the fault.
  int line;
  FindingSeverity severity;
  const char* fragment;
  bool refusesStart = false;  // the game will not start on it
};

constexpr auto E = FindingSeverity::Error;
constexpr auto W = FindingSeverity::Warning;
constexpr bool kRefuses = true;

// Every file of the fixture breaks one rule (NeverEnds breaks two; a choice without answers is
// that one error, not also a dialogue that never ends); each finding
// names it. The game refuses to start on the invariants that the code relies on unchecked;
// faults it has a behaviour for are warnings there.
const Expected kInvalidFindings[] = {
    {"characters/Nameless.yaml", 1, W, "no characterName"},
    {"conversations/AfterCycle.yaml", 3, E, "requires 'CycleB', which can never be completed"},
    {"conversations/AfterNeverEnds.yaml", 3, E,
     "requires 'NeverEnds', which can never be completed"},
    {"conversations/CallWithoutCaller.yaml", 3, E, "no callerCharacterSO", kRefuses},
    {"conversations/CallWithoutClip.yaml", 3, E, "no phoneCallClip", kRefuses},
    {"conversations/ChatSpeed.yaml", 0, E, "is a preference key of the game's settings", kRefuses},
    {"conversations/CycleA.yaml", 3, E, "in a circle: CycleA -> CycleB -> CycleA"},
    {"conversations/Gallery.yaml", 5, E, "there is no GalleryImages/Mia", kRefuses},
    {"conversations/NeverEnds.yaml", 3, E, "never reaches its end"},
    {"conversations/NeverEnds.yaml", 6, E, "message 0 jumps to itself"},
    {"conversations/NoCharacter.yaml", 1, E, "no characterSO", kRefuses},
    {"conversations/NoDialogue.yaml", 1, E, "no dialogueSO", kRefuses},
    {"conversations/SelfRequired.yaml", 3, E, "in a circle: SelfRequired -> SelfRequired"},
    {"dialogues/AnswersLeadBack.yaml", 6, E, "every answer of message 1 leads back to it"},
    {"dialogues/JumpsToItself.yaml", 8, E, "message 'stuck' jumps to itself"},
    {"dialogues/NegativeTarget.yaml", 5, E, "choice.nextIndexA is -1", kRefuses},
    {"dialogues/NextWithoutJump.yaml", 3, W, "nextIndex does nothing without jumpToIndex"},
    {"dialogues/NoAnswers.yaml", 2, E, "a choice without answers"},
    {"dialogues/OddType.yaml", 2, W, "messageType 9 is none of"},
    {"dialogues/Unreachable.yaml", 5, W, "message 1 is never shown"},
    {"dialogues/UnusedField.yaml", 2, W, "messageImage does nothing on a Text message"},
    {"imagesets/Empty.yaml", 1, W, "no images"},
    {"imagesets/LongCriteria.yaml", 2, W, "criteria has 2 entries for 1 images"},
    {"imagesets/ShortCriteria.yaml", 2, E, "criteria has 1 entries for 2 images", kRefuses},
};

// Loads and checks a folder of assets with the console log switched off, since broken content is
// loaded here on purpose.
class ContentCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsoleEnabled(false); }
  // The switch belongs to the log as a whole and not to this fixture, so it has to be put back for
  // the tests that run afterwards in the same program.
  void TearDown() override { engine::Log::SetConsoleEnabled(true); }

  // Scans the folder anew on each call. The load and the check get the same catalogue, so a clip
  // or picture that one of them finds is there for the other.
  ContentCheckReport Check(const std::filesystem::path& assets) {
    catalogue_ = engine::AssetCatalogue::Scan(assets);
    return CheckContent(LoadContent(catalogue_), catalogue_);
  }

  engine::AssetCatalogue catalogue_;
};

TEST_F(ContentCheckTest, ReportsEveryBrokenRuleWithFileAndLine) {
  const std::filesystem::path assets = content_testing::FixturesDir() / "invalid";
  const ContentCheckReport report = Check(assets);

  // The loop pairs findings and rows by position, so the counts must agree before it starts;
  // otherwise it could read past the end of the table. The table therefore has to keep the
  // report's order, by file and then by line.
  ASSERT_EQ(report.findings.size(), std::size(kInvalidFindings));
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    const ContentFinding& finding = report.findings[i];
    const Expected& expected = kInvalidFindings[i];
    SCOPED_TRACE(finding.ToString());
    EXPECT_EQ(finding.file, (assets / "content" / expected.file).string());
    EXPECT_EQ(finding.line, expected.line);
    EXPECT_EQ(finding.severity, expected.severity);
    // The fragment may stand anywhere in the message.
    EXPECT_NE(finding.message.find(expected.fragment), std::string::npos);
    EXPECT_EQ(finding.RefusesStart(), expected.refusesStart);
  }
  // The table's 24 rows are 17 errors and 7 warnings; a new row changes this line too.
  EXPECT_EQ(report.Summary(), "17 errors, 7 warnings");
}

// Holds the story in assets/ to no findings at all: even a note, which is neither an error nor a
// warning, fails this test.
TEST_F(ContentCheckTest, TheBundledStoryIsClean) {
  const ContentCheckReport report = Check(UNREAD_SOURCE_DIR "/assets");
  // The findings are joined into one text so that a failure names them all at once.
  std::string all;
  for (const ContentFinding& finding : report.findings) all += finding.ToString() + "\n";
  EXPECT_TRUE(report.findings.empty()) << all;
  EXPECT_EQ(report.Summary(), "0 errors, 0 warnings");
}

TEST_F(ContentCheckTest, LoadErrorsAreReportedInsteadOfWhatTheyLeftOut) {
  // An empty catalogue knows no clips, so any clip a conversation names is missing.
  engine::AssetCatalogue catalogue;
  const std::vector<ContentText> files = {
      // The clip is misnamed: the load reports it, and the check does not add that the call
      // has no clip, which would send the designer after a second problem that is not there.
      {"conversations/Call",
       "characterSO: Nobody\ndialogueSO: {messages: []}\ntriggersPhoneCall: true\n"
       "phoneCallClip: calls/Typo\n",
       "Call.yaml"},
      {"conversations/Fine", "dialogueSO: {messages: []}\n", "Fine.yaml"},
  };
  const ContentCheckReport report = CheckContent(ParseContent(files, catalogue), catalogue);

  std::vector<std::string> texts;
  for (const ContentFinding& finding : report.findings) texts.push_back(finding.ToString());
  // The first two come from the load, which knows the column, and the third from the check, which
  // gives the line alone. Call.yaml also ends up without a character, but is not reported again
  // for that: its misspelt name already is.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Call.yaml:1:14: error: characterSO: no character named 'Nobody'",
                       "Call.yaml:4:16: error: phoneCallClip: no clip 'calls/Typo' in the assets",
                       "Fine.yaml:1: error: no characterSO: the inbox entry and the chat need "
                       "the character who writes; add a character record under characters/ "
                       "and name it here",
                   }));
  EXPECT_EQ(report.Errors(), 3);
}

TEST_F(ContentCheckTest, ConversationsNamedLikeASettingAreRefused) {
  engine::AssetCatalogue catalogue;
  struct Case {
    const char* name;
    bool refused;
  };
  // Names are compared whole and with their case: 'musicVolume' and 'MusicVolume2' are allowed
  // although 'MusicVolume' is not.
  const Case cases[] = {
      {"MusicVolume", true},     {"EffectsVolume", true}, {"DialogueVolume", true},
      {"ChatSpeed", true},       {"PlayerName", true},    {"ProfilePictureIndex", true},
      {"ImageColor", true},      {"ButtonColor", true},   {"TutorialCompleted", true},
      {"HasPlayedBefore", true}, {"TextSize", true},      {"ReducedMotion", true},
      {"musicVolume", false},    {"MusicVolume2", false}, {"FirstShift", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = std::string("conversations/") + c.name;
    // The tilde is YAML's null, so each of these conversations also lacks a character and has
    // other findings. That is why the loop below picks out the refusal instead of counting
    // findings.
    const ContentCheckReport report = CheckContent(
        ParseContent(key, "characterSO: ~\ndialogueSO: {messages: []}\n", catalogue), catalogue);
    const std::string refusal = std::string("the name '") + c.name + "' is a preference key";
    bool found = false;
    for (const ContentFinding& finding : report.findings) {
      // A find result of 0 means that the message begins with the refusal; anywhere else in the
      // text does not count.
      if (finding.severity != E || finding.message.find(refusal) != 0) continue;
      found = true;
      // Played, its moderation result would overwrite the setting: the game does not start.
      EXPECT_TRUE(finding.RefusesStart());
      EXPECT_EQ(finding.file, key);
    }
    // Checked in both directions, so a name that is allowed must not bring the refusal either.
    EXPECT_EQ(found, c.refused);
  }
}

TEST_F(ContentCheckTest, FollowsAnswersAndJumpsToFindWhatIsReached) {
  engine::AssetCatalogue catalogue;
  // Answer B is empty, so it has no button and its target is never reached; the backward jump
  // replays line 0 but line 3 still leads to the end.
  const std::string text =
      "messages:\n"
      "  - messageType: Choice\n"  // 0
      "    choice: {answerA: go, nextIndexA: later, nextIndexB: 2}\n"
      "  - messageText: skipped\n"     // 1
      "  - messageText: only for B\n"  // 2
      "  - label: later\n"             // 3
      "    messageText: back to the start, or on\n"
      "  - messageType: Choice\n"  // 4
      "    choice: {answerA: again, nextIndexA: 0, answerB: stop, nextIndexB: end}\n";
  const ContentCheckReport report =
      CheckContent(ParseContent("dialogues/Paths", text, catalogue), catalogue);

  std::vector<std::string> texts;
  for (const ContentFinding& finding : report.findings) texts.push_back(finding.ToString());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "dialogues/Paths:4: warning: message 1 is never shown: no path from the "
                       "first message reaches it",
                       "dialogues/Paths:5: warning: message 2 is never shown: no path from the "
                       "first message reaches it",
                   }));
}

// A message text or an answer past the limit (a 0.5 MB one took 2.8 GB to draw) is cut when
// it is read, at a whole character, and reported at its line; the game plays on with the cut
// text and logs the finding as a warning. A text at the limit is kept whole.
TEST_F(ContentCheckTest, TextsPastTheLimitAreCutOnLoadAndReported) {
  engine::AssetCatalogue catalogue;
  std::string accents;
  // Each of these letters takes two bytes in UTF-8, so 2500 of them are 5000 bytes. They show that
  // the limit counts characters: a cut by bytes would keep half as many.
  for (int i = 0; i < 2500; ++i) accents += "\xc3\xa9";
  const std::string text =
      "messages:\n"
      "  - messageText: " +
      std::string(kMaxMessageTextLength, 'a') + "\n" +
      "  - messageText: " + std::string(500000, 'b') + "\n" +
      "  - messageType: Choice\n"
      "    choice:\n"
      "      answerA: " +
      accents + "\n" + "      nextIndexA: end\n";
  const ContentLoadResult load = ParseContent("dialogues/Long", text, catalogue);
  // A text that is too long does not fail the load, although the check reports it as an error.
  ASSERT_TRUE(load.Ok()) << load.ErrorText();
  const auto& messages = load.library.Find<DialogueSO>("Long")->messages;
  EXPECT_EQ(messages[0].messageText, std::string(kMaxMessageTextLength, 'a'));
  EXPECT_EQ(messages[1].messageText, std::string(kMaxMessageTextLength, 'b'));
  // 2000 characters at two bytes each: the first 4000 bytes are kept, and the cut falls between
  // two letters.
  EXPECT_EQ(messages[2].choice.answerA, accents.substr(0, 2 * kMaxMessageTextLength));

  const ContentCheckReport report = CheckContent(load, catalogue);
  std::vector<std::string> texts;
  for (const ContentFinding& finding : report.findings) {
    EXPECT_FALSE(finding.RefusesStart());
    texts.push_back(finding.ToString());
  }
  // The first message has exactly 2000 characters and is not listed. The counts given are those of
  // the text as written, not as cut, so a designer sees how much there is to split.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "dialogues/Long:3: error: messageText has 500000 characters, and a message "
                       "holds at most 2000: the game shows the first 2000; split the text into "
                       "several messages",
                       "dialogues/Long:6: error: choice.answerA has 2500 characters, and a "
                       "message holds at most 2000: the game shows the first 2000; split the "
                       "text into several messages",
                   }));
}

// A circle of requirements is one finding, at its first member, however many it has (a circle
// of 10,000 conversations wrote one finding each, 1 GB in all, and as much to the game's log);
// a long one lists a few names and counts the rest.
TEST_F(ContentCheckTest, ACircleOfRequirementsIsReportedOnce) {
  engine::AssetCatalogue catalogue;
  const auto conversation = [](const std::string& name, const std::string& required) {
    return ContentText{"conversations/" + name,
                       "characterSO: Mia\nmessageRequirements: [" + required +
                           "]\ndialogueSO: {messages: [{messageText: Hi}]}\n",
                       name + ".yaml"};
  };
  struct Case {
    const char* what;
    std::vector<ContentText> files;
    std::vector<std::string> findings;
  };
  std::vector<ContentText> longCircle;
  // Each conversation requires the next, and the remainder brings the last one, C299, back to
  // C000. Three digits make the names sort in the order of their numbers, so C000 is the first
  // member.
  for (int i = 0; i < 300; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "C%03d", i);
    char next[8];
    std::snprintf(next, sizeof next, "C%03d", (i + 1) % 300);
    longCircle.push_back(conversation(name, next));
  }
  // The shortened circle still accounts for all its members: nine names, 290 counted and C299 make
  // 300. Where circles share a member, one circle is spelled out and the whole group is counted
  // after it. A conversation that merely waits for a circle gets a finding of its own, naming the
  // one it waits for.
  const Case cases[] = {
      {"three in a circle",
       {conversation("A", "B"), conversation("B", "C"), conversation("C", "A")},
       {"A.yaml:2: error: never shown in the inbox: its requirements go round in a circle: A -> "
        "B -> C -> A"}},
      {"circles that share a member",
       {conversation("A", "B"), conversation("B", "A, C"), conversation("C", "B")},
       {"A.yaml:2: error: never shown in the inbox: its requirements go round in a circle: A -> "
        "B -> A; 3 conversations require one another in circles: A, B, C"}},
      {"two circles, and one that waits for one of them",
       {conversation("A", "B"), conversation("B", "A"), conversation("X", "X"),
        conversation("Later", "B")},
       {"A.yaml:2: error: never shown in the inbox: its requirements go round in a circle: A -> "
        "B -> A",
        "Later.yaml:2: error: never shown in the inbox: it requires 'B', which can never be "
        "completed",
        "X.yaml:2: error: never shown in the inbox: its requirements go round in a circle: X -> "
        "X"}},
      {"300 in a circle",
       longCircle,
       {"C000.yaml:2: error: never shown in the inbox: its requirements go round in a circle: "
        "C000 -> C001 -> C002 -> C003 -> C004 -> C005 -> C006 -> C007 -> C008 -> ... (290 more) "
        "-> C299 -> C000"}},
  };
  for (const Case& c : cases) {
    std::vector<ContentText> files = c.files;
    // The conversations all name Mia as their character, so her record has to be there or each
    // would bring a load error.
    files.push_back({"characters/Mia", "characterName: Mia\n", "Mia.yaml"});
    ContentCheckReport report = CheckContent(ParseContent(files, catalogue), catalogue);
    // The expected findings are in the order of their file names, which is not the order the files
    // are given in: X comes before Later in the third case.
    report.Sort();
    std::vector<std::string> texts;
    for (const ContentFinding& finding : report.findings) {
      // Keeps to the findings this test is about; other remarks on these small stories do not
      // matter here.
      if (finding.message.find("never shown in the inbox") != std::string::npos)
        texts.push_back(finding.ToString());
    }
    EXPECT_EQ(texts, c.findings) << c.what;
  }
}

// An answer requirement names a conversation and the label of the line one of its answers
// leads to; one that names no such answer is never taken, so its conversation never opens.
TEST_F(ContentCheckTest, AnAnswerRequirementMustNameAnAnswerThatCanBeTaken) {
  engine::AssetCatalogue catalogue;
  // Two answers lead to the lines labelled yes and no. The line labelled later follows no and is
  // shown after it, but no answer leads there directly, which is what an answer requirement needs.
  // The labels yes and no are unquoted and must be read as text, not as true and false.
  const ContentText ask{"conversations/Ask",
                        "characterSO: Mia\ndialogueSO:\n  messages:\n"
                        "    - messageType: Choice\n"
                        "      choice: {answerA: Yes, nextIndexA: yes, answerB: No, nextIndexB: "
                        "no}\n"
                        "    - {label: yes, messageText: Good, jumpToIndex: true, nextIndex: end}\n"
                        "    - {label: no, messageText: Pity}\n"
                        "    - {label: later, messageText: Unreached}\n",
                        "Ask.yaml"};
  const auto leaf = [](const std::string& answer) {
    return ContentText{"conversations/Leaf",
                       "characterSO: Mia\nmessageRequirements: [Ask]\nanswerRequirements: [" +
                           answer + "]\ndialogueSO: {messages: [{messageText: Hi}]}\n",
                       "Leaf.yaml"};
  };
  struct Case {
    const char* answer;
    const char* finding;  // empty: none
  };
  // A requirement can fail in four ways, each with its own message: it has no label, its
  // conversation does not exist, its label does not exist, or its label is on a line that no
  // answer leads to.
  const Case cases[] = {
      {"Ask.yes", ""},
      {"Ask.no", ""},
      {"Ask",
       "Leaf.yaml:3: error: answerRequirements: 'Ask' names no answer; write "
       "<conversation>.<label>, the label of the line the answer leads to"},
      {"Asks.yes",
       "Leaf.yaml:3: error: answerRequirements: no conversation named 'Asks', so "
       "'Asks.yes' is never taken and this conversation never opens"},
      {"Ask.maybe",
       "Leaf.yaml:3: error: answerRequirements: 'Ask' has no line labelled 'maybe', "
       "so this conversation never opens"},
      {"Ask.later",
       "Leaf.yaml:3: error: answerRequirements: no answer of 'Ask' leads to the line "
       "labelled 'later', so 'Ask.later' is never taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::vector<ContentText> files = {
        ask, leaf(c.answer), {"characters/Mia", "characterName: Mia\n", "Mia.yaml"}};
    ContentCheckReport report = CheckContent(ParseContent(files, catalogue), catalogue);
    std::vector<std::string> texts;
    for (const ContentFinding& finding : report.findings) {
      if (finding.message.find("answerRequirements") != std::string::npos)
        texts.push_back(finding.ToString());
    }
    // An empty finding stands for an empty list, so the two valid requirements must bring no
    // remark at all about answers.
    EXPECT_EQ(texts, *c.finding ? std::vector<std::string>{c.finding} : std::vector<std::string>{});
  }
}

// A small story with its full report. No finding is filtered out, so a consequence reported beside
// its cause makes the case fail.
struct StoryCase {
  const char* what;
  std::vector<ContentText> files;
  std::vector<std::string> findings;  // every one, as the tool prints it
  const char* summary;
};

// What is reported once, at its cause, and not again at everything that follows from it; and
// how an answer will show that the designer may not expect.
TEST_F(ContentCheckTest, ReportsACauseOnceAndHowAnswersWillShow) {
  const ContentText mia{"characters/Mia", "characterName: Mia\n", "Mia.yaml"};
  // Later requires First and is sound in itself. Whatever is wrong with First also keeps Later
  // from opening, so it shows whether a follower is reported too.
  const ContentText later{"conversations/Later",
                          "characterSO: Mia\nmessageRequirements: [First]\n"
                          "dialogueSO: {messages: [{messageText: Later}]}\n",
                          "Later.yaml"};
  // In the answer the button cuts, the words take 34 places and the emoji two, which makes 36. The
  // button shows 35, which would end in the middle of the emoji, so the words stay and the emoji
  // goes. Where First cannot be parsed, Later is reported as well, but its message points to the
  // broken file instead of calling the name unknown.
  const StoryCase cases[] = {
      {"a requirement misspelt: its followers are not reported for it",
       {mia,
        later,
        {"conversations/First",
         "characterSO: Mia\nmessageRequirements: [Strat]\n"
         "dialogueSO: {messages: [{messageText: Hi}]}\n",
         "First.yaml"},
        {"conversations/Start", "characterSO: Mia\ndialogueSO: {messages: [{messageText: Go}]}\n",
         "Start.yaml"}},
       {"First.yaml:2:23: error: messageRequirements: no conversation named 'Strat'; did you mean "
        "'Start'?"},
       "1 errors, 0 warnings"},
      {"a required conversation without its character: the game will not start on it, and its "
       "followers would only repeat it",
       {mia,
        later,
        {"conversations/First", "dialogueSO: {messages: [{messageText: Hi}]}\n", "First.yaml"}},
       {"First.yaml:1: error: no characterSO: the inbox entry and the chat need the character who "
        "writes; write characterSO: and one of Mia"},
       "1 errors, 0 warnings"},
      {"a required conversation in a file that does not parse",
       {mia, later, {"conversations/First", "characterSO: Mia\n\tdialogueSO: x\n", "First.yaml"}},
       {"First.yaml:2:1: error: a tab indents this line, and YAML indents with spaces only: "
        "replace the tab with spaces",
        "Later.yaml:2:23: error: messageRequirements: the conversation 'First' is in a file that "
        "could not be read: First.yaml (its own error says why)"},
       "2 errors, 0 warnings"},
      {"an answer the chat's button cuts",
       {mia,
        {"conversations/First",
         "characterSO: Mia\n"
         "dialogueSO:\n"
         "  messages:\n"
         "    - messageType: Choice\n"
         "      choice:\n"
         "        answerA: \"Could we talk about this later on?\\U0001F600\"\n"
         "        nextIndexA: end\n",
         "First.yaml"}},
       // The emoji would straddle the limit, so it is left out whole.
       {"First.yaml:6: note: choice.answerA has 36 characters, and the answer button shows 35 (an "
        "emoji counts as two): it will read 'Could we talk about this later on?...'; the "
        "player's bubble shows the whole answer"},
       "0 errors, 0 warnings, 1 notes"},
      {"a long answer in a dialogue only the earlier chat plays, which shows it whole",
       {{"dialogues/Earlier",
         "messages:\n  - messageType: Choice\n"
         "    choice: {answerA: An answer far longer than the chat's button shows, nextIndexA: "
         "end}\n",
         "Earlier.yaml"}},
       {},
       "0 errors, 0 warnings"},
  };
  // None of the stories names a clip or a picture, so one empty catalogue serves them all.
  engine::AssetCatalogue catalogue;
  for (const StoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ContentCheckReport report = CheckContent(ParseContent(c.files, catalogue), catalogue);
    std::vector<std::string> texts;
    for (const ContentFinding& finding : report.findings) texts.push_back(finding.ToString());
    // Compared in the order the check gives them, without sorting first.
    EXPECT_EQ(texts, c.findings);
    // The summary uses the plural for any number, as in "1 errors", and adds the notes only when
    // there are some.
    EXPECT_EQ(report.Summary(), c.summary);
  }
}

}  // namespace
}  // namespace game
