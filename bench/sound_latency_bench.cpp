// How long after a tap's Play() SDL's audio thread first mixes the sound, on SDL's dummy driver
// unless SDL_AUDIODRIVER names another: with the output open (something played in the last
// idle period) and with it let go (the sound opens it again). It is heard one buffer
// (SdlAudioDevice::kBufferFrames) later, plus whatever the hardware holds. Also the main
// thread's share: the update that notices the sound (and reopens the output). Taps come at
// varying moments within SDL's buffer, and long after the output was let go (its closing, on a
// thread of its own, is over).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_audio_device.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void TapLatency(benchmark::State& state, bool letGo) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudioDeviceOpenResult opened = SdlAudioDevice::Open();
  if (!opened.device) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  AudioSystem system(std::move(opened.device));
  auto& device = static_cast<SdlAudioDevice&>(system.Device());
  auto tap = system.CreatePlayer();
  tap->SetClip(AudioClip::FromSamples("tap", std::vector<float>(4800 * 2, 0.25f)));
  double update = 0.0;
  double worstUpdate = 0.0;
  unsigned phase = 12345;
  for (auto _ : state) {
    tap->Stop();
    if (letGo) {
      system.Update(SdlAudioDevice::kIdleSeconds);  // nothing has sounded for the idle period
      if (device.OutputOpen()) state.SkipWithError("the output was not let go");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    } else {
      system.Update(0.0);
    }
    phase = phase * 1103515245u + 12345u;
    std::this_thread::sleep_for(std::chrono::microseconds((phase >> 8) % 25000));
    const Clock::time_point start = Clock::now();
    tap->Play();
    system.Update(0.0);  // the frame's update, right after the tap
    update += Since(start);
    worstUpdate = std::max(worstUpdate, Since(start));
    while (tap->TimeFrames() == 0 && Since(start) < 1.0) std::this_thread::yield();
    state.SetIterationTime(Since(start));
  }
  state.counters["update_ms"] =
      benchmark::Counter(update * 1000.0 / static_cast<double>(state.iterations()));
  state.counters["worst_update_ms"] = benchmark::Counter(worstUpdate * 1000.0);
  state.counters["heard_after_buffer_ms"] =
      benchmark::Counter(1000.0 * SdlAudioDevice::kBufferFrames / 48000.0);
}

void BM_TapWithTheOutputOpen(benchmark::State& state) {
  TapLatency(state, false);
}
void BM_TapAfterTheOutputWasLetGo(benchmark::State& state) {
  TapLatency(state, true);
}

BENCHMARK(BM_TapWithTheOutputOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_TapAfterTheOutputWasLetGo)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
