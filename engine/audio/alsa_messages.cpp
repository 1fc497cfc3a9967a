#include "engine/audio/alsa_messages.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// ALSA's error handler type (snd_lib_error_handler_t), without its header: SDL loads the
// library at run time, and so does this, so the game does not need ALSA's development files.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaMessages() {
  // The same library SDL loads by this name: loaded once per process, so the handler set here
  // is the one SDL's calls meet. Kept loaded for the rest of the run.
  static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  const auto set =
      reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&Silent);
}
#else
void QuietAlsaMessages() {}
#endif

}  // namespace engine
