// The chat's worst case for the interface toolkit: a scroll view holding N wrapped text
// bubbles (6 nodes each, like the game's bubble template), kept at its bottom.
//   ForcedRebuild/N: LayoutRebuilder::ForceRebuild of the bubble list, which the chat asks for
//                    every frame. Budget at N = 1,000: under 0.3 ms.
//   Frame/N:         one whole frame showing the newest bubbles: the chat's forced rebuild,
//                    then Engine::Step with the frame's layout and drawing into an offscreen
//                    540 x 960 frame with SDL's software renderer. Budget at N = 1,000: 3 ms.
// Run with N = 100, 1,000 and 10,000 to see how the cost grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/ui/chat_view.h"
#include "tests/fixtures/ui/pictures.h"

namespace {

using namespace engine;

class ChatBench {
 public:
  explicit ChatBench(int bubbles) {
    Log::SetConsoleEnabled(false);
    folder_ =
        std::filesystem::temp_directory_path() / ("unread_ui_bench_" + std::to_string(::getpid()));
    pictures_ = fixtures::MakePictures(catalogue_, folder_);
    Scene& scene = engine_.CreateScene("Chat");
    SceneNode& canvas = fixtures::Stretch(scene.CreateNode("Canvas"));
    view_ = fixtures::MakeChatScreen(canvas, bubbles, {pictures_.roundedBox, pictures_.disc}, true);
  }
  ~ChatBench() {
    render_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void StartDrawing() { render_ = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960); }
  void Step() { engine_.Step(1.0 / 60.0); }
  void Rebuild() { LayoutRebuilder::ForceRebuild(*view_.content); }

 private:
  std::filesystem::path folder_;
  AssetCatalogue catalogue_;
  fixtures::Pictures pictures_;
  Engine engine_;
  UiSystem ui_{engine_};
  std::unique_ptr<RenderSystem> render_;
  fixtures::ChatView view_;
};

void ForcedRebuild(benchmark::State& state) {
  ChatBench chat(static_cast<int>(state.range(0)));
  chat.Step();  // text measured once, as in a running chat
  for (auto _ : state) chat.Rebuild();
  state.counters["bubbles"] = static_cast<double>(state.range(0));
}

void Frame(benchmark::State& state) {
  ChatBench chat(static_cast<int>(state.range(0)));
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
