#pragma once

// What the scene loader must do with any scene file and any templates it brings in, shared by
// the fuzz target and by the test that replays the kept corpus.
//
// Input: a scene file's text, then any number of templates, each after a line
//   %%% Key
// that gives its key; the scene, and the templates, may place and name each other by key
// (with the scene fixtures' own templates beside them). Beyond not crashing: a load gives a
// scene or errors, never both or neither; every error says something; a scene that loads can
// run a frame and have its templates instantiated; and reading each template for itself, as
// the content check does, is as safe as loading the scene.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/text_file.h"
#include "tests/engine/data/sample_components.h"

namespace engine::fuzzing {

inline constexpr std::string_view kTemplateMarker = "\n%%% ";

struct SceneInput {
  std::string_view scene;
  struct TemplateText {
    std::string key;
    std::string_view text;
  };
  std::vector<TemplateText> templates;
};

inline SceneInput SplitSceneInput(std::string_view input) {
  SceneInput split;
  std::size_t marker = input.find(kTemplateMarker);
  split.scene = input.substr(0, marker);
  while (marker != std::string_view::npos) {
    const std::size_t keyStart = marker + kTemplateMarker.size();
    const std::size_t keyEnd = input.find('\n', keyStart);
    if (keyEnd == std::string_view::npos) {
      split.templates.push_back({std::string(input.substr(keyStart)), {}});
      break;
    }
    // The marker starts with the newline that ends the text before it.
    const std::size_t next = input.find(kTemplateMarker, keyEnd);
    const std::size_t textStart = keyEnd + 1;
    const std::size_t textEnd = next == std::string_view::npos ? input.size() : next;
    split.templates.push_back(
        {std::string(input.substr(keyStart, keyEnd - keyStart)),
         textEnd > textStart ? input.substr(textStart, textEnd - textStart) : std::string_view()});
    marker = next;
  }
  return split;
}

// The sample components, the sample pictures and clips, and the scene fixtures' templates,
// made once; the templates' texts are kept, so that an input reads no file.
struct SceneFuzzAssets {
  ComponentRegistry registry;
  AssetCatalogue catalogue;
  std::vector<std::pair<std::string, std::string>> fixtureTemplates;  // key, text

  explicit SceneFuzzAssets(const std::string& fixturesDir) {
    Log::SetConsoleEnabled(false);
    const AssetCatalogue scanned = AssetCatalogue::Scan(fixturesDir + "/scenes/assets");
    for (const AssetFile* file : scanned.All(AssetKind::Template)) {
      catalogue.Add(AssetKind::Template, file->key, file->file);
      fixtureTemplates.emplace_back(file->key, ReadTextFile(file->file).text);
    }
    samples::RegisterSampleComponents(registry);
    samples::AddSampleAssets(catalogue);
  }
};

inline void InstantiateTemplatesOf(Engine& engine, SceneNode& node) {
  using samples::Everything;
  using samples::Inbox;
  if (const Inbox* inbox = node.GetComponent<Inbox>(); inbox && inbox->messageTemplate)
    engine.Instantiate(*inbox->messageTemplate, inbox->inboxParent ? *inbox->inboxParent : node);
  if (const Everything* e = node.GetComponent<Everything>(); e && e->entryTemplate)
    engine.Instantiate(*e->entryTemplate, node);
}

struct SceneCheck {
  std::string failure;  // empty when every property held
  bool loaded = false;
  DataErrors errors;
};

inline SceneCheck CheckSceneInput(const SceneFuzzAssets& assets, std::string_view input) {
  SceneCheck check;
  const SceneInput split = SplitSceneInput(input);
  // A loader per input: the templates are the input's own.
  SceneLoader loader(assets.registry, assets.catalogue);
  loader.SetContentResolver(samples::SampleContentResolver());
  for (const SceneInput::TemplateText& text : split.templates)
    loader.Templates().Provide(text.key, std::string(text.text), "fuzz/" + text.key);
  for (const auto& [key, text] : assets.fixtureTemplates)
    loader.Templates().Provide(key, text, "assets/templates/" + key + ".yaml");

  SceneLoadResult result = loader.LoadFromText(split.scene, "fuzz.yaml", "Fuzz");
  check.errors = result.errors;
  if ((result.scene == nullptr) == result.errors.empty()) {
    check.failure = "a load gave both a scene and errors, or neither";
    return check;
  }
  for (const DataError& error : result.errors) {
    if (error.message.empty()) {
      check.failure = "an error says nothing";
      return check;
    }
  }
  // Each template read for itself as well, as the content check reads them.
  for (const SceneInput::TemplateText& text : split.templates) {
    DataErrors errors;
    loader.Templates().Find(text.key, errors);
  }
  if (!result.scene) return check;

  check.loaded = true;
  Engine engine;
  Scene& scene = engine.AddScene(std::move(result.scene));
  std::vector<SceneNode*> tops;
  for (const auto& top : scene.Root().Children()) tops.push_back(top.get());
  for (SceneNode* top : tops) InstantiateTemplatesOf(engine, *top);
  engine.Step(1.0 / 60.0);
  return check;
}

}  // namespace engine::fuzzing
