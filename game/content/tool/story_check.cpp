#include "game/content/tool/story_check.h"

#include <string>

#include "game/content/tool/file_name_check.h"

namespace game {

ContentCheckReport CheckStory(const ContentLoadResult& content, const StoryFiles& files) {
  ContentCheckReport report = CheckContent(content, files.catalogue);
  // A scene or template that does not load is refused when the game gets to it; refusing it at
  // start-up says so before the player is stranded on the way.
  for (engine::DataError& error : files.scenes.ReadAllFiles())
    report.findings.push_back(FindingOf(std::move(error)));
  for (std::string_view name : files.scenesLoadedByName) {
    if (files.catalogue.FindScene(name)) continue;
    ContentFinding finding;
    finding.file = (files.catalogue.Root() / "scenes").string();
    finding.message = "no scene file " + std::string(name) +
                      ".yaml, and the game loads the scene '" + std::string(name) + "' by name";
    // Loading a scene that does not exist is logged and changes nothing.
    finding.atStartUp = AtStartUp::Warn;
    report.findings.push_back(std::move(finding));
  }
  for (ContentFinding& finding : CheckFileNames(files.catalogue))
    report.findings.push_back(std::move(finding));
  report.Sort();
  return report;
}

}  // namespace game
