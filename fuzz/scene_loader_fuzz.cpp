// The scene loader over arbitrary text, with the sample components, the fixture templates and
// the sample content. Beyond not crashing: a load gives a scene or errors, never both or
// neither; every error says something; and a scene that loads can be run and its templates
// instantiated.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "tests/engine/data/sample_components.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Environment {
  engine::ComponentRegistry registry;
  engine::AssetCatalogue catalogue;
  std::unique_ptr<engine::SceneLoader> loader;

  Environment() {
    engine::Log::SetConsoleEnabled(false);
    catalogue = engine::AssetCatalogue::Scan(UNREAD_FIXTURES_DIR "/scenes/assets");
    engine::samples::RegisterSampleComponents(registry);
    engine::samples::AddSampleAssets(catalogue);
    loader = std::make_unique<engine::SceneLoader>(registry, catalogue);
    loader->SetContentResolver(engine::samples::SampleContentResolver());
  }
};

Environment& Shared() {
  static Environment environment;
  return environment;
}

void InstantiateTemplatesOf(engine::Engine& engine, engine::SceneNode& node) {
  using engine::samples::Everything;
  using engine::samples::Inbox;
  if (const Inbox* inbox = node.GetComponent<Inbox>(); inbox && inbox->messageTemplate)
    engine.Instantiate(*inbox->messageTemplate, inbox->inboxParent ? *inbox->inboxParent : node);
  if (const Everything* e = node.GetComponent<Everything>(); e && e->entryTemplate)
    engine.Instantiate(*e->entryTemplate, node);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Environment& environment = Shared();

  engine::SceneLoadResult result = environment.loader->LoadFromText(text, "fuzz.yaml", "Fuzz");
  Require((result.scene == nullptr) != result.errors.empty());
  for (const engine::DataError& error : result.errors) Require(!error.message.empty());
  if (!result.scene) return 0;

  engine::Engine engine;
  engine::Scene& scene = engine.AddScene(std::move(result.scene));
  std::vector<engine::SceneNode*> tops;
  for (const auto& top : scene.Root().Children()) tops.push_back(top.get());
  for (engine::SceneNode* top : tops) InstantiateTemplatesOf(engine, *top);
  engine.Step(1.0 / 60.0);
  return 0;
}
