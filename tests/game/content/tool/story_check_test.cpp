// The check reads scenes and templates as the game reads them, whatever components the registry
// it is given holds (here the engine's sample components), and reports what loading them would
// refuse, the scenes the game loads by name, and file names that cannot be shown as they are.
#include "game/content/tool/story_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "game/content/tool/file_name_check.h"
#include "tests/engine/data/sample_components.h"

namespace game {
namespace {

const std::filesystem::path kSceneFixtures = UNREAD_FIXTURES_DIR "/scenes";

// The scene fixtures' assets (their scenes and templates), with the engine's sample components.
struct SampleStory {
  engine::ComponentRegistry registry;
  engine::AssetCatalogue catalogue;
  engine::SceneLoader loader{registry, catalogue};
  ContentLoadResult content = ParseContent({}, catalogue);

  SampleStory() {
    engine::Log::SetConsoleEnabled(false);
    catalogue = engine::AssetCatalogue::Scan(kSceneFixtures / "assets");
    engine::Log::SetConsoleEnabled(true);
    engine::samples::RegisterSampleComponents(registry);
    engine::samples::AddSampleAssets(catalogue);
    loader.SetContentResolver(engine::samples::SampleContentResolver());
  }

  ContentCheckReport Check(std::span<const std::string_view> loadedByName = {}) {
    return CheckStory(content, {catalogue, loader, loadedByName});
  }
};

bool Reports(const ContentCheckReport& report, const engine::DataError& error) {
  return std::any_of(report.findings.begin(), report.findings.end(), [&](const auto& finding) {
    return finding.file == error.file && finding.line == error.line &&
           finding.field == error.field && finding.message == error.message &&
           finding.RefusesStart();
  });
}

std::string AllOf(const ContentCheckReport& report) {
  std::string text;
  for (const ContentFinding& finding : report.findings) text += finding.ToString() + "\n";
  return text;
}

// Every kind of broken scene file that the loader refuses: the check reports each error of the
// load, with its file, line and field, as one that stops the game from starting.
TEST(StoryCheckTest, ReportsWhatLoadingEachBrokenSceneRefuses) {
  std::vector<std::filesystem::path> broken;
  for (const auto& entry : std::filesystem::directory_iterator(kSceneFixtures / "broken"))
    broken.push_back(entry.path());
  std::sort(broken.begin(), broken.end());
  ASSERT_GE(broken.size(), 20u);
  for (const std::filesystem::path& file : broken) {
    SCOPED_TRACE(file.filename().string());
    SampleStory story;
    story.catalogue.Add(engine::AssetKind::Scene, "Broken", file);
    engine::SceneLoader reference(story.registry, story.catalogue);
    reference.SetContentResolver(engine::samples::SampleContentResolver());
    const engine::SceneLoadResult load = reference.Load("Broken");
    ASSERT_FALSE(load.errors.empty());

    const ContentCheckReport report = story.Check();
    for (const engine::DataError& error : load.errors)
      EXPECT_TRUE(Reports(report, error)) << error.ToString() << "\nnot in\n" << AllOf(report);
  }
}

TEST(StoryCheckTest, AValidSceneAddsNothingButItsBrokenTemplates) {
  SampleStory story;
  const ContentCheckReport report = story.Check();
  // The fixtures' two broken templates, read although no scene places them, and the one that
  // names itself in a field: it loads, but each copy could make another without end.
  EXPECT_EQ(AllOf(report),
            "assets/templates/BrokenEntry.yaml:4: error: Label.txt: unknown field (Label has "
            "text)\n"
            "assets/templates/SelfField.yaml:4: error: templates copy themselves round: "
            "SelfField -> its Everything copies -> SelfField; each copy would make another "
            "without end, so the game stops at 8 copies deep and logs an error; name another "
            "template\n"
            "assets/templates/SelfInstance.yaml:3: error: template: template 'SelfInstance' "
            "contains an instance of itself\n");
  // What read well is kept for the game's loads.
  EXPECT_NE(story.loader.Load("PlayFixture").scene, nullptr);
}

TEST(StoryCheckTest, ASceneTheGameLoadsByNameMustExist) {
  SampleStory story;
  constexpr std::string_view kNames[] = {"PlayFixture", "TitleScene"};
  const ContentCheckReport report = story.Check(kNames);
  const auto missing = std::find_if(
      report.findings.begin(), report.findings.end(),
      [](const ContentFinding& f) { return f.message.find("TitleScene") != std::string::npos; });
  ASSERT_NE(missing, report.findings.end()) << AllOf(report);
  EXPECT_EQ(missing->message,
            "no scene file TitleScene.yaml, and the game loads the scene 'TitleScene' by name");
  EXPECT_EQ(missing->severity, FindingSeverity::Error);
  EXPECT_FALSE(missing->RefusesStart());  // the load of an unknown scene is logged and ignored
  EXPECT_EQ(report.Errors(), 4);  // with the fixtures' templates' own three
}

struct NameCase {
  const char* name;
  const char* shown;  // empty: the name is fine
};

TEST(StoryCheckTest, FileNamesThatCannotBeShownAsTheyAreAreReported) {
  const NameCase cases[] = {
      {"Two\nLines", "Two\\nLines"},
      {"Tab\there", "Tab\\there"},
      {"Bad\xff"
       "Byte",
       "Bad\\xffByte"},
      {"Cut\xc3", "Cut\\xc3"},
      {"Csi\xc2\x9b"
       "2J",
       "Csi\\u009b2J"},
      {"Del\x7f", "Del\\x7f"},
      {"Back\\slash\x01", "Back\\slash\\x01"},
      {"Flip\xe2\x80\xae"
       "txt",
       "Flip\\u202etxt"},  // a direction override would show the rest backwards
      {"Caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x93\xb1", ""},  // é, a dash and a phone: printable
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.shown);
    engine::AssetCatalogue catalogue;
    catalogue.Add(engine::AssetKind::Content, std::string("conversations/") + c.name,
                  std::string("content/conversations/") + c.name + ".yaml");
    const std::vector<ContentFinding> findings = CheckFileNames(catalogue);
    if (*c.shown == '\0') {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].ToString().starts_with(std::string("content/conversations/") + c.shown +
                                                   ".yaml: error: the file's name "))
        << findings[0].ToString();
    EXPECT_EQ(findings[0].severity, FindingSeverity::Error);
    EXPECT_FALSE(findings[0].RefusesStart());
    EXPECT_NE(findings[0].message.find("rename the file"), std::string::npos);
  }
}

}  // namespace
}  // namespace game
