#ifdef __EMSCRIPTEN__

#include "app/harness/web_loop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/harness/app_lifecycle.h"
#include "app/harness/node_rects.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl_window.h"

namespace unread {

namespace {

// At most this much game time for one frame (a tab brought back after a while in the
// background gets no burst of game time).
constexpr double kMaxFrameSeconds = 0.1;

struct BrowserRun {
  GameHost& host;
  std::unique_ptr<engine::SdlWindow> window;
  engine::RenderSystem* render = nullptr;
  std::unique_ptr<AppLifecycle> lifecycle;
  double frequency = 0.0;
  Uint64 last = 0;
  Uint64 lastAudio = 0;
  double due = 0.0;  // how long after `last` the next frame is due; 0 for the next display frame
  // What the page's benchmark reads (unread_frame_stats): the frames run and the time in them.
  long framesRun = 0;
  double secondsInFrames = 0.0;
  bool presentedOnce = false;

  double Since(Uint64 from, Uint64 to) const { return static_cast<double>(to - from) / frequency; }
};

// The page's one game, for the functions the page calls.
BrowserRun* current = nullptr;

void Stop(BrowserRun& run) {
  emscripten_cancel_main_loop();
  run.host.Audio().Device().StopForExit();
  run.host.DetachRenderer();
  run.window.reset();
  // The stores are written as the game would at quit; the page then says the game has ended.
  run.host.Flush();
  current = nullptr;
  EM_ASM({ if (Module.unreadEnded) Module.unreadEnded(); });
}

void Frame(void* argument) {
  BrowserRun& run = *static_cast<BrowserRun*>(argument);
  const engine::WindowEvents events = run.window->PumpEvents(run.host.Ui().Input(), 0.0);
  if (events.quit || engine::Application::QuitRequested()) return Stop(run);
  run.lifecycle->Apply(events);
  const Uint64 now = SDL_GetPerformanceCounter();
  if (run.lifecycle->Suspended()) {
    run.last = run.lastAudio = now;
    run.due = 0.0;
    return;
  }
  const double elapsed = run.Since(run.last, now);
  run.host.StepAudio(run.Since(run.lastAudio, now));
  run.lastAudio = now;
  if (!events.needsRedraw && elapsed < run.due) return;  // still, and nothing due yet
  run.last = now;
  run.render->SetOutputSize(run.window->OutputWidth(), run.window->OutputHeight());
  if (events.exposed) run.render->Invalidate();
  run.host.StepFrame(std::min(elapsed, run.due + kMaxFrameSeconds));
  run.window->SetPointerVisible(run.host.Ui().PointerVisible());
  const bool presented = run.render->LastFrameDrawn();
  if (presented) run.window->Present();
  run.due = presented || events.needsRedraw ? 0.0 : run.host.NextFrameDue();
  ++run.framesRun;
  run.secondsInFrames += run.Since(now, SDL_GetPerformanceCounter());
  if (presented && !run.presentedOnce) {
    run.presentedOnce = true;
    EM_ASM({ if (Module.unreadFirstFrame) Module.unreadFirstFrame(); });
  }
}

}  // namespace

// The browser's back gesture (platform/web/pre.js): the phone's back key, which presses the
// visible back control as on a phone.
extern "C" EMSCRIPTEN_KEEPALIVE void unread_browser_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
}

// Where every active node is on the canvas, as `unread --node-rects` writes it (node_rects.h),
// for the page's tests to tap a control by its path; empty before the game starts and after it
// ends. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* unread_node_rects() {
  static std::string text;
  text = current ? NodeRects::Describe(current->host.Engine(), current->render->Viewport()) : "";
  return text.c_str();
}

// The frames the game has run (skipped still frames left out) and the milliseconds spent in
// them, as "frames milliseconds", for the page's benchmark (bench/web/).
extern "C" EMSCRIPTEN_KEEPALIVE const char* unread_frame_stats() {
  static std::string text;
  text = current ? std::to_string(current->framesRun) + " " +
                       std::to_string(current->secondsInFrames * 1000.0)
                 : "";
  return text.c_str();
}

void RunInBrowser(GameHost& host, const WindowSettings& settings) {
  std::string error;
  auto window = engine::SdlWindow::Open("Unread", settings.width, settings.height,
                                        engine::WindowMode::Windowed, host.Ui().CanvasSize(),
                                        error);
  if (!window) {
    engine::Log::Error(error);
    EM_ASM({ if (Module.unreadEnded) Module.unreadEnded(); });
    emscripten_force_exit(2);
  }
  // Lives as long as the page: the frames below use it after this call has stopped.
  auto* run = new BrowserRun{host, std::move(window), nullptr, nullptr, 0.0, 0, 0, 0.0, 0, 0.0, false};
  run->render = &host.AttachRenderer(run->window->Renderer(), run->window->OutputWidth(),
                                     run->window->OutputHeight());
  run->lifecycle = std::make_unique<AppLifecycle>(host);
  run->frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  run->last = run->lastAudio = SDL_GetPerformanceCounter();
  current = run;
  EM_ASM({ if (Module.unreadStarted) Module.unreadStarted(); });
  // The browser's own frame rate; "simulate an infinite loop": the caller's code stops here,
  // its objects stay where they are.
  emscripten_set_main_loop_arg(Frame, run, 0, 1);
  std::abort();  // not reached
}

}  // namespace unread

#endif  // __EMSCRIPTEN__
