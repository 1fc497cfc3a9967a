// unread: the game. Windowed on the desktop and on a device; `--headless` runs the same game
// without a window or audio device, for scripted playthroughs and tests.

#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "app/harness/options.h"
#include "app/harness/script.h"
#include "app/harness/script_runner.h"
#include "app/harness/windowed_loop.h"
#include "engine/core/log.h"
#include "engine/io/data_directory.h"
#include "engine/io/text_file.h"
#include "engine/platform/application.h"

namespace {

constexpr int kExitFailedExpectation = 1;
constexpr int kExitCannotStart = 2;

std::filesystem::path AssetsDirectory(const unread::Options& options) {
  if (options.assetsDir) return *options.assetsDir;
  if (std::filesystem::is_directory("assets/scenes")) return "assets";
  return UNREAD_INSTALLED_ASSETS_DIR;
}

int RunHeadless(unread::GameHost& host, const unread::Options& options) {
  // The harness reads the log from before the first scene is built.
  unread::Harness harness(host);
  if (!host.StartScene(options.scene.value_or("TitleScene"))) return kExitCannotStart;
  if (options.script) {
    const engine::ReadResult text = engine::ReadTextFile(*options.script);
    if (!text.ok) {
      engine::Log::Error("Cannot read the script " + *options.script + ": " + text.error);
      return kExitCannotStart;
    }
    const unread::ScriptParseResult script = unread::ParseScript(text.text, *options.script);
    const unread::ScriptOutcome outcome = unread::RunScript(harness, script, *options.script);
    if (!outcome.ok) {
      engine::Log::Error("Script failed: " + outcome.message);
      return kExitFailedExpectation;
    }
    engine::Log::Info("Script passed: " + std::to_string(outcome.commandsRun) + " commands.");
  }
  if (options.frames) {
    harness.Frames(*options.frames);
  } else if (!options.script) {
    while (!engine::Application::QuitRequested()) harness.Frames(1);
  }
  if (options.screenshot) {
    const unread::VerbResult shot = harness.Screenshot(*options.screenshot);
    if (!shot.ok) {
      engine::Log::Error("Screenshot failed: " + shot.message);
      return kExitFailedExpectation;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");  // numbers in files and scripts always use a dot
  const unread::OptionsResult parsed =
      unread::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "unread: %s\n%s", parsed.error.c_str(), unread::UsageText().c_str());
    return kExitCannotStart;
  }
  const unread::Options& options = parsed.options;
  if (options.help) {
    std::fputs(unread::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("unread %s\n", UNREAD_VERSION);
    return 0;
  }

  unread::HostSettings settings;
  settings.assetsDir = AssetsDirectory(options);
  settings.dataDir = engine::ResolveAppDataDirectory(options.dataDir);
  settings.headless = options.headless;
  settings.fast = options.fast;
  settings.seed = options.seedGiven
                      ? options.seed
                      : static_cast<std::uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
  std::string error;
  std::unique_ptr<unread::GameHost> host = unread::GameHost::Create(settings, error);
  if (!host) {
    engine::Log::Error(error);
    return kExitCannotStart;
  }
  int status = 0;
  if (options.headless) {
    status = RunHeadless(*host, options);
  } else if (!host->StartScene(options.scene.value_or("TitleScene"))) {
    status = kExitCannotStart;
  } else {
    unread::WindowSettings window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    status = unread::RunWindowed(*host, window);
  }
  // The host's end writes the preferences, once, after the scenes are gone.
  return status;
}
