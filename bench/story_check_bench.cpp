// What the start-up check costs the game: loading the bundled story's records, and checking
// them with every scene and template file read by the game's own registry. The scenes read
// here are kept for the game's loads, so the second figure is mostly work the game would do
// later anyway. Budget: the check within a few milliseconds of the records' load. Then what
// only the content tool does: decoding every picture and sound, and explaining a YAML slip.
#include <benchmark/benchmark.h>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/data/yaml_tree.h"
#include "game/content/record_resolver.h"
#include "game/content/tool/media_check.h"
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

// What `unread-content check` does beyond the start-up check: every picture and sound of the
// bundled assets decoded. The game never waits for this; the tool's run does.
void BM_DecodeBundledMedia(benchmark::State& state) {
  std::size_t findings = 0;
  for (auto _ : state) findings = game::CheckMediaFiles(BundledAssets()).size();
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_DecodeBundledMedia)->Unit(benchmark::kMillisecond);

// A content file of the bundled story's size with a slip near its end: what reading it and
// saying what the slip is costs, against reading it whole (BM_ReadWellFormedYaml).
std::string StoryText(bool withSlip) {
  std::string text = "characterSO: Mia\ndialogueSO:\n  messages:\n";
  for (int i = 0; i < 200; ++i) text += "    - messageText: \"Line " + std::to_string(i) + "\"\n";
  if (withSlip) text += "    - messageText: Note: a colon\n";
  return text;
}

void BM_ReadWellFormedYaml(benchmark::State& state) {
  const std::string text = StoryText(false);
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseYamlTree(text));
}
BENCHMARK(BM_ReadWellFormedYaml)->Unit(benchmark::kMicrosecond);

void BM_ExplainYamlSlip(benchmark::State& state) {
  const std::string text = StoryText(true);
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseYamlTree(text));
}
BENCHMARK(BM_ExplainYamlSlip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
