/*
 * Calls page hooks on Module in an Emscripten build; elsewhere persisting does nothing.
 */
#include "engine/io/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistDataDirectory() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.unreadPersist) Module.unreadPersist();
  });
#endif
}

bool BrowserTabHoldsSaves() {
#ifdef __EMSCRIPTEN__
  // Strict comparison: an unset unreadTabLock counts as held.
  return EM_ASM_INT({ return Module.unreadTabLock === false ? 0 : 1; }) != 0;
#else
  return true;
#endif
}

}  // namespace engine
