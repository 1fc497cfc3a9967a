#include "app/harness/start_refusal.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "app/harness/live_reload.h"
#include "app/harness/node_rects.h"
#include "app/harness/refusal_screen.h"
#include "engine/core/log.h"
#include "engine/io/settled_file_watcher.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace unread {

namespace {

// While nothing happens the loop sleeps this long between looks at the files (or at most this
// long without --watch, which has nothing to look at).
constexpr double kIdleSeconds = 0.25;

}  // namespace

std::unique_ptr<GameHost> ShowStartRefusal(engine::SdlWindow& window, const HostSettings& settings,
                                           const WindowSettings& shown, std::string error,
                                           std::vector<std::string> findings) {
  std::optional<engine::SettledFileWatcher> watcher;
  if (settings.watch && !settings.assetIndex) {
    watcher.emplace(LiveReload::WatchedFolders(settings.assetsDir),
                    LiveReload::WatchedExtensions());
    engine::Log::Info("Watching " + settings.assetsDir.string() +
                      ": the game starts once the story is fixed.");
  }
  std::unique_ptr<GameHost> started;
  {
    // An engine of its own for the screen: there is no game to draw it in. Gone, textures and
    // all, before the game draws in the window.
    engine::Engine engine(settings.seed);
    engine::UiSystem ui(engine);
    engine::RenderSystem render(engine, ui, window.Renderer(), window.OutputWidth(),
                                window.OutputHeight());
    RefusalScreen screen(engine, watcher.has_value());
    screen.Show(error, findings);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double sinceLook = 0.0;
    bool busy = true;  // input arrived or the picture changed: the next frame comes at once
    while (!engine::Application::QuitRequested()) {
      const double wait = busy ? 0.0 : (watcher ? LiveReload::kLookEverySeconds : kIdleSeconds);
      const engine::WindowEvents events = window.PumpEvents(ui.Input(), wait);
      if (events.quit) break;
      const Uint64 now = SDL_GetPerformanceCounter();
      const double delta = std::min(0.1, static_cast<double>(now - last) / frequency);
      last = now;
      render.SetOutputSize(window.OutputWidth(), window.OutputHeight());
      if (events.exposed) render.Invalidate();
      engine.Step(delta);
      if (render.LastFrameDrawn()) {
        window.Present();
        std::string problem;
        if (shown.nodeRects &&
            !NodeRects::Write(engine, render.Viewport(), *shown.nodeRects, problem))
          engine::Log::Error("Node rectangles not written: " + problem);
      }
      busy = events.needsRedraw || render.LastFrameDrawn();
      if (busy && !render.LastFrameDrawn()) SDL_Delay(16);

      sinceLook += delta;
      if (!watcher || sinceLook < LiveReload::kLookEverySeconds) continue;
      sinceLook = 0.0;
      if (watcher->Poll().empty()) continue;
      engine::Log::Info("The story's files changed: trying to start again.");
      started = GameHost::Create(settings, error, &findings);
      if (started) break;
      engine::Log::Error(error);
      screen.Show(error, findings);
      busy = true;
    }
  }
  if (started) engine::Log::Info("The story starts without errors now: starting the game.");
  return started;
}

}  // namespace unread
