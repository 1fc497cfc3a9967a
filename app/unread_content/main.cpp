// unread-content: the authoring tool for the game's content records.
//
//   unread-content [--assets DIR] new [TYPE [NAME]]
//   unread-content [--assets DIR] check
//   unread-content [--assets DIR] graph [--out FILE]
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/harness/game_host.h"
#include "app/unread_content/authoring_commands.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/text_file.h"
#include "game/content/content_loader.h"
#include "game/content/record_resolver.h"
#include "game/content/tool/content_graph.h"
#include "game/content/tool/record_authoring.h"
#include "game/content/tool/story_check.h"
#include "game/flow/scene_names.h"
#include "graphviz.h"

namespace {

namespace fs = std::filesystem;

// The same status that RunAuthoringCommand gives for a refused command line, so callers see one
// meaning for 2 across both sets of commands.
constexpr int kUsageError = 2;

// The line starting with "--assets" also marks a place: for --help, RunAuthoringCommand inserts
// its own commands just before the first line that begins with "--". New command lines belong
// above it, and none of them may start with those two characters.
constexpr std::string_view kUsage =
    "usage: unread-content [--assets DIR] COMMAND\n"
    "  new [TYPE [NAME]]   write a new record with every field at its default;\n"
    "                      without TYPE, list the record types and their default names\n"
    "  check               load all content, scenes and templates and report what\n"
    "                      would break the game; exits 1 when there are errors\n"
    "  graph [--out FILE]  the conversations as Graphviz text, on standard output or in\n"
    "                      FILE.dot (and FILE.svg when dot is installed)\n"
    "--assets DIR: the assets folder (default: ./assets if it exists, else the installed one)\n";

using Options = unread_content::CommandLine;

// The number of words picks the action, the command itself being the first: one lists the types,
// two create a record under the type's default name, three create it under the given name.
int New(const Options& options) {
  if (options.words.size() == 1) {
    std::cout << "record types (TYPE, then the default NAME):\n";
    for (const game::RecordMenuEntry& entry : game::RecordMenu()) {
      std::cout << "  \"" << entry.menuEntry << "\"  \"" << entry.defaultName << "\"  -> content/"
                << game::ContentFolder(entry.type) << "/\n";
    }
    return 0;
  }
  // A name with spaces left unquoted arrives as several words, hence the hint in the message.
  if (options.words.size() > 3) {
    std::cerr << "unread-content: new takes TYPE and NAME; quote a name with spaces\n";
    return kUsageError;
  }
  const game::RecordMenuEntry* entry = game::FindRecordMenuEntry(options.words[1]);
  if (entry == nullptr) {
    std::cerr << "unread-content: unknown record type \"" << options.words[1]
              << "\"; `unread-content new` lists them\n";
    return kUsageError;
  }
  const std::string name =
      options.words.size() == 3 ? options.words[2] : std::string(entry->defaultName);
  // The path of the new file is the only thing written to standard output on success, so a script
  // can pick it up directly.
  const game::NewRecordResult result =
      game::CreateRecordFile(options.AssetsDir(), entry->type, name);
  if (!result.ok) {
    std::cerr << "unread-content: " << result.error << "\n";
    return 1;
  }
  std::cout << result.file.string() << "\n";
  return 0;
}

// Scans the assets, refusing a folder without content: checking nothing must not pass.
std::optional<engine::AssetCatalogue> ScanAssets(const fs::path& assets) {
  // The error code keeps is_directory from throwing; a path that cannot be examined counts as no
  // folder.
  std::error_code error;
  if (!fs::is_directory(assets, error)) {
    std::cerr << "unread-content: no assets folder at " << assets.string() << "\n";
    return std::nullopt;
  }
  engine::AssetCatalogue catalogue = engine::AssetCatalogue::Scan(assets);
  if (catalogue.All(engine::AssetKind::Content).empty()) {
    std::cerr << "unread-content: no content records under " << (assets / "content").string()
              << "\n";
    return std::nullopt;
  }
  return catalogue;
}

// Reached without --format, since RunAuthoringCommand takes check when that option is given.
// Prints one finding to a line, then the summary, and fails on errors alone.
int Check(const Options& options) {
  const auto catalogue = ScanAssets(options.AssetsDir());
  if (!catalogue) return 1;
  const game::ContentLoadResult load = game::LoadContent(*catalogue);
  // Scenes are read with the game's own registry, so every component the game has is checked
  // as the game reads it.
  engine::ComponentRegistry registry;
  unread::GameHost::RegisterComponents(registry);
  engine::SceneLoader scenes(registry, *catalogue);
  // The resolver is built from the records loaded above and has to be set before CheckStory reads
  // the scenes, so that references from scenes to content are resolved against this same load.
  scenes.SetContentResolver(game::ResolverFor(load));
  const game::ContentCheckReport report = game::CheckStory(
      load, {*catalogue, scenes, game::kScenesLoadedByName, game::MediaFiles::Decoded});
  for (const game::ContentFinding& finding : report.findings) {
    std::cout << finding.ToString() << "\n";
  }
  std::cout << report.Summary() << "\n";
  return report.Errors() > 0 ? 1 : 0;
}

// Writes the conversations as Graphviz text, to standard output or to a file that is then drawn. A
// story with load errors still gives a graph of what did load, but the status is 1.
int Graph(const Options& options) {
  const auto catalogue = ScanAssets(options.AssetsDir());
  if (!catalogue) return 1;
  const game::ContentLoadResult load = game::LoadContent(*catalogue);
  // Errors go to standard error, so the graph on standard output can be piped straight into
  // another program.
  for (const engine::DataError& error : load.errors) std::cerr << error.ToString() << "\n";
  const std::string graph = game::ConversationGraph(load.library);
  if (!options.out) {
    std::cout << graph;
    return load.Ok() ? 0 : 1;
  }
  std::string base = *options.out;
  // With or without the ending, the name leads to the same pair: "map" and "map.dot" both give
  // map.dot and map.svg.
  if (base.ends_with(".dot")) base.resize(base.size() - 4);
  const fs::path dotFile = base + ".dot";
  const fs::path svgFile = base + ".svg";
  // The text is written before drawing starts because dot reads it from this file, and it stays
  // there whatever becomes of the picture.
  const engine::IoResult written = engine::WriteTextFileAtomic(dotFile, graph);
  if (!written.ok) {
    std::cerr << "unread-content: cannot write " << dotFile.string() << ": " << written.error
              << "\n";
    return 1;
  }
  std::cout << dotFile.string() << "\n";
  const unread_content::DotResult svg = unread_content::RenderSvg(dotFile, svgFile);
  switch (svg.outcome) {
    case unread_content::DotOutcome::Written:
      std::cout << svgFile.string() << "\n";
      break;
    // Not counted as a failure: the text file asked for is already written, so the status still
    // depends on the load alone.
    case unread_content::DotOutcome::NotInstalled:
      std::cerr << "unread-content: dot is not on PATH, so no " << svgFile.string() << "\n";
      break;
    // Here dot did start to matter and went wrong, so the status is 1 even for a story without
    // errors.
    case unread_content::DotOutcome::Failed:
      std::cerr << "unread-content: dot failed: " << svg.error << "\n";
      return 1;
  }
  return load.Ok() ? 0 : 1;
}

}  // namespace

// The authoring commands get the first look, and an empty answer from them means the command line
// is for the commands above. Refusal is asked before any of these runs, because reading the
// command line only stores its mistakes.
int main(int argc, char** argv) {
  const unread_content::CommandLine options = unread_content::ReadCommandLine(argc, argv);
  if (const auto handled = unread_content::RunAuthoringCommand(options, kUsage)) return *handled;
  if (const std::string refusal = options.Refusal(); !refusal.empty()) {
    std::cerr << "unread-content: " << refusal << "\n" << kUsage;
    return kUsageError;
  }
  const std::string& command = options.Command();
  if (command == "new") return New(options);
  // Extra words after check or graph match neither line and fall through to the usage text, as
  // does an unknown command or none at all.
  if (command == "check" && options.words.size() == 1) return Check(options);
  if (command == "graph" && options.words.size() == 1) return Graph(options);
  std::cerr << kUsage;
  return kUsageError;
}
