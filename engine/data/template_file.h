#pragma once

#include <memory>
#include <string>

#include "engine/core/template.h"
#include "engine/data/node_blueprint.h"

namespace engine {

// A template file (assets/templates/<Key>.yaml), read once; every Build makes a fresh tree in
// which the template's references point at the copy's own nodes. Made by TemplateLibrary.
class TemplateFile final : public Template {
 public:
  TemplateFile(std::string key, std::string name, std::string file)
      : key_(std::move(key)), name_(std::move(name)), file_(std::move(file)) {}

  // The last part of the key: "InboxEntry" for "Chat/InboxEntry". Instances are named after it.
  const std::string& Name() const override { return name_; }
  const std::string& Key() const { return key_; }
  const std::string& File() const { return file_; }  // as errors name it

  // False for a template whose file had errors; building one gives nothing (and an error line).
  bool IsValid() const { return valid_; }
  // A copy for no scene: calls its events make into "the scene" are reported and left out.
  std::unique_ptr<SceneNode> Build() const override;
  // A copy for `scene`, whose nodes its events' calls into "the scene" name.
  std::unique_ptr<SceneNode> BuildIn(const Scene* scene) const override;

  // The node tree as read, root first.
  const NodeTreeBlueprint& Blueprint() const { return blueprint_; }

 private:
  friend class TemplateLibrary;

  std::string key_;
  std::string name_;
  std::string file_;
  NodeTreeBlueprint blueprint_;
  bool valid_ = false;
};

}  // namespace engine
