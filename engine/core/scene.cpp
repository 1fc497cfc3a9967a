/*
 * Creates a scene's root node and points it back at the scene.
 */
#include "engine/core/scene.h"

namespace engine {

Scene::Scene(std::string name)
    : name_(std::move(name)), root_(std::make_unique<SceneNode>("<" + name_ + ">")) {
  root_->sceneOfRoot_ = this;
}

Scene::~Scene() = default;

}  // namespace engine
