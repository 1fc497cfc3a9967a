#include "app/harness/windowed_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/harness/app_lifecycle.h"
#include "app/harness/layout_faults.h"
#include "app/harness/node_rects.h"
#include "app/harness/web_loop.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl_window.h"

namespace unread {

namespace {

// At most this much game time for a frame that took longer than the loop meant.
constexpr double kMaxFrameSeconds = 0.1;
// Without vsync (software renderers) the loop sleeps to about this rate.
constexpr double kTargetFrameSeconds = 1.0 / 60.0;
// A wake this close to a due frame runs the frame: the event wait counts whole milliseconds.
constexpr double kWakeSlack = 0.002;

}  // namespace

std::unique_ptr<engine::SdlWindow> OpenGameWindow(const WindowSettings& settings,
                                                  engine::Vec2 canvasSize) {
#ifdef __ANDROID__
  const engine::WindowMode mode = engine::WindowMode::FullScreen;
#else
  const engine::WindowMode mode = engine::WindowMode::Windowed;
#endif
  std::string error;
  std::unique_ptr<engine::SdlWindow> window =
      engine::SdlWindow::Open("Unread", settings.width, settings.height, mode, canvasSize, error);
  if (!window) engine::Log::Error(error + ". " + std::string(kNoWindowAdvice));
  return window;
}

int RunWindowed(GameHost& host, const WindowSettings& settings) {
#ifdef __EMSCRIPTEN__
  RunInBrowser(host, settings);  // the page calls the frames; this never returns
#endif
  std::unique_ptr<engine::SdlWindow> window = OpenGameWindow(settings, host.Ui().CanvasSize());
  if (!window) return 2;
  return RunWindowed(host, settings, *window);
}

int RunWindowed(GameHost& host, const WindowSettings& settings, engine::SdlWindow& shown) {
  engine::SdlWindow* window = &shown;
  engine::RenderSystem& render =
      host.AttachRenderer(window->Renderer(), window->OutputWidth(), window->OutputHeight());
  // Gone before the window (declared after it): the renderer that owns the drawing's textures
  // goes with the window, and freeing them afterwards read freed memory at exit.
  struct Detach {
    GameHost& host;
    ~Detach() { host.DetachRenderer(); }
  } detach{host};

  AppLifecycle lifecycle(host);
  int frame = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto seconds = [frequency](Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / frequency;
  };
  Uint64 last = SDL_GetPerformanceCounter();  // the last frame's start
  Uint64 lastAudio = last;
  // How long after `last` the next frame is due; 0 for the usual next display frame.
  double due = 0.0;
  double wait = 0.0;
  while (!engine::Application::QuitRequested()) {
    const engine::WindowEvents events =
        window->PumpEvents(host.Ui().Input(), lifecycle.Suspended() ? 0.25 : wait);
    if (events.quit) break;
    lifecycle.Apply(events);
    if (lifecycle.Suspended()) {
      // The time away is no frame's time, and nothing is due until the game comes back.
      last = lastAudio = SDL_GetPerformanceCounter();
      due = wait = 0.0;
      continue;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = seconds(last, now);
    // Woken only for the sound (an idle output to let go, a written device to feed): the frame
    // stays asleep until it is due or input arrives.
    if (!events.needsRedraw && elapsed + kWakeSlack < due) {
      host.StepAudio(seconds(lastAudio, now));
      lastAudio = now;
      wait = std::min(due - elapsed, host.NextAudioDue());
      continue;
    }
    // A sleep the loop chose counts in full as game time; beyond it a long frame (a debugger
    // stop, a suspended laptop) counts as at most kMaxFrameSeconds, so that typing pauses and
    // calls do not all end at once.
    const double delta = std::min(elapsed, due + kMaxFrameSeconds);
    last = now;
    render.SetOutputSize(window->OutputWidth(), window->OutputHeight());
    if (events.exposed) render.Invalidate();
    // The frame's drawing phase draws only when the picture changed; a still screen is neither
    // drawn nor presented, and the window keeps showing the last frame.
    host.StepFrame(delta);
    host.StepAudio(seconds(lastAudio, now));
    lastAudio = now;
    window->SetPointerVisible(host.Ui().PointerVisible());
    // Frames are display frames: a frame after a sleep counts for the display frames slept.
    frame += std::max(1, static_cast<int>(std::lround(elapsed / kTargetFrameSeconds)));
    const bool lastFrame = settings.frames && frame >= *settings.frames;
    if (lastFrame && settings.screenshot && !render.Screenshot(*settings.screenshot)) return 1;
    const bool presented = render.LastFrameDrawn();
    if (presented) window->Present(render.LastFrameParts());
    if (presented && settings.nodeRects) {
      std::string problem;
      if (!NodeRects::Write(host.Engine(), render.Viewport(), *settings.nodeRects, problem)) {
        engine::Log::Error("Node rectangles not written: " + problem);
        return 1;
      }
    }
    if (presented && settings.layoutFaults) {
      std::string problem;
      if (!LayoutFaults::Write(render, *settings.layoutFaults, problem)) {
        engine::Log::Error("Layout faults not written: " + problem);
        return 1;
      }
    }
    if (lastFrame) break;

    const double spent = seconds(now, SDL_GetPerformanceCounter());
    // Nothing moves and nothing is due for a while: sleep until the next thing is (a routine's
    // wait, the clock's next minute, the sound's next look), or input wakes the loop.
    due = presented || events.needsRedraw ? 0.0 : host.NextFrameDue();
    if (settings.frames)
      due = std::min(due, (*settings.frames - frame) * kTargetFrameSeconds);
    if (due > kTargetFrameSeconds * 1.5) {
      wait = std::min(due - spent, host.NextAudioDue());
      continue;
    }
    due = wait = 0.0;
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
