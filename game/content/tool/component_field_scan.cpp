#include "game/content/tool/component_field_scan.h"

#include "engine/io/text_file.h"

namespace game {
namespace {

using FieldPairs = std::span<const std::pair<std::string_view, std::string_view>>;

// Components can sit at any depth of a scene or template: every map is looked at.
void Walk(const engine::AssetFile& file, const engine::YamlNode& node, FieldPairs fields,
          const std::function<void(const WrittenField&)>& visit) {
  if (node.IsSequence()) {
    for (const engine::YamlNode& item : node.items) Walk(file, item, fields, visit);
    return;
  }
  if (!node.IsMap()) return;
  if (const engine::YamlNode* type = node.Find("type"); type != nullptr && type->IsScalar()) {
    for (const auto& [component, field] : fields) {
      if (type->scalar != component) continue;
      if (const engine::YamlNode* value = node.Find(field)) visit({file, component, field, *value});
    }
  }
  for (const engine::YamlNode::Entry& entry : node.entries) Walk(file, entry.value, fields, visit);
}

// Reading the YAML is nearly all the cost, and most files hold none of the types asked for;
// a file that names none of them anywhere in its text cannot write their fields.
bool NamesAnyType(std::string_view text, FieldPairs fields) {
  for (const auto& [component, field] : fields) {
    if (text.find(component) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

void ForEachWrittenField(const engine::AssetCatalogue& catalogue, FieldPairs fields,
                         const std::function<void(const WrittenField&)>& visit) {
  for (engine::AssetKind kind : {engine::AssetKind::Scene, engine::AssetKind::Template}) {
    for (const engine::AssetFile* file : catalogue.All(kind)) {
      const engine::ReadResult text = engine::ReadTextFile(file->file);
      if (!text.ok || !NamesAnyType(text.text, fields)) continue;
      const engine::YamlParseResult parsed = engine::ParseYamlTree(text.text);
      if (parsed.ok) Walk(*file, parsed.root, fields, visit);
    }
  }
}

}  // namespace game
