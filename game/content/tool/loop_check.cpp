/*
 * Turns the loops that the engine's finders return into errors at a file and line. CheckDataLoops
 * looks for event loops in the scenes, then in the ready templates, and last for templates that
 * copy each other in a ring. The two searches for event loops share one set of places already
 * told.
 */
#include "game/content/tool/loop_check.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/data/blueprint_loops.h"
#include "engine/data/template_file.h"
#include "engine/data/template_library.h"

namespace game {
namespace {

ContentFinding FindingAt(const engine::DataLoop& loop, std::string message) {
  return MakeFinding(FindingSeverity::Error, AtStartUp::Warn, loop.file, loop.line,
                     std::move(message));
}

}  // namespace

std::vector<ContentFinding> CheckDataLoops(engine::SceneLoader& scenes) {
  std::vector<ContentFinding> findings;
  // A template's own loop is found in the template and again in every scene that places a copy
  // of it: once is enough.
  std::set<std::pair<std::string, int>> told;
  const auto events = [&](const std::vector<engine::DataLoop>& loops) {
    for (const engine::DataLoop& loop : loops) {
      // The key is the place, not the ring's text. This works because a loop met through a scene's
      // copy carries the same file and line as in its template.
      if (!told.emplace(loop.file, loop.line).second) continue;
      findings.push_back(FindingAt(
          loop, "control events call each other round: " + loop.ring +
                    "; the first would never end, so the game refuses the repeat and logs an "
                    "error; take one of the calls out"));
    }
  };
  for (const auto& [name, blueprint] : scenes.ReadScenes())
    events(engine::FindEventLoops(blueprint, engine::PathRoot::SceneTop));
  engine::TemplateLibrary& templates = scenes.Templates();
  for (const std::string& key : templates.ReadyKeys()) {
    // Errors from Find are dropped: a template that it cannot give is passed over here without a
    // finding.
    engine::DataErrors ignored;
    if (const engine::TemplateFile* file = templates.Find(key, ignored))
      events(engine::FindEventLoops(file->Blueprint(), engine::PathRoot::TemplateRoot));
  }
  // These do not go through the set of told places, so a ring is reported even when an event loop
  // was told at the same line.
  for (const engine::DataLoop& ring : engine::FindTemplateRings(templates)) {
    findings.push_back(
        FindingAt(ring, "templates copy themselves round: " + ring.ring +
                            "; each copy would make another without end, so the game stops at " +
                            std::to_string(engine::Engine::kMaxCopyDepth) +
                            " copies deep and logs an error; name another template"));
  }
  return findings;
}

}  // namespace game
