#include "app/harness/app_lifecycle.h"

#include "engine/core/log.h"

namespace unread {

void AppLifecycle::Apply(const engine::WindowEvents& events) {
  // Also when it comes back within the same pump: it was away, and may not be so lucky next time.
  if (events.wentToBackground) host_.Flush();
  if (events.wentToBackground && !events.cameToForeground) {
    if (suspended_) return;
    suspended_ = true;
    host_.Audio().Suspend();
    engine::Log::Info("In the background: preferences written, frames and sound suspended.");
  } else if (events.cameToForeground && suspended_) {
    suspended_ = false;
    host_.Audio().Resume();
    engine::Log::Info("Back in the foreground: frames and sound go on.");
  }
}

}  // namespace unread
