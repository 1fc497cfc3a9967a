#include "engine/platform/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// SDL loads Xlib itself; its symbols are asked of the library already loaded, so the game
// links no X library of its own.
bool XDisplayRendersDirectly(Display* display) {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
  bool direct = true;
  if (query) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    direct = query(display, "DRI3", &opcode, &event, &error) != 0 ||
             query(display, "DRI2", &opcode, &event, &error) != 0;
  }
  dlclose(xlib);
  return direct;
}
#endif

}  // namespace

bool GlRasterisedInSoftware(SDL_Window* window) {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  return !XDisplayRendersDirectly(info.info.x11.display);
#else
  (void)window;
  return false;
#endif
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && GlRasterisedInSoftware(window)) {
    // The window's image in shared memory, not a GL texture standing in for it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
      return renderer;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

}  // namespace engine
