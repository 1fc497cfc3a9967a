/*
 * Passes building on to the loader and, when no scene comes back, joins its errors into one
 * string.
 */
#include "engine/data/scene_file_source.h"

namespace engine {

std::unique_ptr<Scene> SceneFileSource::BuildScene(std::string_view name, std::string& error) {
  SceneLoadResult result = loader_.Load(name);
  if (!result.scene) error = JoinErrors(result.errors);
  return std::move(result.scene);
}

}  // namespace engine
