// What the start-up check costs the game: loading the bundled story's records, and checking
// them with every scene and template file read by the game's own registry. The scenes read
// here are kept for the game's loads, so the second figure is mostly work the game would do
// later anyway. Budget: the check within a few milliseconds of the records' load.
#include <benchmark/benchmark.h>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "game/content/record_resolver.h"
#include "game/content/tool/story_check.h"
#include "game/flow/scene_names.h"

namespace {

const engine::AssetCatalogue& BundledAssets() {
  static const engine::AssetCatalogue catalogue = [] {
    engine::Log::SetConsoleEnabled(false);
    return engine::AssetCatalogue::Scan(UNREAD_SOURCE_DIR "/assets");
  }();
  return catalogue;
}

void BM_LoadBundledContent(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::LoadContent(BundledAssets()));
}
BENCHMARK(BM_LoadBundledContent)->Unit(benchmark::kMillisecond);

void BM_CheckBundledStory(benchmark::State& state) {
  const engine::AssetCatalogue& catalogue = BundledAssets();
  const game::ContentLoadResult content = game::LoadContent(catalogue);
  engine::ComponentRegistry registry;
  unread::GameHost::RegisterComponents(registry);
  std::size_t findings = 0;
  for (auto _ : state) {
    engine::SceneLoader scenes(registry, catalogue);
    scenes.SetContentResolver(game::ResolverFor(content));
    findings =
        game::CheckStory(content, {catalogue, scenes, game::kScenesLoadedByName}).findings.size();
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckBundledStory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
