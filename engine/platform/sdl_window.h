#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/pixel_rect.h"
#include "engine/ui/canvas_viewport.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class InputQueue;

enum class WindowMode { Windowed, FullScreen };

// What the frame loop learns from the platform's events of one frame.
struct WindowEvents {
  bool quit = false;  // closed, or ended by the system
  // Went to the background during the pump (a device app paused, the desktop window
  // minimised), and came back after the last time it went. Both may be true.
  bool wentToBackground = false;
  bool cameToForeground = false;
  bool needsRedraw = false;  // exposed, resized, or any input arrived
  // What the window shows may not be the last frame presented (exposed, resized, restored, or
  // the renderer lost its targets): the next frame must be drawn and presented.
  bool exposed = false;

  // The app left the screen: it has not come back since.
  void WentToBackground() {
    wentToBackground = true;
    cameToForeground = false;
  }
  // What the window shows must be drawn again, whole.
  void Exposed() {
    needsRedraw = true;
    exposed = true;
  }
};

// The game's one window: a portrait canvas letterboxed into it, drawn at the output's real
// pixel size so text stays sharp on high-DPI screens. Resizable on the desktop, full screen on
// a device. It turns mouse, touch and keyboard events into canvas-space input events: mouse and
// touch drive the one pointer (the first finger down steers it until it lifts; other fingers,
// and mouse events the system makes from touches, are ignored), Escape and Android's back key
// are the back keys.
class SdlWindow {
 public:
  // Whether a window can be shown here, asked before anything else starts: false, with `why`,
  // on a desktop with no display server to reach (neither DISPLAY nor WAYLAND_DISPLAY set), or
  // where SDL would fall back to a driver that shows nothing (its offscreen or dummy one). A
  // driver asked for by name (SDL_VIDEODRIVER) is taken as asked.
  static bool CanShowWindow(std::string& why);
  // Null, with `error`, when SDL's video subsystem or a renderer cannot be had, or the window
  // would show nothing (see CanShowWindow).
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                         WindowMode mode, Vec2 canvasSize, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  // The drawable size in real pixels (larger than the window's size on high-DPI screens).
  int OutputWidth() const;
  int OutputHeight() const;
  CanvasViewport Viewport() const;

  // Drains SDL's event queue into `input`. With `waitSeconds` > 0 it first sleeps until an event
  // arrives or the time is up, so an idle game does not spin.
  WindowEvents PumpEvents(InputQueue& input, double waitSeconds);
  void SetPointerVisible(bool visible);
  // Shows the frame drawn. With `parts` (the output's changed rectangles, the rest as last
  // shown) and SDL's software renderer, whose drawing lands in the window's own image, only
  // those rectangles are sent to the display; otherwise the whole frame is presented.
  void Present(const std::vector<PixelRect>* parts = nullptr);

 private:
  SdlWindow() = default;
  void Translate(const SDL_Event& event, InputQueue& input, WindowEvents& out);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool softwareRenderer_ = false;
  std::vector<SDL_Rect> updates_;
  Vec2 canvasSize_;
  int pointerVisible_ = -1;  // unknown until first set
  std::optional<std::int64_t> steeringFinger_;  // SDL's id of the finger that moves the pointer
};

}  // namespace engine
