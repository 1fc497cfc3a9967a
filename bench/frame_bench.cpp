// What a frame costs when the picture does not change, and when a long chat scrolls.
//   StillFrame/<scene>: one frame (Engine::Step with its layout and drawing phases, then the
//                       audio update) of the game's title or phone screen, headless, with the
//                       offscreen renderer attached: nothing changes, so nothing is drawn or
//                       presented. Goal: under 65 us (a twentieth of a bare SDL program's frame).
//                       `sleep_s`: how long a window's loop then sleeps before the next frame
//                       (the next routine wait or clock minute; infinite: until input).
//   StillChat/N:        the same for a chat of N bubbles that the chat rebuilds every frame.
//   ScrollFrame/N/C:    a chat of N bubbles scrolled 3 px each frame, rebuilt and drawn into an
//                       offscreen 540 x 960 frame with SDL's software renderer, with (C = 1)
//                       or without the layer cache. The layout only sets the content's
//                       shift, which the nodes follow when read; the rest costs what is near
//                       the view.
//   LayoutUnchanged/N:  the frame's layout phase over an unchanged tree holding that chat.
//   FadeFrame/D:        one frame of the title while its disclaimer fades in (frames 2 to 120
//                       of the scene, each a changed frame), headless into an offscreen
//                       540 x 960 frame with SDL's software renderer, every command drawn
//                       (D = 0), or with damage tracking (D = 1): only where the frame
//                       changed, and not what a later opaque command paints over. `in_part`:
//                       the share of frames drawn in part; `frame_us`: CPU time per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "bench/bench_chat_screen.h"
#include "bench/bench_host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

void StillFrame(benchmark::State& state, const char* scene) {
  Log::SetConsoleEnabled(false);
  const std::filesystem::path data = bench::ScratchFolder(std::string("frame_bench_") + scene);
  unread::HostSettings settings;
  settings.assetsDir = std::filesystem::path(UNREAD_SOURCE_DIR) / "assets";
  settings.dataDir = data;
  {
    const std::unique_ptr<unread::GameHost> host =
        bench::StartGame(state, settings, scene, "the scene does not start");
    if (!host) return;
    RenderSystem& render = host->EnableOffscreenRendering();
    // Four seconds in: the title's disclaimer has faded in (an animation, drawn every frame).
    for (int i = 0; i < 240; ++i) host->Step(kFrame);
    const std::uint64_t drawn = render.FramesDrawn();
    for (auto _ : state) host->Step(kFrame);
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(render.FramesDrawn() - drawn),
                                                 benchmark::Counter::kAvgIterations);
    state.counters["updates"] = static_cast<double>(host->Engine().UpdateListSize());
    // How long a window's loop would sleep after such a frame before it steps another.
    state.counters["sleep_s"] = std::min(host->NextFrameDue(), host->NextAudioDue());
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
}
BENCHMARK_CAPTURE(StillFrame, Title, "TitleScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillFrame, Phone, "PlayScene")->Unit(benchmark::kMicrosecond);

void FadeFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const std::filesystem::path data = bench::ScratchFolder("frame_bench_fade");
  unread::HostSettings settings;
  settings.assetsDir = std::filesystem::path(UNREAD_SOURCE_DIR) / "assets";
  settings.dataDir = data;
  {
    const std::unique_ptr<unread::GameHost> host =
        bench::StartGame(state, settings, "TitleScene", "the title does not start");
    if (!host) return;
    RenderSystem& render = host->EnableOffscreenRendering();
    render.SetDamageTracking(state.range(0) != 0);
    constexpr int kFadeFrames = 119;
    std::uint64_t drawn = 0;
    std::uint64_t inPart = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // In place of the last iteration's title (adding it would stack the titles).
      const std::shared_ptr<const SceneLoad> load = host->Engine().LoadSceneAsync("TitleScene");
      if (!load) {
        state.SkipWithError("the title does not load");
        break;
      }
      while (!load->IsDone()) host->Step(kFrame);  // the first frame is drawn whole
      const std::uint64_t drawnBefore = render.FramesDrawn();
      const std::uint64_t inPartBefore = render.FramesDrawnInPart();
      state.ResumeTiming();
      for (int i = 0; i < kFadeFrames; ++i) host->Step(kFrame);
      state.PauseTiming();
      drawn += render.FramesDrawn() - drawnBefore;
      inPart += render.FramesDrawnInPart() - inPartBefore;
      state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFadeFrames;
    state.counters["drawn"] = static_cast<double>(drawn) / frames;
    state.counters["in_part"] = static_cast<double>(inPart) / frames;
    state.counters["frame_us"] = benchmark::Counter(
        frames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
}
BENCHMARK(FadeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void StillChat(benchmark::State& state) {
  bench::ChatScreen chat("frame_bench_chat", static_cast<int>(state.range(0)), false);
  RenderSystem& render = chat.StartDrawing();
  for (int i = 0; i < 3; ++i) chat.Frame();
  const std::uint64_t drawn = render.FramesDrawn();
  for (auto _ : state) chat.Frame();
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(render.FramesDrawn() - drawn),
                                               benchmark::Counter::kAvgIterations);
}

void ScrollFrame(benchmark::State& state) {
  bench::ChatScreen chat("frame_bench_chat", static_cast<int>(state.range(0)), false);
  RenderSystem& render = chat.StartDrawing(state.range(1) != 0);
  for (int i = 0; i < 3; ++i) chat.Frame();
  const std::uint64_t drawn = render.FramesDrawn();
  for (auto _ : state) {
    chat.Scroll();
    chat.Frame();
  }
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(render.FramesDrawn() - drawn),
                                               benchmark::Counter::kAvgIterations);
}

void LayoutUnchanged(benchmark::State& state) {
  bench::ChatScreen chat("frame_bench_chat", static_cast<int>(state.range(0)), false);
  chat.Frame();
  chat.Frame();
  for (auto _ : state) chat.Ui().LayoutNow();
}

BENCHMARK(StillChat)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The second argument: 1 with the layer cache, as a window draws.
BENCHMARK(ScrollFrame)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(LayoutUnchanged)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
