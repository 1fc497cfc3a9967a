/*
 * Checks the record of played conversations, first as a value and as JSON text, then as a file
 * kept by the save system. Text that was written must read back as an equal record, and malformed
 * text must give an error and an empty record. The file tests use the fixture's own directory and
 * look at both its contents and the log. They follow the file through a first run, a save, damage
 * and a reset.
 */
#include "game/save/conversation_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/text_file.h"
#include "game/save/save_system.h"
#include "tests/game/save/save_files.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

// A sample with varied steps: quotes and a line break that JSON has to escape, a picture without
// text, and a voice line both with and without text.
ConversationHistory TwoConversations() {
  return {{{"Welcome",
            {{HistoryStepKind::TimeMarker, "Friday 11:40", ""},
             {HistoryStepKind::Text, "Hey! \"Welcome\"\nto the team.", ""},
             {HistoryStepKind::Picture, "", "GalleryImages/Office"},
             {HistoryStepKind::Answer, "Looks great!", ""}}},
           {"FirstShift",
            {{HistoryStepKind::Voice, "Okay, the rules.", "voice/MiaRules"},
             {HistoryStepKind::Voice, "", "voice/Silent"}}}}};
}

TEST(ConversationHistoryTest, TheTextReadsBackAsTheRecordItWasWrittenFrom) {
  // Besides the full sample, the two edge cases: no conversations at all, and a conversation
  // without steps.
  const ConversationHistory cases[] = {{}, TwoConversations(), {{{"Empty", {}}}}};
  for (const ConversationHistory& history : cases) {
    const std::string text = ToJsonText(history);
    SCOPED_TRACE(text);
    const SaveRecordParse<ConversationHistory> parsed = ParseConversationHistory(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.record, history);
  }
  // Fixes the exact text: an empty history still writes its list, while a step leaves out an empty
  // member, so the silent voice line has no "text".
  EXPECT_EQ(ToJsonText(ConversationHistory{}), R"({"conversations":[]})");
  EXPECT_EQ(
      ToJsonText({{{"FirstShift", {{HistoryStepKind::Voice, "", "voice/Silent"}}}}}),
      R"({"conversations":[{"name":"FirstShift","steps":[{"kind":"voice","asset":"voice/Silent"}]}]})");
}

TEST(ConversationHistoryTest, AConversationFinishedAgainReplacesItsOlderRunAsTheNewest) {
  ConversationHistory history = TwoConversations();
  // The older Welcome at index 0 is removed and the new run goes to the end, so FirstShift moves
  // up to index 0.
  history.Record({"Welcome", {{HistoryStepKind::Answer, "Not yet.", ""}}});
  ASSERT_EQ(history.conversations.size(), 2u);
  EXPECT_EQ(history.conversations[0].name, "FirstShift");
  // The new run replaces the old steps and is not added to them: four steps become one.
  EXPECT_EQ(history.conversations[1].steps,
            (std::vector<HistoryStep>{{HistoryStepKind::Answer, "Not yet.", ""}}));
  // Find returns a pointer into the vector itself, so it must not be kept across a change to the
  // list.
  EXPECT_EQ(history.Find("Welcome"), &history.conversations[1]);
  EXPECT_EQ(history.Find("Nobody"), nullptr);

  // A file that names one twice (edited by hand) keeps the later run, once.
  const SaveRecordParse<ConversationHistory> parsed = ParseConversationHistory(
      R"({"conversations":[{"name":"A","steps":[]},{"name":"B"},{"name":"A","steps":[{"kind":"text","text":"late"}]}]})");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  // A, B, A becomes B, A: the first A gives way to the later one, found at index 1. B has no steps
  // member and is still accepted.
  ASSERT_EQ(parsed.record.conversations.size(), 2u);
  EXPECT_EQ(parsed.record.conversations[1].steps[0].text, "late");
}

// Leniency ends at wrong types and unknown kinds: an unknown member such as "mood" is ignored and
// empty text reads as an empty history, but the kind "song" or a number for a name refuses the
// whole text.
TEST(ConversationHistoryTest, TextsOutOfShapeAreRefusedAndAbsentOrUnknownMembersAreNot) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"", true},
      {"{}", true},
      {R"({"conversations":null,"later":1})", true},
      {R"({"conversations":[{"name":"A","steps":[{"kind":"text","mood":"x"}]}]})", true},
      {"not JSON", false},
      {R"(["Welcome"])", false},
      {R"({"conversations":{}})", false},
      {R"({"conversations":["Welcome"]})", false},
      {R"({"conversations":[{"name":7}]})", false},
      {R"({"conversations":[{"name":"A","steps":{}}]})", false},
      {R"({"conversations":[{"name":"A","steps":["text"]}]})", false},
      {R"({"conversations":[{"name":"A","steps":[{"kind":"song"}]}]})", false},
      {R"({"conversations":[{"name":"A","steps":[{"kind":"text","text":3}]}]})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SaveRecordParse<ConversationHistory> parsed = ParseConversationHistory(c.text);
    EXPECT_EQ(parsed.ok, c.ok);
    // An error message is present exactly when the parse failed.
    EXPECT_EQ(parsed.error.empty(), c.ok);
    if (!c.ok) {
      // A refused text leaves nothing half read behind, even where the fault lies deep inside a
      // conversation.
      EXPECT_EQ(parsed.record, ConversationHistory{});
    }
  }
}

using ConversationHistoryFileTest = SaveSystemTest;

TEST_F(ConversationHistoryFileTest, ItIsSavedWholeInItsOwnFileAndLoadedBack) {
  EXPECT_EQ(SaveSystem::conversationHistoryPath(), (Dir() / "conversationHistory.json").string());
  LogCapture capture;
  // A missing file is an ordinary empty history, not an error; the check at the end that nothing
  // was logged covers this load too.
  EXPECT_EQ(SaveSystem::LoadConversationHistory(), ConversationHistory{});  // a first run
  SaveSystem::SaveConversationHistory(TwoConversations());
  EXPECT_EQ(SaveSystem::LoadConversationHistory(), TwoConversations());
  // The directory holds the history file alone, so saving leaves no temporary file behind.
  EXPECT_EQ(Listing(Dir().Path()), std::vector<std::string>{"conversationHistory.json"});
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ConversationHistoryFileTest, AFileThatCannotBeReadIsLoggedAndKeptAsideBeforeTheNextSave) {
  const fs::path path = Dir() / "conversationHistory.json";
  // The first text is not JSON at all; the second is valid JSON with a number for a name. Both
  // must be handled in the same way.
  for (const char* damaged : {"this is not JSON", R"({"conversations":[{"name":1}]})"}) {
    SCOPED_TRACE(damaged);
    WriteRaw(path, damaged);
    // Created anew for each text, so that the count of one entry applies to that load alone.
    LogCapture capture;
    EXPECT_EQ(SaveSystem::LoadConversationHistory(), ConversationHistory{});
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Entries()[0].text.starts_with("Failed to load conversation history: "));
    // Loading has already set the damaged text aside, before any save could overwrite it. On the
    // second pass the copy holds the second text, so a newer copy replaces an older one.
    EXPECT_EQ(ReadRaw(Dir() / "conversationHistory.json.damaged"), damaged);
    SaveSystem::SaveConversationHistory(TwoConversations());
    EXPECT_EQ(ReadRaw(path), ToJsonText(TwoConversations()));
    // Saving a good history leaves the copy that was set aside as it was.
    EXPECT_EQ(ReadRaw(Dir() / "conversationHistory.json.damaged"), damaged);
  }
}

// The reset deletes the history after the three progress files, with its own line after theirs;
// with no history there is no line, so such a reset logs exactly what it did before.
TEST_F(ConversationHistoryFileTest, TheResetDeletesItAfterTheOtherThreeAndSaysSoLast) {
  // Each row gives the files present before the reset and the lines it must log, in order.
  ExpectResets({
      {{"messageData.json", "conversationHistory.json"},
       {"Save data deleted successfully.", "No gallery data to delete.",
        "No background data to delete.", "Conversation history deleted successfully."}},
      {{"conversationHistory.json"},
       {"No save data to delete.", "No gallery data to delete.", "No background data to delete.",
        "Conversation history deleted successfully."}},
      {{},
       {"No save data to delete.", "No gallery data to delete.", "No background data to delete."}},
  });
  // An interrupted reset is finished with the history too.
  WriteRaw(Dir() / "conversationHistory.json", "{}");
  // The marker file stands for a reset that began and did not finish. Finishing it must report
  // true and remove both the history and the marker, leaving the directory empty.
  WriteRaw(Dir() / SaveSystem::kResetMarkerName, "reset\n");
  EXPECT_TRUE(SaveSystem::FinishInterruptedReset());
  EXPECT_TRUE(Listing(Dir().Path()).empty());
}

}  // namespace
}  // namespace game::testing
