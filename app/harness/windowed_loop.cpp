#include "app/harness/windowed_loop.h"

#include <SDL.h>

#include <algorithm>

#include "app/harness/app_lifecycle.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl_window.h"

namespace unread {

namespace {

// Longer frames (a debugger stop, a suspended laptop) count as this much game time, so that
// typing pauses and calls do not all end at once.
constexpr double kMaxFrameSeconds = 0.1;
// Without vsync (software renderers) the loop sleeps to about this rate.
constexpr double kTargetFrameSeconds = 1.0 / 60.0;

}  // namespace

int RunWindowed(GameHost& host, const WindowSettings& settings) {
#ifdef __ANDROID__
  const engine::WindowMode mode = engine::WindowMode::FullScreen;
#else
  const engine::WindowMode mode = engine::WindowMode::Windowed;
#endif
  std::string error;
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(
      "Unread", settings.width, settings.height, mode, host.Ui().CanvasSize(), error);
  if (!window) {
    engine::Log::Error(error + " (run with --headless where there is no display)");
    return 2;
  }
  engine::RenderSystem& render =
      host.AttachRenderer(window->Renderer(), window->OutputWidth(), window->OutputHeight());

  AppLifecycle lifecycle(host);
  int frame = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!engine::Application::QuitRequested()) {
    const engine::WindowEvents events =
        window->PumpEvents(host.Ui().Input(), lifecycle.Suspended() ? 0.25 : 0.0);
    if (events.quit) break;
    lifecycle.Apply(events);
    if (lifecycle.Suspended()) {
      last = SDL_GetPerformanceCounter();  // the time away is no frame's time
      continue;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const double delta = std::min(static_cast<double>(now - last) / frequency, kMaxFrameSeconds);
    last = now;
    render.SetOutputSize(window->OutputWidth(), window->OutputHeight());
    if (events.exposed) render.Invalidate();
    // The frame's drawing phase draws only when the picture changed; a still screen is neither
    // drawn nor presented, and the window keeps showing the last frame.
    host.Step(delta);
    window->SetPointerVisible(host.Ui().PointerVisible());
    ++frame;
    const bool lastFrame = settings.frames && frame >= *settings.frames;
    if (lastFrame && settings.screenshot && !render.Screenshot(*settings.screenshot)) return 1;
    const bool presented = render.LastFrameDrawn();
    if (presented) window->Present();
    if (lastFrame) break;

    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    // Vsync holds a presenting loop to the display's rate; otherwise (no vsync, as with software
    // renderers, or nothing presented) the loop sleeps to about the target rate itself.
    if (!presented || spent < kTargetFrameSeconds * 0.5)
      SDL_Delay(static_cast<Uint32>(std::max(0.0, kTargetFrameSeconds - spent) * 1000.0));
  }
  // The program ends with its window; sound stops at once instead of after a drained buffer.
  if (settings.processEndsAfter) host.Audio().Device().StopForExit();
  return 0;
}

}  // namespace unread
