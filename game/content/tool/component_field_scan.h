#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "engine/data/yaml_tree.h"
#include "engine/io/asset_catalogue.h"

namespace game {

// A component's field as written in a scene or template file: which file, the component's type
// and the field, and the value as the file gives it.
struct WrittenField {
  const engine::AssetFile& file;
  std::string_view type;
  std::string_view field;
  const engine::YamlNode& value;
};

// Calls `visit` for each of the (type, field) pairs asked for, wherever a component of that
// type writes that field in a scene or template file of the catalogue, in key order and file
// order. It reads the files' text only: checks that ask what the files name need no component
// registry, and files that do not parse are left to the scene loader's own report.
void ForEachWrittenField(const engine::AssetCatalogue& catalogue,
                         std::span<const std::pair<std::string_view, std::string_view>> fields,
                         const std::function<void(const WrittenField&)>& visit);

}  // namespace game
