#include "engine/data/scene_loader.h"

#include "engine/data/file_parser.h"
#include "engine/data/spec_builder.h"
#include "engine/io/asset_catalogue.h"

namespace engine {

SceneLoader::SceneLoader(const ComponentRegistry& registry, const AssetCatalogue& catalogue)
    : registry_(registry), catalogue_(catalogue), templates_(registry, catalogue, &content_) {}

SceneLoadResult SceneLoader::Load(std::string_view name) {
  SceneLoadResult result;
  const AssetFile* asset = catalogue_.FindScene(name);
  if (!asset) {
    result.errors.push_back({"", 0, "", "Scene '" + std::string(name) + "' does not exist."});
    return result;
  }
  const std::string label = DataFileLabel(catalogue_, *asset);
  std::string text;
  if (!ReadDataFile(*asset, label, text, result.errors)) return result;
  return LoadFromText(text, label, std::string(name));
}

SceneLoadResult SceneLoader::LoadFromText(std::string_view text, const std::string& file,
                                          std::string sceneName) {
  SceneLoadResult result;
  ParseEnvironment environment;
  environment.registry = &registry_;
  environment.catalogue = &catalogue_;
  environment.templates = &templates_;
  environment.content = &content_;
  NodeTreeSpec spec;
  if (!ParseSceneFile(text, file, environment, spec, result.errors)) return result;
  auto scene = std::make_unique<Scene>(std::move(sceneName));
  for (std::unique_ptr<SceneNode>& top : BuildNodeTree(spec)) scene->AddNode(std::move(top));
  result.scene = std::move(scene);
  return result;
}

}  // namespace engine
