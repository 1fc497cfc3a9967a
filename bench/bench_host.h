#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/harness/game_host.h"

namespace bench {

// The game over `settings`, started on `scene`; null once the benchmark has been told why it
// cannot run (the host's words, or `notStarted` when it has none).
inline std::unique_ptr<unread::GameHost> StartGame(benchmark::State& state,
                                                   const unread::HostSettings& settings,
                                                   const std::string& scene,
                                                   const char* notStarted) {
  std::string error;
  std::unique_ptr<unread::GameHost> host = unread::GameHost::Create(settings, error);
  if (host && host->StartScene(scene)) return host;
  // The benchmark keeps its own copy of the message.
  state.SkipWithError(error.empty() ? notStarted : error.c_str());
  return nullptr;
}

}  // namespace bench
