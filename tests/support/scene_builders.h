#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/data/scene_loader.h"

namespace game::test {

// The scenes a run loads by name (Engine::LoadSceneAsync, a flow's switch): one made by a
// function, one written as scene text in the test, or else the scene file of that name among
// the run's assets, as the game finds it.
class SceneBuilders : public engine::SceneSource {
 public:
  SceneBuilders(engine::SceneLoader& loader, engine::SceneSource& files)
      : loader_(loader), files_(files) {}

  // Scenes made by a function, by name; a test sets them before the load that asks for one.
  std::map<std::string, std::function<void(engine::Scene&)>, std::less<>> builders;
  // Scene text by name, read as a scene file of that name would be.
  std::map<std::string, std::string, std::less<>> texts;

  std::unique_ptr<engine::Scene> BuildScene(std::string_view name, std::string& error) override;

  // Reads `text` as the scene `name`; null, with every error in `error`, when it does not load.
  std::unique_ptr<engine::Scene> FromText(std::string_view text, std::string_view name,
                                          std::string& error);

 private:
  engine::SceneLoader& loader_;
  engine::SceneSource& files_;
};

}  // namespace game::test
