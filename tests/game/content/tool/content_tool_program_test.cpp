// Runs the unread-content program itself, for what only the program decides: its exit codes,
// where it looks for the assets and what it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../content_fixtures.h"
#include "temp_folder.h"
#include "tool_run.h"

namespace game {
namespace {

#ifdef UNREAD_CONTENT_EXE

using content_testing::RunTool;
using content_testing::ToolRun;

TEST(ContentToolProgramTest, CheckExitsNonZeroOnErrorsOnly) {
  content_testing::TempFolder work;
  const std::string invalid = (content_testing::FixturesDir() / "invalid").string();
  const ToolRun broken = RunTool({"check", "--assets", invalid}, work.Path());
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.out.find("conversations/CycleA.yaml:3: error: "), std::string::npos)
      << broken.out;
  // The fixture has no scenes: the two the game loads by name are missing, and no inbox lists
  // its conversations.
  EXPECT_TRUE(broken.out.ends_with("20 errors, 7 warnings\n")) << broken.out;

  const ToolRun story = RunTool({"--assets", UNREAD_SOURCE_DIR "/assets", "check"}, work.Path());
  EXPECT_EQ(story.exitCode, 0) << story.out;
  EXPECT_EQ(story.out, "0 errors, 0 warnings\n");

  // A folder with no content is not a clean bill of health.
  EXPECT_EQ(RunTool({"check", "--assets", work.Path().string()}, work.Path()).exitCode, 1);
  EXPECT_EQ(RunTool({"check", "extra"}, work.Path()).exitCode, 2);
}

// Scenes and templates are read with the game's own components: a mistake in a field of a real
// component is found, and a scene the game loads by name must exist.
TEST(ContentToolProgramTest, CheckReadsScenesAndTemplatesAsTheGameDoes) {
  content_testing::TempFolder work;
  const std::filesystem::path assets = UNREAD_FIXTURES_DIR "/check";
  const ToolRun run = RunTool({"check", "--assets", assets.string()}, work.Path());
  EXPECT_EQ(run.exitCode, 1);
  for (const std::string& line : {
           std::string("check/scenes/PlayScene.yaml:4: error: type: unknown component type 'Imag'"),
           std::string("check/scenes/PlayScene.yaml:6: error: Image.colour: unknown field (Image "
                       "has color, "),
           std::string("check/scenes/PlayScene.yaml:8: error: Button.onClick[0]: no node at path "
                       "'Navigation'"),
           std::string("check/scenes/PlayScene.yaml:10: error: template: template 'Entry' has "
                       "errors"),
           std::string("check/scenes/PlayScene.yaml:11: error: template: no template 'Nowhere' "
                       "in the assets"),
           std::string("check/templates/Entry.yaml:4: error: Text.txt: unknown field (Text has "),
           (assets / "content/conversations/Hello.yaml").string() +
               ":9: error: message 'loop' jumps to itself",
       }) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nnot in\n" << run.out;
  }
  EXPECT_TRUE(run.out.ends_with("7 errors, 0 warnings\n")) << run.out;
}

// One reading of the command line serves every command: a missing value or an option given
// to a command it is not for is refused the same way, whichever command it is.
TEST(ContentToolProgramTest, AnOptionWithoutItsValueOrForAnotherCommandIsRefusedForEveryCommand) {
  content_testing::TempFolder work;
  struct Case {
    std::vector<std::string> args;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {{"check", "--assets"}, "unread-content: --assets needs a value\n"},
      {{"graph", "--svg"}, "unread-content: --svg needs a value\n"},
      {{"coverage", "--fail-under"}, "unread-content: --fail-under needs a value\n"},
      {{"new", "--format", "json"}, "unread-content: --format is for check\n"},
      {{"graph", "--fail-under", "50"}, "unread-content: --fail-under is for coverage\n"},
      {{"check", "--out", "x"}, "unread-content: --out is for graph\n"},
      {{"coverage", "--out", "x", "a.json"}, "unread-content: --out is for graph\n"},
      {{"new", "--wat"}, "unread-content: unknown option --wat\n"},
      {{"check", "--format", "json", "--wat"}, "unread-content: unknown option --wat\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    const ToolRun run = RunTool(c.args, work.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with(c.refusal)) << run.err;
  }
}

TEST(ContentToolProgramTest, NewWritesIntoTheAssetsOfTheWorkingFolder) {
  content_testing::TempFolder work;
  std::filesystem::create_directories(work.Path() / "assets");

  const ToolRun made = RunTool({"new", "Character Profile", "Jonah"}, work.Path());
  EXPECT_EQ(made.exitCode, 0);
  EXPECT_EQ(made.out, "assets/content/characters/Jonah.yaml\n");
  EXPECT_TRUE(std::filesystem::exists(work.Path() / "assets/content/characters/Jonah.yaml"));

  EXPECT_EQ(RunTool({"new", "character", "Jonah"}, work.Path()).exitCode, 1);
  EXPECT_EQ(RunTool({"new", "character", "../../Jonah"}, work.Path()).exitCode, 1);
  EXPECT_EQ(RunTool({"new", "Image Set"}, work.Path()).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(work.Path() / "assets/content/imagesets/New Image Set.yaml"));
  EXPECT_EQ(RunTool({"new", "scene", "X"}, work.Path()).exitCode, 2);
}

TEST(ContentToolProgramTest, GraphWritesTheDotFile) {
  content_testing::TempFolder work;
  const ToolRun run = RunTool({"--assets", UNREAD_SOURCE_DIR "/assets", "graph", "--out",
                               (work.Path() / "story.dot").string()},
                              work.Path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string dot = content_testing::ReadFile(work.Path() / "story.dot");
  EXPECT_TRUE(dot.starts_with("digraph conversations {")) << dot;
  EXPECT_NE(dot.find("\"Welcome/end\" -> \"FirstShift\""), std::string::npos);
  // The SVG exists exactly when Graphviz is installed, and then dot accepted the text.
  if (run.out.find("story.svg") != std::string::npos) {
    EXPECT_TRUE(std::filesystem::exists(work.Path() / "story.svg"));
  }
}

#endif  // UNREAD_CONTENT_EXE

}  // namespace
}  // namespace game
