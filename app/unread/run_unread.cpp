// The game's run, shared by the desktop program (main.cpp) and the library that SDL's activity
// starts on Android (android_main.cpp).

#include "app/unread/run_unread.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/conversation_preview_launch.h"
#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "app/harness/node_listing.h"
#include "app/harness/options.h"
#include "app/harness/script.h"
#include "app/harness/script_runner.h"
#include "app/harness/start_refusal.h"
#include "app/harness/windowed_loop.h"
#include "engine/core/log.h"
#include "engine/io/data_directory.h"
#include "engine/io/packed_asset_source.h"
#include "engine/io/text_file.h"
#include "engine/platform/application.h"
#include "engine/platform/device_locale.h"
#include "engine/platform/sdl_window.h"
#include "engine/ui/ui_system.h"
#include "game/content/coverage_file.h"
#include "game/content/story_coverage.h"

namespace unread {

namespace {

constexpr int kExitFailedExpectation = 1;
constexpr int kExitCannotStart = 2;

std::filesystem::path AssetsDirectory(const Options& options) {
  if (options.assetsDir) return *options.assetsDir;
  if (std::filesystem::is_directory("assets/scenes")) return "assets";
  if (std::filesystem::is_directory(UNREAD_INSTALLED_ASSETS_DIR)) return UNREAD_INSTALLED_ASSETS_DIR;
  // A build that was never installed plays the assets of the tree it was built from.
  return UNREAD_SOURCE_ASSETS_DIR;
}

// Where the assets are read from. Packed ones are opened by SDL relative to the package's top
// on Android (the current folder elsewhere), where the index lies beside them.
void ChooseAssets(const Options& options, Launch launch,
                  HostSettings& settings) {
  if (options.assetIndex) {
    settings.assetIndex = *options.assetIndex;
    settings.assetsDir = options.assetsDir.value_or("");
  } else if (launch == Launch::Activity && !options.assetsDir) {
    settings.assetIndex = std::string(engine::kAssetIndexFileName);
    settings.assetsDir = "";
  } else {
    settings.assetsDir = AssetsDirectory(options);
  }
}

// The playthrough script, read before the game starts: its seed and starting scene are part of
// how it is played. Null, after an error line, when the file cannot be read.
std::optional<ScriptParseResult> ReadScript(const std::string& file) {
  const engine::ReadResult text = engine::ReadTextFile(file);
  if (!text.ok) {
    engine::Log::Error("Cannot read the script " + file + ": " + text.error);
    return std::nullopt;
  }
  return ParseScript(text.text, file);
}

// What the script asks for goes with what the command line asks for, unless they disagree.
bool ApplyScriptSettings(const ScriptParseResult& script, Options& options) {
  if (script.seed) {
    if (options.seedGiven && options.seed != *script.seed) {
      engine::Log::Error("The script plays with seed " + std::to_string(*script.seed) +
                         "; --seed " + std::to_string(options.seed) + " disagrees.");
      return false;
    }
    options.seed = *script.seed;
    options.seedGiven = true;
  }
  if (script.scene) {
    if (options.scene && *options.scene != *script.scene) {
      engine::Log::Error("The script starts in " + *script.scene + "; --scene " +
                         *options.scene + " disagrees.");
      return false;
    }
    options.scene = script.scene;
  }
  return true;
}

// Keeps what the run played. A record that cannot be written fails a run that had passed: a
// designer must not read an old record as this run's.
int KeepCoverage(const std::string& file, const game::StoryCoverage& coverage, int status) {
  const engine::IoResult written = game::WriteCoverageFile(file, coverage);
  if (!written.ok) {
    engine::Log::Error("Cannot write the coverage record " + file + ": " + written.error);
    return status == 0 ? kExitFailedExpectation : status;
  }
  engine::Log::Info("Coverage written to " + file + ".");
  return status;
}

// A restart is what a player's is: the game quits (writing its stores) and starts again with
// the same settings, at `scene`.
Harness::Restarter RestartInto(std::unique_ptr<GameHost>& host, std::string scene) {
  return [&host, settings = host->Settings(),
          scene = std::move(scene)](std::string& error) -> GameHost* {
    host.reset();
    host = GameHost::Create(settings, error);
    if (!host) return nullptr;
    if (!host->StartScene(scene)) {
      error = "the scene " + scene + " did not load";
      return nullptr;
    }
    return host.get();
  };
}

int RunHeadless(std::unique_ptr<GameHost>& host, const Options& options,
                const std::optional<ScriptParseResult>& script) {
  const std::string startScene = options.scene.value_or("TitleScene");
  // The harness reads the log from before the first scene is built.
  Harness harness(*host, RestartInto(host, startScene));
  if (!host->StartScene(startScene)) return kExitCannotStart;
  if (options.preview) {
    if (const VerbResult opened = OpenPreview(harness, *options.preview); !opened.ok) {
      engine::Log::Error("Cannot preview " + *options.preview + ": " + opened.message);
      return kExitCannotStart;
    }
  }
  if (script) {
    // A long story logs millions of lines; the script's checks need only a few of them.
    harness.BoundLog(ExpectedLogLines(*script));
    const ScriptOutcome outcome = RunScript(harness, *script, *options.script);
    if (!outcome.ok) {
      engine::Log::Error("Script failed: " + outcome.message);
      return host ? kExitFailedExpectation : kExitCannotStart;
    }
    engine::Log::Info("Script passed: " + std::to_string(outcome.commandsRun) + " commands.");
  }
  if (options.frames) {
    harness.Frames(*options.frames);
  } else if (!script) {
    while (!engine::Application::QuitRequested()) harness.Frames(1);
  }
  if (options.screenshot) {
    const VerbResult shot = harness.Screenshot(*options.screenshot);
    if (!shot.ok) {
      engine::Log::Error("Screenshot failed: " + shot.message);
      return kExitFailedExpectation;
    }
  }
  return 0;
}

// Opens the preview's conversation before the window shows the game: the same steps as the
// script verb, run on the game the window then plays.
bool OpenWindowedPreview(std::unique_ptr<GameHost>& host, const std::string& name) {
  Harness harness(*host, RestartInto(host, "PlayScene"));
  const VerbResult opened = OpenPreview(harness, name);
  if (!opened.ok) engine::Log::Error("Cannot preview " + name + ": " + opened.message);
  return opened.ok;
}

}  // namespace

int RunUnread(const std::vector<std::string>& arguments, Launch launch) {
  // A second start in the same app process begins where a fresh process would.
  if (launch == Launch::Activity) engine::Application::ResetQuitRequest();
  engine::UseDeviceLocaleForDates();
  const OptionsResult parsed = ParseOptions(arguments);
  if (!parsed.error.empty()) {
    if (launch == Launch::Activity) {
      engine::Log::Error("unread: " + parsed.error);  // nobody reads an app's standard error
    } else {
      std::fprintf(stderr, "unread: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    }
    return kExitCannotStart;
  }
  Options options = parsed.options;
  if (options.headless) engine::Log::BufferConsoleWhenNotATerminal();
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("unread %s\n", UNREAD_VERSION);
    return 0;
  }

  std::optional<ScriptParseResult> script;
  if (options.script) {
    script = ReadScript(*options.script);
    if (!script) return kExitCannotStart;
    if (!script->errors.empty()) {  // a mistake in the script fails it, as a failed expectation
      engine::Log::Error("Script failed: " + script->errors.front());
      return kExitFailedExpectation;
    }
    if (!ApplyScriptSettings(*script, options)) return kExitCannotStart;
  }

  // Asked before anything is played, so that a long session is never played for nothing.
  std::optional<game::StoryCoverage> coverage;
  if (options.coverage) {
    if (const std::string problem = game::CoverageTargetProblem(*options.coverage);
        !problem.empty()) {
      engine::Log::Error("Cannot record coverage: " + problem + ".");
      return kExitCannotStart;
    }
    coverage.emplace();
  }

  // Said at once, before the story is read or a sound device is tried: without a display the
  // window would open nowhere and the game would run unseen.
  if (!options.headless && launch == Launch::Program) {
    std::string why;
    if (!engine::SdlWindow::CanShowWindow(why)) {
      engine::Log::Error(why + ". " + std::string(kNoWindowAdvice));
      return kExitCannotStart;
    }
  }

  // The listing looks at the scene as it starts, with nothing played and nothing saved.
  std::optional<ScratchDataDirectory> listingData;
  if (options.listNodes) {
    options.scene = options.listNodes;
    listingData.emplace();
    if (!listingData->Made()) {
      engine::Log::Error("Cannot list the nodes: " + listingData->Error());
      return kExitCannotStart;
    }
    options.dataDir = listingData->Path().string();
  }

  // A preview plays on saves of its own, which go when it ends: the player's are never
  // touched, and the next preview starts from nothing again. Made before the game, and so
  // removed after it has written its stores.
  std::optional<ScratchDataDirectory> scratch;
  if (options.preview) {
    options.scene = "PlayScene";
    scratch.emplace();
    if (!scratch->Made()) {
      engine::Log::Error("Cannot preview " + *options.preview + ": " + scratch->Error());
      return kExitCannotStart;
    }
  }

  HostSettings settings;
  ChooseAssets(options, launch, settings);
  if (coverage) settings.coverage = &*coverage;
  settings.dataDir = scratch ? scratch->Path() : engine::ResolveAppDataDirectory(options.dataDir);
  settings.headless = options.headless;
  settings.fast = options.fast;
  settings.watch = options.watch;
  settings.seed = options.seedGiven
                      ? options.seed
                      : static_cast<std::uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
  WindowSettings window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.frames = options.frames;
  window.screenshot = options.screenshot;
  window.nodeRects = options.nodeRects;
  window.layoutFaults = options.layoutFaults;
  window.processEndsAfter = launch == Launch::Program;

  std::string error;
  std::vector<std::string> findings;
  std::unique_ptr<GameHost> host = GameHost::Create(settings, error, &findings);
  // The window is opened before the game is: where the game refuses to start, its window
  // says why (a designer who starts it from a file manager or an editor sees no terminal).
  std::unique_ptr<engine::SdlWindow> shown;
  if (!host) {
    engine::Log::Error(error);
    if (options.headless) return kExitCannotStart;
    shown = OpenGameWindow(window, engine::UiSystem::kDefaultCanvasSize);
    if (!shown) return kExitCannotStart;
    host = ShowStartRefusal(*shown, settings, window, error, findings);
    if (!host) return kExitCannotStart;
  }
  int status = 0;
  if (options.listNodes) {
    if (!host->StartScene(*options.listNodes)) return kExitCannotStart;
    // Its first frames run what the scene does when it starts (screens shown or hidden).
    Harness(*host).Frames(2);
    std::fputs(ListNodes(host->Engine()).c_str(), stdout);
    return 0;
  }
  if (options.headless) {
    status = RunHeadless(host, options, script);
  } else if (!host->StartScene(options.scene.value_or("TitleScene"))) {
    status = kExitCannotStart;
  } else if (options.preview && !shown && !OpenWindowedPreview(host, *options.preview)) {
    status = kExitCannotStart;
  } else {
    status = shown ? RunWindowed(*host, window, *shown) : RunWindowed(*host, window);
  }
  if (coverage) status = KeepCoverage(*options.coverage, *coverage, status);
  // The host's end writes the preferences, once, after the scenes are gone.
  return status;
}

}  // namespace unread
