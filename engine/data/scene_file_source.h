#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/data/scene_loader.h"

namespace engine {

// The engine's scenes by name, from the scene files of the catalogue:
//   SceneFileSource source(loader);
//   engine.SetSceneSource(&source);
//   engine.LoadSceneAsync("PlayScene");
// A scene that does not exist or has errors is not built; `error` then says why, one line per
// error ("Scene 'X' does not exist." for an unknown name).
class SceneFileSource final : public SceneSource {
 public:
  explicit SceneFileSource(SceneLoader& loader) : loader_(loader) {}

  std::unique_ptr<Scene> BuildScene(std::string_view name, std::string& error) override;

 private:
  SceneLoader& loader_;
};

}  // namespace engine
