#include "engine/platform/sdl_window.h"

#include <SDL.h>

#include <cmath>

#include "engine/platform/renderer_choice.h"
#include "engine/ui/input_event.h"

namespace engine {

namespace {

// CanShowWindow left SDL's video started for the window to come.
bool videoHeldForWindow = false;

bool DriverAskedFor() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && *asked != '\0';
}

// With video started: false, with `why`, when SDL chose a driver that shows nothing.
bool DriverShows(std::string& why) {
  if (DriverAskedFor()) return true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  why = "There is no display to open a window on (SDL found none and fell back to its '" + driver +
        "' driver, which shows nothing)";
  return false;
}

}  // namespace

bool SdlWindow::CanShowWindow(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (DriverAskedFor()) return true;
  // Asked before SDL looks, which would write its own complaints about each display system
  // it tries and then choose one that shows nothing.
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    why = "There is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("The display could not be opened: ") + SDL_GetError();
    return false;
  }
  const bool shows = DriverShows(why);
  // Starting video (the display connection, its extensions, the input method) is a good part
  // of a start-up: the window that follows takes over this start instead of making another.
  if (shows) {
    videoHeldForWindow = true;
  } else {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return shows;
#else
  (void)why;
  return true;
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           WindowMode mode, Vec2 canvasSize, std::string& error) {
  // Video started by CanShowWindow counts as this window's: the destructor quits it.
  const Uint32 systems = videoHeldForWindow ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  videoHeldForWindow = false;
  if (SDL_InitSubSystem(systems) != 0) {
    error = std::string("The display could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  if (!DriverShows(error)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Linear filtering keeps scaled pictures smooth; text is rasterised at the output's size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Touch arrives as touch; the mouse as the mouse. No synthetic copies of either.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  std::unique_ptr<SdlWindow> window(new SdlWindow());
  window->canvasSize_ = canvasSize;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (mode == WindowMode::FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window->window_) {
    error = std::string("The window could not be created: ") + SDL_GetError();
    return nullptr;
  }
  window->renderer_ = CreateWindowRenderer(window->window_);
  if (!window->renderer_) {
    error = std::string("No renderer is available: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  window->softwareRenderer_ = SDL_GetRendererInfo(window->renderer_, &info) == 0 &&
                              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetWindowMinimumSize(window->window_, 200, 320);
  return window;
}

// The renderer goes before the window it draws into. Either may be null after a failed Open. SDL
// counts subsystem users, so another user of video or events keeps its hold.
SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::OutputWidth() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlWindow::OutputHeight() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

// Computed anew on each call, so a resize or a new pixel density takes effect at once with no
// cached value to refresh.
CanvasViewport SdlWindow::Viewport() const {
  return CanvasViewport::Fit(canvasSize_, {static_cast<float>(OutputWidth()),
                                           static_cast<float>(OutputHeight())});
}

WindowEvents SdlWindow::PumpEvents(InputQueue& input, double waitSeconds) {
  WindowEvents out;
  SDL_Event event;
  // Rounded up: a wait cut short by a fraction of a millisecond would wake to nothing due.
  if (waitSeconds > 0.0 &&
      SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(waitSeconds * 1000.0))))
    Translate(event, input, out);
  while (SDL_PollEvent(&event)) Translate(event, input, out);
  return out;
}

void SdlWindow::Translate(const SDL_Event& event, InputQueue& input, WindowEvents& out) {
  // Mouse positions come in window points; the canvas maps real pixels.
  auto fromWindow = [this](int x, int y) {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(OutputWidth()) / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = static_cast<float>(OutputHeight()) / static_cast<float>(wh > 0 ? wh : 1);
    return Viewport().ToCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
  };
  auto fromTouch = [this](float x, float y) {
    return Viewport().ToCanvas({x * static_cast<float>(OutputWidth()),
                                y * static_cast<float>(OutputHeight())});
  };
  const bool ctrl = (SDL_GetModState() & (KMOD_CTRL | KMOD_GUI)) != 0;
  const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:  // the system ends the app (Android's onDestroy)
      out.quit = true;
      break;
    // Android sends both, in this order, when the activity pauses; either may be the last
    // chance to write, so each counts.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      out.WentToBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.cameToForeground = true;
      out.Exposed();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) out.WentToBackground();
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) out.cameToForeground = true;
      out.Exposed();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      out.Exposed();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        input.PointerDown(fromWindow(event.button.x, event.button.y));
      out.needsRedraw = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        input.PointerUp(fromWindow(event.button.x, event.button.y));
      out.needsRedraw = true;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input.PointerMove(fromWindow(event.motion.x, event.motion.y));
      out.needsRedraw = true;
      break;
    case SDL_MOUSEWHEEL:
      input.Wheel(static_cast<float>(event.wheel.y));
      out.needsRedraw = true;
      break;
    case SDL_FINGERDOWN:
      if (!steeringFinger_) {
        steeringFinger_ = event.tfinger.fingerId;
        input.PointerDown(fromTouch(event.tfinger.x, event.tfinger.y));
      }
      out.needsRedraw = true;
      break;
    case SDL_FINGERMOTION:
      if (steeringFinger_ == event.tfinger.fingerId)
        input.PointerMove(fromTouch(event.tfinger.x, event.tfinger.y));
      out.needsRedraw = true;
      break;
    case SDL_FINGERUP:
      if (steeringFinger_ == event.tfinger.fingerId) {
        steeringFinger_.reset();
        input.PointerUp(fromTouch(event.tfinger.x, event.tfinger.y));
      }
      out.needsRedraw = true;
      break;
    case SDL_TEXTINPUT:
      input.TextInput(event.text.text);
      out.needsRedraw = true;
      break;
    case SDL_KEYDOWN: {
      out.needsRedraw = true;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE: input.Key(KeyCode::Escape); break;
        case SDLK_AC_BACK: input.Key(KeyCode::Back); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.Key(KeyCode::Enter); break;
        case SDLK_BACKSPACE: input.Key(KeyCode::Backspace); break;
        case SDLK_DELETE: input.Key(KeyCode::Delete); break;
        case SDLK_LEFT: input.Key(KeyCode::Left, shift); break;
        case SDLK_RIGHT: input.Key(KeyCode::Right, shift); break;
        case SDLK_HOME: input.Key(KeyCode::Home, shift); break;
        case SDLK_END: input.Key(KeyCode::End, shift); break;
        case SDLK_a: if (ctrl) input.Key(KeyCode::SelectAll); break;
        case SDLK_c: if (ctrl) input.Key(KeyCode::Copy); break;
        case SDLK_x: if (ctrl) input.Key(KeyCode::Cut); break;
        case SDLK_v: if (ctrl) input.Key(KeyCode::Paste); break;
        default: break;
      }
      break;
    }
    default:
      break;
  }
}

void SdlWindow::SetPointerVisible(bool visible) {
  const int state = visible ? 1 : 0;
  // The initial -1 equals neither state, so the first call reaches SDL; later ones do only on a
  // change.
  if (state == pointerVisible_) return;
  pointerVisible_ = state;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::Present(const std::vector<PixelRect>* parts) {
  if (parts && softwareRenderer_) {
    // The software renderer's present sends the whole window image; the parts are enough.
    SDL_RenderFlush(renderer_);
    if (parts->empty()) return;
    updates_.clear();
    for (const PixelRect& part : *parts)
      updates_.push_back({part.x, part.y, part.width, part.height});
    const int count = static_cast<int>(updates_.size());
    if (SDL_UpdateWindowSurfaceRects(window_, updates_.data(), count) == 0) return;
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
