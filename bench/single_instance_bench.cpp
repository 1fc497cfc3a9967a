// What a scene load costs the single instances: activating a 1,000-node scene (every node marked
// active before the first creation step), and the same scene bringing a newcomer that stands
// down, whose hand-over adopts its references and redirects what names it in every component of
// the loaded scenes. Run it to print the figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "engine/data/registry_field_rewriter.h"
#include "engine/data/scene_loader.h"
#include "tests/engine/data/sample_components.h"

namespace {

using namespace engine;

class KeptManager final : public SingleInstance<KeptManager> {
 public:
  Ref<samples::Label> label;
  void Ping() {}

 protected:
  void OnCreate() override { ClaimInstance(NewcomerRule::DestroyAndStop, Lifetime::AcrossLoads); }
};

// The manager, then rows of a button bound to it and a label, until there are `count` nodes.
std::string GenerateScene(int count) {
  std::string text =
      "nodes:\n"
      "  - name: Manager\n"
      "    components: [{type: KeptManager, label: {node: Rows/Row0/Label}}]\n"
      "  - name: Rows\n"
      "    children:\n";
  for (int row = 0; 2 + row * 3 < count; ++row) {
    text += "      - name: Row" + std::to_string(row) +
            "\n"
            "        children:\n"
            "          - name: Button\n"
            "            components:\n"
            "              - type: TestButton\n"
            "                onClick: [{node: Manager, component: KeptManager, method: Ping}]\n"
            "          - {name: Label, components: [{type: Label, text: Row}]}\n";
  }
  return text;
}

struct Setup {
  ComponentRegistry registry;
  AssetCatalogue catalogue;
  SceneLoader loader{registry, catalogue};
  RegistryFieldRewriter rewriter{registry};
  std::string text;

  explicit Setup(int nodes) {
    Log::SetConsoleEnabled(false);
    samples::RegisterSampleComponents(registry);
    registry.Register<KeptManager>("KeptManager")
        .Field("label", &KeptManager::label)
        .Method("Ping", &KeptManager::Ping);
    text = GenerateScene(nodes);
  }
  std::unique_ptr<Scene> Build() { return loader.LoadFromText(text, "bench.yaml", "Bench").scene; }
};

// Times adding one built scene to a fresh engine, which first holds `earlierScenes` copies.
void TimeActivation(benchmark::State& state, int earlierScenes) {
  Setup setup(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    engine->GetServices().Provide<FieldRewriter>(&setup.rewriter);
    for (int i = 0; i < earlierScenes; ++i) engine->AddScene(setup.Build());
    std::unique_ptr<Scene> scene = setup.Build();
    state.ResumeTiming();
    engine->AddScene(std::move(scene));
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}

// The first load: the manager registers, nothing is handed over.
void BM_ActivateScene(benchmark::State& state) {
  TimeActivation(state, 0);
}
// Each iteration builds its scenes untimed, so the count is fixed rather than found.
BENCHMARK(BM_ActivateScene)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

// A load with a newcomer: the same activation plus one hand-over over both scenes.
void BM_ActivateSceneWithHandOver(benchmark::State& state) {
  TimeActivation(state, 1);
}
BENCHMARK(BM_ActivateSceneWithHandOver)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
