/*
 * Checks how ParseScript turns the text of a play script into commands, a seed and a starting
 * scene, and how it words its errors. Scripts that must read well go through ParsedCleanly, and
 * the tests then look at the line, verb, path and text of the resulting commands. Faulty scripts
 * go to ParseScript directly, and their one error is compared whole, file name and line included.
 * Key names are checked both through ParseKeyName and as the argument of a key command.
 */
#include "app/harness/script.h"

#include <gtest/gtest.h>

#include <string>

namespace unread {
namespace {

// `text` read as play.script, which must read without errors.
ScriptParseResult ParsedCleanly(const std::string& text) {
  ScriptParseResult parsed = ParseScript(text, "play.script");
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value; the caller gets the parse even after a failure.
  EXPECT_TRUE(parsed.errors.empty()) << ::testing::PrintToString(parsed.errors);
  return parsed;
}

TEST(ScriptTest, CommandsKeepTheirLineAndTheRestOfTheLineAsText) {
  const ScriptParseResult parsed = ParsedCleanly(
      "# a playthrough\n\nframes 2\nexpect-log info Entered the Title State.\n"
      "type Phone/Name  Alex Doe \ntap Phone/Apps/Messages\r\nexpect-text Phone/Title \n");
  // Fatal, since the lines below index into the vector.
  ASSERT_EQ(parsed.commands.size(), 5u);
  EXPECT_EQ(parsed.commands[0].line, 3);
  EXPECT_EQ(parsed.commands[1].path, "info");
  EXPECT_EQ(parsed.commands[1].text, "Entered the Title State.");
  // The two spaces before the name and the one after it are dropped; the space inside stays.
  EXPECT_EQ(parsed.commands[2].text, "Alex Doe");
  // The line ends in \r\n, and the \r must not become part of the path.
  EXPECT_EQ(parsed.commands[3].path, "Phone/Apps/Messages");
  EXPECT_EQ(parsed.commands[4].text, "");  // an empty label is a text to expect too
}

TEST(ScriptTest, ASeedAndAStartingSceneComeFirstAndAreNotCommands) {
  const ScriptParseResult parsed = ParsedCleanly(
      "# whole in itself\nseed 7\nscene PlayScene\nframes 1\nrestart\n"
      "expect-file messageData.json {\"completedMessages\":[]}\nexpect-count Phone/List 2\n");
  // Seven lines leave four commands: the comment gives none, and seed and scene fill fields of
  // their own, so commands[0] is frames.
  EXPECT_EQ(parsed.seed, 7u);
  EXPECT_EQ(parsed.scene, "PlayScene");
  ASSERT_EQ(parsed.commands.size(), 4u);
  EXPECT_EQ(parsed.commands[1].verb, "restart");
  EXPECT_EQ(parsed.commands[2].path, "messageData.json");
  EXPECT_EQ(parsed.commands[2].text, "{\"completedMessages\":[]}");
  // The count is checked to be a number but kept as text.
  EXPECT_EQ(parsed.commands[3].text, "2");
}

TEST(ScriptTest, MistakesAreReportedWithFileAndLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"jump Phone", "play.script:1: unknown command 'jump'"},
      {"tap", "play.script:1: tap needs an argument"},
      {"wait soon", "play.script:1: wait needs a number, got 'soon'"},
      {"frames 3 4", "play.script:1: frames takes one argument, got more: '4'"},
      {"expect-log loud Hello",
       "play.script:1: expect-log needs a level (info, warning or error), "
       "got 'loud'"},
      {"expect-log info", "play.script:1: expect-log needs a text"},
      {"restart now", "play.script:1: restart takes no argument, got 'now'"},
      {"expect-count Phone/List many",
       "play.script:1: expect-count needs a whole number of children, got 'many'"},
      {"expect-file ../preferences.json {}",
       "play.script:1: expect-file needs the name of a file in the data directory, got "
       "'../preferences.json'"},
      {"seed soon", "play.script:1: seed needs a whole number, got 'soon'"},
      {"frames 1\nseed 3",
       "play.script:2: seed must come before the first command: it applies from the start"},
      {"scene PlayScene\nscene TitleScene", "play.script:2: scene is set twice"},
      {"key space",
       "play.script:1: key needs a key name (escape, back, enter, backspace, left, "
       "right, home or end), got 'space'"},
      {"release", "play.script:1: release needs an argument"},
      {"tap-label Phone/Chat/Answers", "play.script:1: tap-label needs a text"},
      {"expect-no-log loud",
       "play.script:1: expect-no-log needs a level (info, warning or error), got 'loud'"},
      {"expect-pref ChatSpeed", "play.script:1: expect-pref needs a text"},
      {"expect-clean-layout", "play.script:1: expect-clean-layout needs an argument"},
      {"expect-clean-layout 720x",
       "play.script:1: expect-clean-layout needs a window size such as 720x1280, got '720x'"},
      {"dump-texts texts.json 0x960",
       "play.script:1: dump-texts needs a window size such as 720x1280, got '0x960'"},
  };
  for (const Case& c : cases) {
    const ScriptParseResult parsed = ParseScript(c.line, "play.script");
    // Exactly one error: a mistake must not set off further messages about the same script.
    ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
    EXPECT_EQ(parsed.errors[0], c.error);
  }
}

TEST(ScriptTest, KeyNamesAreTheKeysAPlayerPresses) {
  EXPECT_EQ(ParseKeyName("escape"), engine::KeyCode::Escape);
  EXPECT_EQ(ParseKeyName("back"), engine::KeyCode::Back);
  EXPECT_EQ(ParseKeyName("end"), engine::KeyCode::End);
  EXPECT_EQ(ParseKeyName("Escape"), std::nullopt);  // names are written in lower case
  // The release names another path than the press, and the parser accepts it: it doesn't pair the
  // two.
  const ScriptParseResult parsed =
      ParsedCleanly("press Phone/Slider\nrelease Phone/Other\nkey back\n");
  ASSERT_EQ(parsed.commands.size(), 3u);
  EXPECT_EQ(parsed.commands[2].verb, "key");
  EXPECT_EQ(parsed.commands[2].path, "back");
}

}  // namespace
}  // namespace unread
