// The chat's worst case for the interface toolkit: a scroll view holding N wrapped text
// bubbles (6 nodes each, like the game's bubble template), kept at its bottom.
//   ForcedRebuild/N: LayoutRebuilder::ForceRebuild of the bubble list, which the chat asks for
//                    every frame. Budget at N = 1,000: under 0.3 ms.
//   Frame/N:         one whole frame showing the newest bubbles: the chat's forced rebuild,
//                    then Engine::Step with the frame's layout and drawing into an offscreen
//                    540 x 960 frame with SDL's software renderer. Budget at N = 1,000: 3 ms.
// Run with N = 100, 1,000 and 10,000 to see how the cost grows.
#include <benchmark/benchmark.h>

#include "bench/bench_chat_screen.h"

namespace {

using namespace engine;

void ForcedRebuild(benchmark::State& state) {
  bench::ChatScreen chat("ui_bench", static_cast<int>(state.range(0)), true);
  chat.Step();  // text measured once, as in a running chat
  for (auto _ : state) chat.Rebuild();
  state.counters["bubbles"] = static_cast<double>(state.range(0));
}

void Frame(benchmark::State& state) {
  bench::ChatScreen chat("ui_bench", static_cast<int>(state.range(0)), true);
  chat.StartDrawing();
  chat.Step();
  chat.Step();  // the visible labels' textures exist from here on
  for (auto _ : state) {
    chat.Rebuild();
    chat.Step();
  }
  state.counters["bubbles"] = static_cast<double>(state.range(0));
}

BENCHMARK(ForcedRebuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
