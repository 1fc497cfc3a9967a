// The designers' commands of the unread-content program: coverage reports, the story map as a
// picture and check's findings as JSON, run as a designer runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/json.h"
#include "tests/game/content/tool/authoring_fixture.h"
#include "tests/game/content/tool/temp_folder.h"
#include "tests/game/content/tool/tool_run.h"

namespace game {
namespace {

#ifdef UNREAD_CONTENT_EXE

using content_testing::AuthoringDir;
using content_testing::AuthoringFile;
using content_testing::RunTool;
using content_testing::ToolRun;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Full path of a playthrough's record in the authoring fixture, in the form the command line takes
// it: Record("who") ends in coverage/who.json.
std::string Record(const char* name) {
  return (AuthoringDir() / "coverage" / (std::string(name) + ".json")).string();
}

// The tests that draw a picture ask this first and skip themselves where dot is not on the PATH,
// so a machine without Graphviz does not fail them.
bool DotIsInstalled() { return !content_testing::ProgramOnPath("dot").empty(); }

class AuthoringCommandsTest : public ::testing::Test {
 protected:
  // Puts --assets and the authoring folder in front of the arguments, so a test writes its command
  // line from the command's name on. A test that needs another assets folder has to call RunTool
  // itself.
  ToolRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--assets", AuthoringDir().string()});
    return RunTool(args, work_.Path());
  }
  // GoogleTest builds a new fixture object for each test, so files written here are not seen by
  // the next one.
  content_testing::TempFolder work_;
};

TEST_F(AuthoringCommandsTest, CoverageMergesTheRunsAndReportsWhatNoneReached) {
  const ToolRun one = Run({"coverage", Record("lovely")});
  EXPECT_EQ(one.exitCode, 0) << one.err;
  // The "lovely" run takes Hello's first answer, so answer B is the one left over. It is reported
  // at its own file and line, where a designer can go to it.
  EXPECT_THAT(one.out, HasSubstr(AuthoringFile("content/conversations/Hello.yaml") +
                                 ":17: answer B of message 2 was never taken: \"Who are you "
                                 "again?\"\n"));
  // Later stays unread in this run, which is why half of the conversations and half of the
  // messages are missing from the totals.
  EXPECT_THAT(one.out, HasSubstr("Total: 1 of 2 conversations completed (50.0%), 4 of 8 messages "
                                 "(50.0%), 1 of 2 answers (50.0%), 2 of "
                                 "2 media (100.0%), 1 of 2 transcripts shown (50.0%)\n"));

  // Falling short of the wanted percentage exits with 1, as a result of the report; the code 2 is
  // kept for command lines that are wrong.
  const ToolRun below = Run({"coverage", "--fail-under", "100", Record("lovely")});
  EXPECT_EQ(below.exitCode, 1);
  EXPECT_EQ(below.err, "unread-content: the playthroughs reach less than 100% of the story\n");

  // Neither run covers the story alone. Merged, "lovely" brings answer A and "who" brings answer B
  // and Later, which makes 8 of 8 messages. Exactly 100% satisfies --fail-under 100, and the
  // option may also stand after the files.
  const ToolRun both = Run({"coverage", Record("lovely"), Record("who"), "--fail-under", "100"});
  EXPECT_EQ(both.exitCode, 0) << both.err;
  EXPECT_THAT(
      both.out,
      HasSubstr("Total: 2 of 2 conversations completed (100.0%), 8 of 8 messages (100.0%)"));
}

TEST_F(AuthoringCommandsTest, ARecordThatCannotBeReadFailsTheReportRatherThanBeingSkipped) {
  const std::filesystem::path save = work_.Path() / "messageData.json";
  // This is valid JSON of another kind, so the refusal has to come from the absent
  // "unreadCoverage" member and not from the parser.
  std::ofstream(save) << R"({"completedMessages":[]})";
  const ToolRun wrong = Run({"coverage", Record("lovely"), save.string()});
  EXPECT_EQ(wrong.exitCode, 1);
  // The good record comes first on the command line, yet nothing is printed for it: a total that
  // silently lacked one of the runs would read as a true one.
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, "unread-content: " + save.string() +
                           " is not a coverage record: it has no \"unreadCoverage\" member\n");
  EXPECT_EQ(Run({"coverage", (work_.Path() / "none.json").string()}).exitCode, 1);
}

TEST_F(AuthoringCommandsTest, MistakenCommandLinesAreUsageErrors) {
  // Each row breaks one rule of the command line: a value that is no percentage or lies above 100,
  // an option that belongs to another command or does not go with the others, a missing file or
  // value, a conversation or format that does not exist, or an unknown option.
  const std::vector<std::vector<std::string>> mistakes = {
      {"coverage"},
      {"coverage", "--fail-under", "lots", Record("lovely")},
      {"coverage", "--fail-under", "120", Record("lovely")},
      {"coverage", "--svg", "map.svg", Record("lovely")},
      {"graph", "--svg", "map.svg", "--out", "story"},
      {"graph", "--coverage", Record("lovely")},
      {"graph", "--svg"},
      {"graph", "--conversation", "Hello"},
      {"graph", "--svg", "map.svg", "--conversation", "Hello", "--full"},
      {"graph", "--svg", "map.svg", "--conversation", "Helo"},
      {"check", "--format", "xml"},
      {"check", "--format", "json", "--fail-under", "3"},
      {"coverage", "--what", Record("lovely")},
  };
  for (const auto& args : mistakes) {
    const ToolRun run = Run(args);
    // Exit code 2 tells a script that the command was written wrongly, whereas 1 means that it ran
    // and found something or could not read its input.
    EXPECT_EQ(run.exitCode, 2) << args.front() << " " << args.back();
    EXPECT_THAT(run.err, StartsWith("unread-content: ")) << args.back();
  }
}

TEST_F(AuthoringCommandsTest, CheckAsJsonHasTheFindingsOfTheText) {
  // These arguments carry their own --assets for the invalid fixture, so they go straight to
  // RunTool; Run would put the authoring folder in front of them.
  const std::vector<std::string> invalid = {
      "--assets", (content_testing::FixturesDir() / "invalid").string(), "check"};
  std::vector<std::string> asJson = invalid;
  asJson.insert(asJson.end(), {"--format", "json"});
  std::vector<std::string> asText = invalid;
  asText.insert(asText.end(), {"--format", "text"});
  const ToolRun json = RunTool(asJson, work_.Path());
  const ToolRun text = RunTool(asText, work_.Path());
  const ToolRun plain = RunTool(invalid, work_.Path());
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_EQ(text.out, plain.out) << "the text is what check always printed";

  const engine::JsonParseResult parsed = engine::ParseJson(json.out);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  // The text report is put together again from the JSON members alone, as file:line:column:
  // severity: field: message. If the JSON lacked a finding, changed one or gave them in another
  // order, the comparison with the plain output would fail.
  std::string rebuilt;
  for (const engine::Json& finding : parsed.value["findings"]) {
    // A line of 0 means that the finding has no place in the file. The column is written only
    // after a line, and an empty field is left out together with its colon.
    const int line = finding["line"].get<int>();
    const int column = finding["column"].get<int>();
    const std::string field = finding["field"].get<std::string>();
    rebuilt += finding["file"].get<std::string>() + (line > 0 ? ":" + std::to_string(line) : "") +
               (line > 0 && column > 0 ? ":" + std::to_string(column) : "") + ": " +
               finding["severity"].get<std::string>() + ": " + (field.empty() ? "" : field + ": ") +
               finding["message"].get<std::string>() + "\n";
  }
  // The summary line mentions notes only when there are some, so the rebuilt one must leave them
  // out at zero as well.
  const int notes = parsed.value["notes"].get<int>();
  rebuilt += std::to_string(parsed.value["errors"].get<int>()) + " errors, " +
             std::to_string(parsed.value["warnings"].get<int>()) + " warnings" +
             (notes > 0 ? ", " + std::to_string(notes) + " notes" : "") + "\n";
  EXPECT_EQ(rebuilt, plain.out);

  // A story without errors still prints a JSON document, so a program reading the output need not
  // treat success as a special case.
  const ToolRun clean = Run({"check", "--format", "json"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_THAT(clean.out, HasSubstr("\"errors\": 0"));
}

TEST_F(AuthoringCommandsTest, TheStoryMapPictureHoldsEveryConversation) {
  if (!DotIsInstalled()) GTEST_SKIP() << "Graphviz's dot is not installed";
  const std::filesystem::path svg = work_.Path() / "map.svg";
  const ToolRun run = Run({"graph", "--svg", svg.string(), "--coverage", Record("lovely")});
  // The checks below read the file, so there is no point in going on if the drawing failed.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, svg.string() + "\n");
  const std::string picture = content_testing::ReadFile(svg);
  EXPECT_THAT(picture, StartsWith("<?xml"));
  // Including the closing bracket before the name and the end tag after it makes the name match as
  // the whole text of an SVG element, not as part of a longer label.
  for (const char* conversation : {"Hello", "Later"})
    EXPECT_THAT(picture, HasSubstr(std::string(">") + conversation + "</text>")) << conversation;
  // The map is drawn with the "lovely" record, which leaves Later unread, so the coverage shows on
  // its label.
  EXPECT_THAT(picture, HasSubstr("Later · Ada · never opened"));
  EXPECT_THAT(picture, HasSubstr(">Start</text>"));
  // Nothing of the drawing is left beside it.
  std::size_t files = 0;
  // The test's own folder held nothing before the run, so the picture must be the one entry in it
  // afterwards.
  for (const auto& entry : std::filesystem::directory_iterator(work_.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

TEST_F(AuthoringCommandsTest, AStoryWithErrorsIsStillMappedWithItsErrorsOnIt) {
  if (!DotIsInstalled()) GTEST_SKIP() << "Graphviz's dot is not installed";
  const std::filesystem::path assets = work_.Path() / "assets";
  // The story is copied before it is broken, because the other tests read the shared fixture.
  std::filesystem::copy(AuthoringDir(), assets, std::filesystem::copy_options::recursive);
  // Opening the stream replaces Later.yaml in the copy. Its requirement is now 'Helo', which names
  // no conversation, as the real one is Hello.
  std::ofstream(assets / "content/conversations/Later.yaml")
      << "characterSO: Ada\nmessageRequirements: [Helo]\ndialogueSO: Evening\n";
  const std::filesystem::path svg = work_.Path() / "map.svg";
  const ToolRun run =
      RunTool({"--assets", assets.string(), "graph", "--svg", svg.string()}, work_.Path());
  // Unlike check, graph succeeds on a story with errors and writes the message into the picture.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(content_testing::ReadFile(svg), HasSubstr("no conversation named"));
}

TEST_F(AuthoringCommandsTest, HelpNamesTheNewCommandsBesideTheOthers) {
  const ToolRun help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out, HasSubstr("  new [TYPE [NAME]]"));
  EXPECT_THAT(help.out, HasSubstr("  coverage [--fail-under PERCENT] FILE..."));
  EXPECT_THAT(help.out, HasSubstr("  graph --svg FILE [--coverage RECORD]..."));
  // The commands are to be listed before the options. If "check --format" were absent, find would
  // return npos and the comparison would fail too.
  EXPECT_LT(help.out.find("check --format"), help.out.find("--assets DIR:"));
}

#endif  // UNREAD_CONTENT_EXE

}  // namespace
}  // namespace game
