// What the story designers' tools cost while the game runs.
//   LookAtTheFiles:        one look of unread --watch over the bundled assets (content, scenes,
//                          templates, pictures, audio) when nothing changed: the cost paid once a
//                          second of play. Goal: well under a frame (16 ms).
//   ReloadTheStory:        a changed content record of the bundled story read again with every
//                          scene and template, and handed to the running phone. Goal: under
//                          100 ms, so a save shows within the next look.
//   Playthrough/coverage:  the fixture's Hello played again through its choice (ten frames),
//                          without (0) and with (1) a coverage record: the record costs nothing
//                          when there is none and next to nothing when there is.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "bench/bench_host.h"
#include "engine/core/log.h"
#include "engine/io/file_watcher.h"
#include "game/content/story_coverage.h"
#include "game/messaging/chat.h"
#include "game/services/options/game_manager.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
  return fs::temp_directory_path() /
         ("unread_authoring_bench_" + name + "_" + std::to_string(::getpid()));
}

void LookAtTheFiles(benchmark::State& state) {
  const fs::path assets = fs::path(UNREAD_SOURCE_DIR) / "assets";
  engine::FileWatcher watcher({assets / "content", assets / "scenes", assets / "templates",
                               assets / "pictures", assets / "audio"},
                              {".yaml", ".png", ".jpg", ".jpeg", ".bmp", ".wav", ".ogg"});
  for (auto _ : state) benchmark::DoNotOptimize(watcher.Poll());
}
BENCHMARK(LookAtTheFiles)->Unit(benchmark::kMicrosecond);

void ReloadTheStory(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const fs::path work = Scratch("reload");
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(fs::path(UNREAD_SOURCE_DIR) / "assets", work / "assets", fs::copy_options::recursive);
  {
    unread::HostSettings settings;
    settings.assetsDir = work / "assets";
    settings.dataDir = work / "data";
    settings.watch = true;
    const std::unique_ptr<unread::GameHost> host =
        bench::StartGame(state, settings, "PlayScene", "the phone does not start");
    if (!host) return;
    host->Step(1.0 / 60.0);
    const fs::path record = work / "assets" / "content" / "conversations" / "Welcome.yaml";
    int saves = 0;
    for (auto _ : state) {
      state.PauseTiming();
      fs::last_write_time(record, fs::last_write_time(record) + std::chrono::seconds(++saves));
      state.ResumeTiming();
      host->Live()->LookNow();  // sees the change
      host->Live()->LookNow();  // finds it settled, and reloads
    }
  }
  fs::remove_all(work);
}
BENCHMARK(ReloadTheStory)->Unit(benchmark::kMillisecond);

void Playthrough(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const fs::path data = Scratch("playthrough");
  fs::remove_all(data);
  game::StoryCoverage coverage;
  unread::HostSettings settings;
  settings.assetsDir = fs::path(UNREAD_SOURCE_DIR) / "tests" / "fixtures" / "authoring";
  settings.dataDir = data;
  settings.coverage = state.range(0) != 0 ? &coverage : nullptr;
  {
    const std::unique_ptr<unread::GameHost> host =
        bench::StartGame(state, settings, "Story", "the fixture does not start");
    if (!host) return;
    unread::Harness harness(*host);
    harness.Frames(1);
    game::GameManager::Instance(host->Engine())->devMode = true;
    harness.Tap("Phone/Inbox/Hello");
    game::Chat& chat = *game::Chat::Instance(host->Engine());
    for (auto _ : state) {
      chat.ResetDialogue();  // Hello again from its first line, as a replay
      harness.Frames(4);
      harness.TapLabel("Phone/Chat/Answers", "Who are you again?");
      harness.Frames(4);
    }
  }
  fs::remove_all(data);
}
BENCHMARK(Playthrough)->ArgName("coverage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
