// Loading a generated scene file of 1,000 nodes shaped like the phone's screens: nested panels
// with rects, labels, buttons bound to a manager, and handlers with references into their
// rows. Budget: under 20 ms for the whole load (YAML to a built scene).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/data/yaml_tree.h"
#include "tests/engine/data/sample_components.h"

namespace {

using namespace engine;

// Managers, then screens of 11-node rows until there are `count` nodes.
std::string GenerateScene(int count) {
  // Managers comes first although its inboxParent names Phone, so the loader also has to resolve a
  // reference to a node further down the file.
  std::string text =
      "nodes:\n"
      "  - name: Managers\n"
      "    components:\n"
      "      - {type: Inbox, inboxParent: {node: Phone}, phoneCallQueued: false}\n"
      "      - {type: Counter}\n"
      "  - name: Phone\n"
      "    rect: {anchor: stretch, margin: [0, 40, 0, 0]}\n"
      "    children:\n";
  // Managers and Phone are already in the text. For a count of 1,000, nine screens of 1 + 9 * 11 =
  // 100 nodes bring this to 902; the tenth adds its own node, eight rows (991) and nine fillers.
  int nodes = 2;
  for (int screen = 0; nodes < count; ++screen) {
    const std::string screenName = "Screen" + std::to_string(screen);
    text += "      - name: " + screenName +
            "\n"
            "        active: " +
            (screen == 0 ? "true" : "false") +
            "\n"
            "        rect: {anchor: stretch}\n"
            "        children:\n";
    ++nodes;
    // A row is written only when all 11 of its nodes still fit, so the total never passes `count`.
    for (int row = 0; row < 9 && nodes + 11 <= count; ++row) {
      const std::string rowName = "Row" + std::to_string(row);
      // Row names repeat in every screen, so references spell out the whole path, as in
      // Phone/Screen2/Row0/Info/NameText.
      const std::string rowPath = "Phone/" + screenName + "/" + rowName;
      text += "          - name: " + rowName +
              "\n"
              "            rect: {anchor: stretch-top, size: [0, 120], position: [0, " +
              std::to_string(row * 120) +
              "]}\n"
              "            components:\n"
              "              - type: TestButton\n"
              "                onClick: [{node: Managers, component: Counter, method: Increment}]\n"
              "              - type: MessageHandler\n"
              "                nameText: {node: " +
              rowPath +
              "/Info/NameText}\n"
              "                self: {node: " +
              rowPath +
              "}\n"
              "            children:\n"
              "              - name: Info\n"
              "                rect: {anchor: top-left, size: [200, 40], position: [10, 10]}\n"
              "                children:\n"
              "                  - {name: NameText, components: [{type: Label, text: Mia}]}\n"
              "                  - name: Picture\n"
              "                    components: [{type: TestImage, tint: \"#FFFFFFFF\"}]\n"
              "              - name: Body\n"
              "                children:\n";
      // Row, Info, NameText, Picture and Body; the six lines below make it 11. A change to the
      // row's shape must also change this number and the 11 in both loop conditions.
      nodes += 5;
      for (int line = 0; line < 6; ++line) {
        text += "                  - {name: Line" + std::to_string(line) +
                ", components: [{type: Label, text: \"Line of text\"}]}\n";
        ++nodes;
      }
    }
    // Fills the last screen when fewer than 11 nodes are left. With 11 or more to go after a full
    // screen this does nothing, and the outer loop opens the next screen.
    while (nodes < count && (count - nodes) < 11) {
      text += "          - {name: Filler" + std::to_string(nodes) + "}\n";
      ++nodes;
    }
  }
  return text;
}

// Members are initialised in the order they are declared, so the registry and the catalogue must
// stay above the loader that is built from them. The sample components are registered in the
// constructor's body, before a benchmark can load anything.
struct Setup {
  ComponentRegistry registry;
  AssetCatalogue catalogue;
  SceneLoader loader{registry, catalogue};
  Setup() {
    Log::SetConsoleEnabled(false);
    samples::RegisterSampleComponents(registry);
  }
};

// Counts the node itself and everything below it, so a leaf gives 1.
std::size_t CountNodes(const SceneNode& node) {
  std::size_t count = 1;
  for (const auto& child : node.Children()) count += CountNodes(*child);
  return count;
}

void BM_LoadSceneFile(benchmark::State& state) {
  Setup setup;
  // Generated before the loop, so building the text is not part of the measured time.
  const std::string text = GenerateScene(static_cast<int>(state.range(0)));
  std::size_t nodes = 0;
  for (auto _ : state) {
    SceneLoadResult result = setup.loader.LoadFromText(text, "bench.yaml", "Bench");
    if (!result.scene) {
      state.SkipWithError(JoinErrors(result.errors).c_str());
      // SkipWithError does not leave a running loop by itself, so the return is needed before the
      // missing scene is used.
      return;
    }
    // The scene's own root is not in the file, so it is taken off the count.
    nodes = CountNodes(result.scene->Root()) - 1;
    benchmark::DoNotOptimize(result.scene);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSceneFile)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same file loaded again by name: it was read on the first load, so this only builds.
void BM_LoadSceneAgain(benchmark::State& state) {
  Setup setup;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("unread_bench_" + std::to_string(::getpid()) + ".yaml");
  // The unnamed stream closes at the end of this statement, so the whole file is on disk before
  // the first load reads it.
  std::ofstream(file) << GenerateScene(static_cast<int>(state.range(0)));
  setup.catalogue.Add(AssetKind::Scene, "Bench", file);
  // This untimed load does the reading. If it fails, the loop below runs no iterations, but the
  // file is still removed.
  if (!setup.loader.Load("Bench").scene) state.SkipWithError("the generated scene has errors");
  std::filesystem::remove(file);
  for (auto _ : state) benchmark::DoNotOptimize(setup.loader.Load("Bench").scene);
}
BENCHMARK(BM_LoadSceneAgain)->Arg(1000)->Unit(benchmark::kMillisecond);

// The YAML reading alone (yaml-cpp's parser and our tree), to tell it from building.
void BM_ReadYamlOnly(benchmark::State& state) {
  const std::string text = GenerateScene(static_cast<int>(state.range(0)));
  // Takes the same text as BM_LoadSceneFile but needs no registry or loader, so the gap between
  // the two times is roughly the cost of building the scene.
  for (auto _ : state) benchmark::DoNotOptimize(ParseYamlTree(text));
}
BENCHMARK(BM_ReadYamlOnly)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
