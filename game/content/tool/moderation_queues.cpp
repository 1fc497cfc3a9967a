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

std::vector<std::string> ScalarsAt(const engine::YamlNode& map, std::string_view key) {
  std::vector<std::string> scalars;
  const engine::YamlNode* value = map.Find(key);
  if (value == nullptr || !value->IsSequence()) return scalars;
  for (const engine::YamlNode& item : value->items)
    scalars.push_back(item.IsScalar() ? item.scalar : std::string());
  return scalars;
}

// One queue for each conversation and set; the same one set up twice is drawn once.
void Add(ModerationQueue queue, std::vector<ModerationQueue>& out) {
  for (const ModerationQueue& known : out)
    if (known.conversation == queue.conversation && known.imageSet == queue.imageSet) return;
  out.push_back(std::move(queue));
}

// Components are maps with `type: Content` (one game) or `type: ModerationQueues` (one game a
// night, its briefings and sets in parallel lists) anywhere in the tree; nesting is bounded by
// the reader, so the walk is too.
void Collect(const engine::YamlNode& node, const std::string& file,
             std::vector<ModerationQueue>& out) {
  if (node.IsMap()) {
    const std::string type = ScalarAt(node, "type");
    if (type == "Content")
      Add({file, node.line, ScalarAt(node, "currentMessageSO"), ScalarAt(node, "imageSet")}, out);
    if (type == "ModerationQueues") {
      const std::vector<std::string> briefings = ScalarsAt(node, "briefings");
      const std::vector<std::string> sets = ScalarsAt(node, "imageSets");
      for (std::size_t i = 0; i < briefings.size(); ++i)
        Add({file, node.line, briefings[i], i < sets.size() ? sets[i] : std::string()}, out);
    }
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
