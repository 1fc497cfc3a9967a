// One frame (Engine::Step) over a scene of 10,000 nodes in which 1,000 components each run a
// routine that resumes every frame. Budget: under 1 ms per frame. The scene comes from a
// generated scene file, as the game's would.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/data/scene_loader.h"
#include "tests/engine/data/sample_components.h"

namespace {

using namespace engine;

// A routine that never ends and wakes every frame.
class Spinner : public Component {
 public:
  int turns = 0;

 protected:
  void OnStart() override { StartRoutine(Spin()); }

 private:
  Routine Spin() {
    for (;;) {
      ++turns;
      co_await NextFrame{};
    }
  }
};

// 100 panels of 1 + 9 rows + 90 cells; every tenth node spins, every third has a label.
std::string GenerateScene() {
  std::string text = "nodes:\n";
  int index = 0;
  // ", components: [...]" for the next node, or nothing.
  auto components = [&]() {
    std::string list;
    if (index % 10 == 0) list += "{type: Spinner}";
    if (index % 3 == 0) list += std::string(list.empty() ? "" : ", ") + "{type: Label, text: x}";
    ++index;
    return list.empty() ? std::string() : ", components: [" + list + "]";
  };
  for (int panel = 0; panel < 100; ++panel) {
    text += "  - {name: Panel" + std::to_string(panel) + components() + ", children: [\n";
    for (int row = 0; row < 9; ++row) {
      text += "      {name: Row" + std::to_string(row) + components() + ", children: [\n";
      for (int cell = 0; cell < 10; ++cell)
        text += "          {name: Cell" + std::to_string(cell) + components() + "},\n";
      text += "      ]},\n";
    }
    text += "  ]}\n";
  }
  return text;
}

void BM_EngineStep(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  ComponentRegistry registry;
  samples::RegisterSampleComponents(registry);
  registry.Register<Spinner>("Spinner");
  AssetCatalogue catalogue;
  SceneLoader loader(registry, catalogue);
  SceneLoadResult result = loader.LoadFromText(GenerateScene(), "bench.yaml", "Bench");
  if (!result.scene) {
    state.SkipWithError(JoinErrors(result.errors).c_str());
    return;
  }
  Engine engine;
  engine.AddScene(std::move(result.scene));
  engine.Step(1.0 / 60.0);  // first-active steps start the routines
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(engine.Routines().ActiveCount());
  state.counters["nodes"] = 10000;
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
