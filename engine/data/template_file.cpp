/*
 * Builds copies of a template's node tree, with or without a scene.
 */
#include "engine/data/template_file.h"

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/data/blueprint_builder.h"

namespace engine {

std::unique_ptr<SceneNode> TemplateFile::Build() const {
  return BuildIn(nullptr);
}

std::unique_ptr<SceneNode> TemplateFile::BuildIn(const Scene* scene) const {
  // A template still being read also stops here, since valid_ turns true only after parsing;
  // front() below needs the root.
  if (!valid_ || blueprint_.roots.size() != 1) {
    Log::Error("Template '" + EscapeForLog(key_) + "' has errors and builds nothing.");
    return nullptr;
  }
  std::vector<std::unique_ptr<SceneNode>> tops = BuildNodeTree(blueprint_, scene);
  return std::move(tops.front());
}

}  // namespace engine
