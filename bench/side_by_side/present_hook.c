/* present_hook.c: an LD_PRELOAD library around SDL_RenderPresent for side-by-side runs of the
 * game, which prints nothing of its own when a frame is shown.
 *   HOOK_MARK=1   print FIRST_FRAME on standard output after the first present
 *   HOOK_WHEEL=k  after each present, push one mouse-wheel event of -k steps (the first one
 *                 after a pointer move to the middle of the window), so the game scrolls as
 *                 the reference does, one step per frame shown */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void (*realPresent)(SDL_Renderer *);
static long presents;

void SDL_RenderPresent(SDL_Renderer *renderer) {
  if (!realPresent) realPresent = (void (*)(SDL_Renderer *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  realPresent(renderer);
  ++presents;
  if (presents == 1 && getenv("HOOK_MARK")) {
    static const char mark[] = "FIRST_FRAME\n";
    if (write(1, mark, sizeof mark - 1) < 0) return;
  }
  const char *wheel = getenv("HOOK_WHEEL");
  if (!wheel) return;
  SDL_Event event;
  if (presents == 1) {
    memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 270;
    event.motion.y = 480;
    SDL_PushEvent(&event);
  }
  memset(&event, 0, sizeof event);
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = -atoi(wheel);
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}
