#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene_node.h"
#include "engine/core/template.h"

namespace game::test {

// A node tree made by a function, as a template file would make it.
class CodeTemplate : public engine::Template {
 public:
  CodeTemplate(std::string name, std::function<void(engine::SceneNode&)> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& Name() const override { return name_; }
  std::unique_ptr<engine::SceneNode> Build() const override {
    auto root = std::make_unique<engine::SceneNode>(name_);
    build_(*root);
    return root;
  }

 private:
  std::string name_;
  std::function<void(engine::SceneNode&)> build_;
};

}  // namespace game::test
