/*
 * Makes a scene by name from the first place that knows it: the build functions, then the scene
 * texts, then the file source. A name present in both maps therefore gets the function's scene.
 */
#include "tests/support/scene_builders.h"

namespace game::test {

std::unique_ptr<engine::Scene> SceneBuilders::BuildScene(std::string_view name,
                                                         std::string& error) {
  if (const auto built = builders.find(name); built != builders.end()) {
    auto scene = std::make_unique<engine::Scene>(std::string(name));
    built->second(*scene);
    return scene;
  }
  if (const auto text = texts.find(name); text != texts.end())
    return FromText(text->second, name, error);
  return files_.BuildScene(name, error);
}

std::unique_ptr<engine::Scene> SceneBuilders::FromText(std::string_view text, std::string_view name,
                                                       std::string& error) {
  engine::SceneLoadResult loaded =
      loader_.LoadFromText(text, std::string(name) + ".yaml", std::string(name));
  // Problems are appended to what `error` already holds, one to a line: two problems give
  // "first\nsecond".
  for (const auto& problem : loaded.errors)
    error += (error.empty() ? "" : "\n") + problem.ToString();
  return std::move(loaded.scene);
}

}  // namespace game::test
