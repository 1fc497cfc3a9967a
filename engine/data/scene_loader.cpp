/*
 * Turns scene files into scenes in two steps: text is parsed into a blueprint, and Build makes a
 * fresh scene from that. Load and ReadAllFiles go through Read, which keeps each good blueprint in
 * scenes_ by name, while LoadFromText parses every time and keeps nothing. Parsing meets in
 * ParseWith, which takes the template library as a parameter so that ReloadFiles can fill a new
 * one while the current one stays in use.
 */
#include "engine/data/scene_loader.h"

#include <set>
#include <tuple>

#include "engine/data/blueprint_builder.h"
#include "engine/data/file_parser.h"
#include "engine/io/asset_catalogue.h"

namespace engine {

// The library gets the address of content_, not a copy, so a resolver installed later reaches it
// too.
SceneLoader::SceneLoader(const ComponentRegistry& registry, const AssetCatalogue& catalogue)
    : registry_(registry),
      catalogue_(catalogue),
      templates_(std::make_unique<TemplateLibrary>(registry, catalogue, &content_)) {}

SceneLoadResult SceneLoader::Load(std::string_view name) {
  SceneLoadResult result;
  const NodeTreeBlueprint* blueprint = Read(name, result.errors);
  if (!blueprint) return result;
  return Build(*blueprint, std::string(name));
}

const NodeTreeBlueprint* SceneLoader::Read(std::string_view name, DataErrors& errors) {
  // Map nodes do not move, so the pointer stays good while other scenes are added, but not past a
  // successful ReloadFiles, which replaces the map.
  if (const auto cached = scenes_.find(name); cached != scenes_.end()) return &cached->second;
  const AssetFile* asset = catalogue_.FindScene(name);
  if (!asset) {
    errors.push_back({"", 0, "", "Scene '" + std::string(name) + "' does not exist."});
    return nullptr;
  }
  const std::string label = DataFileLabel(catalogue_, *asset);
  std::string text;
  NodeTreeBlueprint blueprint;
  if (!ReadDataFile(*asset, label, text, errors) || !Parse(text, label, blueprint, errors))
    return nullptr;
  return &scenes_.emplace(std::string(name), std::move(blueprint)).first->second;
}

DataErrors SceneLoader::ReadAllFiles() {
  DataErrors all;
  for (const AssetFile* scene : catalogue_.All(AssetKind::Scene)) Read(scene->key, all);
  for (const AssetFile* file : catalogue_.All(AssetKind::Template)) templates_->Find(file->key, all);
  DataErrors once;
  std::set<std::tuple<std::string, int, std::string, std::string>> seen;
  // The first of equal errors stays, in the order found. The set copies the four fields, so moving
  // the error afterwards is harmless.
  for (DataError& error : all) {
    if (seen.emplace(error.file, error.line, error.field, error.message).second)
      once.push_back(std::move(error));
  }
  return once;
}

SceneLoadResult SceneLoader::LoadFromText(std::string_view text, const std::string& file,
                                          std::string sceneName) {
  NodeTreeBlueprint blueprint;
  DataErrors errors;
  if (!Parse(text, file, blueprint, errors)) return {nullptr, std::move(errors)};
  return Build(blueprint, std::move(sceneName));
}

bool SceneLoader::Parse(std::string_view text, const std::string& file, NodeTreeBlueprint& blueprint,
                        DataErrors& errors) {
  return ParseWith(*templates_, text, file, blueprint, errors);
}

bool SceneLoader::ParseWith(TemplateLibrary& templates, std::string_view text,
                            const std::string& file, NodeTreeBlueprint& blueprint,
                            DataErrors& errors) {
  ParseEnvironment environment;
  environment.registry = &registry_;
  environment.catalogue = &catalogue_;
  environment.templates = &templates;
  environment.content = &content_;
  return ParseSceneFile(text, file, environment, blueprint, errors);
}

bool SceneLoader::ReloadFiles(DataErrors& errors) {
  auto fresh = std::make_unique<TemplateLibrary>(registry_, catalogue_, &content_);
  std::map<std::string, NodeTreeBlueprint, std::less<>> scenes;
  // The caller's list may already hold errors, so failure is judged by growth: 2 before and 2
  // after still counts as success.
  const std::size_t before = errors.size();
  for (const auto& [name, unused] : scenes_) {
    const AssetFile* asset = catalogue_.FindScene(name);
    if (!asset) continue;  // the catalogue never forgets a scene; kept for safety
    const std::string label = DataFileLabel(catalogue_, *asset);
    std::string text;
    NodeTreeBlueprint blueprint;
    if (ReadDataFile(*asset, label, text, errors) &&
        ParseWith(*fresh, text, label, blueprint, errors))
      scenes.emplace(name, std::move(blueprint));
  }
  // Templates that code asked for by key, and that no scene file names, are read again too.
  for (const std::string& key : templates_->ReadyKeys()) {
    // A key added from text that the catalogue lacks comes back Missing, which is no error here;
    // ForwardTo then leaves that template as it was.
    const TemplateLibrary::Lookup found = fresh->Resolve(key);
    if (found.status == TemplateLibrary::Status::Broken)
      errors.insert(errors.end(), found.errors->begin(), found.errors->end());
  }
  if (errors.size() != before) return false;
  // Forwarding comes before the moves, which leave templates_ and fresh null in turn. Retired
  // libraries are pointed straight at the newest: after a second reload, templates of the first
  // library build from the third.
  templates_->ForwardTo(*fresh);
  for (const auto& old : retired_) old->ForwardTo(*fresh);
  retired_.push_back(std::move(templates_));
  templates_ = std::move(fresh);
  scenes_ = std::move(scenes);
  return true;
}

SceneLoadResult SceneLoader::Build(const NodeTreeBlueprint& blueprint, std::string sceneName) {
  // The scene comes first because the tree builder is given its name, and sceneName has been moved
  // from by then.
  auto scene = std::make_unique<Scene>(std::move(sceneName));
  for (std::unique_ptr<SceneNode>& top : BuildSceneTree(blueprint, scene->Name()))
    scene->AddNode(std::move(top));
  return {std::move(scene), {}};
}

}  // namespace engine
