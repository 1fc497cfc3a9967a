#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

  TemplateLibrary& Templates() { return *templates_; }

  // The scene file of that catalogue name; "Scene 'X' does not exist." for an unknown one.
  SceneLoadResult Load(std::string_view name);
  // A scene file's text, read every time; `file` names it in errors.
  SceneLoadResult LoadFromText(std::string_view text, const std::string& file,
                               std::string sceneName);

  // Reads again, as if for the first time, every scene file loaded so far and every template
  // those files or the game asked for: for a designer's edit while the game runs. All or
  // nothing: when any file has errors, the loader keeps what it had and `errors` says why, each
  // with its file and line. Otherwise later loads build the new files, and every template
  // already handed out builds from its new file too (templates keep their addresses). Content
  // records named by the files are found through the resolver as it is now.
  bool ReloadFiles(DataErrors& errors);

  // Reads every scene and template file of the catalogue as loads would, so that what a later
  // load would refuse is found now; the files that read well are kept for those loads. Each
  // error once, although a broken template's errors come with every file that names it.
  DataErrors ReadAllFiles();

  // The scene files read well so far, by catalogue name, as read: for checks of how their
  // nodes and fields hang together (the loops their control events make).
  const std::map<std::string, NodeTreeBlueprint, std::less<>>& ReadScenes() const {
    return scenes_;
  }

 private:
  bool Parse(std::string_view text, const std::string& file, NodeTreeBlueprint& blueprint,
             DataErrors& errors);
  bool ParseWith(TemplateLibrary& templates, std::string_view text, const std::string& file,
                 NodeTreeBlueprint& blueprint, DataErrors& errors);
  // The scene file's blueprint, read once; null, with errors, when it does not read.
  const NodeTreeBlueprint* Read(std::string_view name, DataErrors& errors);
  static SceneLoadResult Build(const NodeTreeBlueprint& blueprint, std::string sceneName);

  const ComponentRegistry& registry_;
  const AssetCatalogue& catalogue_;
  ContentResolver content_;
  std::unique_ptr<TemplateLibrary> templates_;
  // Libraries replaced by a reload: components made from them still hold their templates.
  std::vector<std::unique_ptr<TemplateLibrary>> retired_;
  std::map<std::string, NodeTreeBlueprint, std::less<>> scenes_;  // by catalogue name
};

}  // namespace engine
