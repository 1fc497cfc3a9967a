/*
 * Collects the moderation games that scene and template files set up. Each file is read and parsed
 * into a YAML tree, which Collect searches from top to bottom, appending to one shared list. The
 * names are taken as written and are not looked up here.
 */
#include "game/content/tool/moderation_queues.h"

#include "engine/data/yaml_tree.h"
#include "engine/io/text_file.h"

namespace game {

namespace {

// A missing key and one that holds a list or map both give an empty string.
std::string ScalarAt(const engine::YamlNode& map, std::string_view key) {
  const engine::YamlNode* value = map.Find(key);
  return value && value->IsScalar() ? value->scalar : std::string();
}

// Components are maps with `type: Content` anywhere in the tree; nesting is bounded by the
// reader, so the walk is too.
void Collect(const engine::YamlNode& node, const std::string& file,
             std::vector<ModerationQueue>& out) {
  if (node.IsMap()) {
    if (ScalarAt(node, "type") == "Content")
      out.push_back(
          {file, node.line, ScalarAt(node, "currentMessageSO"), ScalarAt(node, "imageSet")});
    // The children of a match are searched too, so a component comes before those nested in it.
    for (const engine::YamlNode::Entry& entry : node.entries) Collect(entry.value, file, out);
  } else if (node.IsSequence()) {
    for (const engine::YamlNode& item : node.items) Collect(item, file, out);
  }
}

}  // namespace

std::vector<ModerationQueue> FindModerationQueues(const engine::AssetCatalogue& catalogue) {
  std::vector<ModerationQueue> queues;
  // Scenes come before templates in the result.
  for (const engine::AssetKind kind : {engine::AssetKind::Scene, engine::AssetKind::Template}) {
    for (const engine::AssetFile* asset : catalogue.All(kind)) {
      const engine::ReadResult read = engine::ReadTextFile(asset->file);
      if (!read.ok) continue;
      const engine::YamlParseResult parsed = engine::ParseYamlTree(read.text);
      if (parsed.ok) Collect(parsed.root, asset->file.string(), queues);
    }
  }
  return queues;
}

}  // namespace game
