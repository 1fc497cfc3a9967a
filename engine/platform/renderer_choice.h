#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Whether OpenGL in this window would be rasterised on the CPU: an X display that offers no
// direct rendering (a virtual or remote display) leaves Mesa its software rasteriser, as does
// LIBGL_ALWAYS_SOFTWARE. False where it cannot tell (another platform, Wayland, a device).
bool GlRasterisedInSoftware(SDL_Window* window);

// The window's renderer. Where OpenGL would be rasterised on the CPU, SDL's software renderer
// drawing straight into the window's shared-memory image does this interface's 2D work with a
// fraction of the CPU (no rasteriser threads to wake, no shader start-up of some 90 ms);
// elsewhere the accelerated renderer with vsync. SDL_RENDER_DRIVER, when set, is SDL's to
// honour. Null when no renderer can be had.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace engine
