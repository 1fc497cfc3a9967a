/*
 * Checks a loaded story together with its scenes and draws it as an SVG map. The check's findings,
 * the load errors, the moderation queues and any coverage are gathered into one input, turned into
 * Graphviz text, and drawn by dot into a scratch file that is renamed over the target as the last
 * step.
 */
#include "app/unread_content/story_map_command.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/harness/game_host.h"
#include "app/unread_content/graphviz.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/text_file.h"
#include "game/content/record_resolver.h"
#include "game/content/tool/content_check.h"
#include "game/content/tool/moderation_queues.h"
#include "game/content/tool/story_check.h"
#include "game/content/tool/story_map.h"
#include "game/content/tool/story_overview.h"
#include "game/flow/scene_names.h"

namespace unread_content {

namespace {

namespace fs = std::filesystem;

// Removes a file it made on every way out.
struct Scratch {
  fs::path file;
  ~Scratch() {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
};

}  // namespace

// Needs a story whose catalogue is set, as it is dereferenced here without a test. The registry
// and the loader live for this call, and the report is returned by value.
game::ContentCheckReport CheckWholeStory(const Story& story) {
  engine::ComponentRegistry registry;
  unread::GameHost::RegisterComponents(registry);
  engine::SceneLoader scenes(registry, *story.catalogue);
  scenes.SetContentResolver(game::ResolverFor(story.load));
  return game::CheckStory(
      story.load, {*story.catalogue, scenes, game::kScenesLoadedByName, game::MediaFiles::Decoded});
}

int WriteStoryMap(const Story& story, const game::StoryCoverage* coverage,
                  const std::string& svgFile, MapDrawing drawing,
                  const std::string& conversation) {
  game::StoryMapInput input;
  input.library = &story.load.library;
  input.loadErrors = story.load.errors;
  input.findings = CheckWholeStory(story).findings;
  input.queues = game::FindModerationQueues(*story.catalogue);
  input.coverage = coverage;
  if (drawing == MapDrawing::OneConversation) input.only = conversation;
  // Size matters only for ByStorySize; asking for the full map or for one conversation skips the
  // overview.
  const bool overview = drawing == MapDrawing::ByStorySize &&
                        story.load.library.Conversations().size() > game::kOverviewAbove;
  const std::string map = overview ? game::StoryOverview(input) : game::StoryMap(input);

  const fs::path target(svgFile);
  // The process id keeps two runs drawing the same target from sharing scratch files.
  const std::string unique = ".tmp." + std::to_string(::getpid());
  // Both guards exist before anything is written, so each early return below removes what was
  // made.
  const Scratch dot{fs::path(svgFile + unique + ".dot")};
  const Scratch svg{fs::path(svgFile + unique + ".svg")};
  if (const engine::IoResult written = engine::WriteTextFileAtomic(dot.file, map); !written.ok) {
    std::cerr << "unread-content: cannot write beside " << svgFile << ": " << written.error << "\n";
    return 1;
  }
  const DotResult drawn = RenderSvg(dot.file, svg.file);
  if (drawn.outcome == DotOutcome::NotInstalled) {
    std::cerr << "unread-content: the story map is drawn by Graphviz's dot, which is not on PATH "
                 "(Debian: apt install graphviz)\n";
    return 1;
  }
  if (drawn.outcome == DotOutcome::Failed) {
    std::cerr << "unread-content: dot failed: " << drawn.error << "\n";
    return 1;
  }
  std::error_code error;
  // Both names are in the same folder, so the rename needs no copy between file systems.
  // Afterwards the scratch name is gone and its guard finds nothing to remove.
  fs::rename(svg.file, target, error);
  if (error) {
    std::cerr << "unread-content: cannot write " << svgFile << ": " << error.message() << "\n";
    return 1;
  }
  std::cout << svgFile << "\n";
  return 0;
}

}  // namespace unread_content
