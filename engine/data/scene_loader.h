#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/data/content_resolver.h"
#include "engine/data/data_error.h"
#include "engine/data/template_library.h"

namespace engine {

class AssetCatalogue;
class ComponentRegistry;

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;  // null when there was any error
  DataErrors errors;
};

// Builds scenes from scene files (assets/scenes/<Name>.yaml) against a component registry and
// an asset catalogue, with the templates those files name. Each file is read once (reading the
// YAML is nearly all the cost of a load); loading it again only builds a fresh copy. A file
// with errors is read again on the next attempt. The registry, the catalogue and the loader
// must outlive every scene built here (components keep pointers to templates, pictures and
// clips).
class SceneLoader {
 public:
  SceneLoader(const ComponentRegistry& registry, const AssetCatalogue& catalogue);
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Content records named by fields are found through it. Install it before anything is
  // loaded: scene and template files already read keep the records they found.
  void SetContentResolver(ContentResolver resolver) { content_ = std::move(resolver); }

  TemplateLibrary& Templates() { return templates_; }

  // The scene file of that catalogue name; "Scene 'X' does not exist." for an unknown one.
  SceneLoadResult Load(std::string_view name);
  // A scene file's text, read every time; `file` names it in errors.
  SceneLoadResult LoadFromText(std::string_view text, const std::string& file,
                               std::string sceneName);

  // Reads every scene and template file of the catalogue as loads would, so that what a later
  // load would refuse is found now; the files that read well are kept for those loads. Each
  // error once, although a broken template's errors come with every file that names it.
  DataErrors ReadAllFiles();

 private:
  bool Parse(std::string_view text, const std::string& file, NodeTreeBlueprint& blueprint,
             DataErrors& errors);
  // The scene file's blueprint, read once; null, with errors, when it does not read.
  const NodeTreeBlueprint* Read(std::string_view name, DataErrors& errors);
  static SceneLoadResult Build(const NodeTreeBlueprint& blueprint, std::string sceneName);

  const ComponentRegistry& registry_;
  const AssetCatalogue& catalogue_;
  ContentResolver content_;
  TemplateLibrary templates_;
  std::map<std::string, NodeTreeBlueprint, std::less<>> scenes_;  // by catalogue name
};

}  // namespace engine
