#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data/data_error.h"
#include "engine/data/node_blueprint.h"
#include "engine/data/parse_context.h"

namespace engine {

class AssetCatalogue;
struct AssetFile;

// A scene or template file larger than this is not one of ours.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{1} << 20;
// Nodes in one file, template instances counted whole: a bound on what nested instances can
// multiply to.
inline constexpr std::size_t kMaxNodesPerFile = 100'000;

// Reads a scene file (`nodes:` a list of nodes) into `blueprint`. Every error found is appended;
// the blueprint is usable only when none was. `file` names the file in the errors.
bool ParseSceneFile(std::string_view text, const std::string& file,
                    const ParseEnvironment& environment, NodeTreeBlueprint& blueprint,
                    DataErrors& errors);

// Reads a template file (`root:` one node). A root without a name is named `templateName`.
bool ParseTemplateFile(std::string_view text, const std::string& file,
                       std::string_view templateName, const ParseEnvironment& environment,
                       NodeTreeBlueprint& blueprint, DataErrors& errors);
// The same for a template that starts `nesting.levelsAbove` levels down in the file that
// names it; says how deep it goes.
bool ParseTemplateFile(std::string_view text, const std::string& file,
                       std::string_view templateName, const ParseEnvironment& environment,
                       FileNesting& nesting, NodeTreeBlueprint& blueprint, DataErrors& errors);

// How errors name an asset file: "assets/scenes/PlayScene.yaml" (the catalogue's folder and
// the path inside it), or the path itself for a file outside the catalogue's folder.
std::string DataFileLabel(const AssetCatalogue& catalogue, const AssetFile& file);

// Reads a catalogue file whole, within kMaxDataFileBytes. An error is appended on failure.
bool ReadDataFile(const AssetFile& asset, const std::string& label, std::string& text,
                  DataErrors& errors);

}  // namespace engine
