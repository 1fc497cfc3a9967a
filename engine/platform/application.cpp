/*
 * Quit only raises a process-wide flag, which stays up until it is reset, so repeated calls change
 * nothing.
 */
#include "engine/platform/application.h"


namespace engine::Application {

namespace {
bool& Requested() {
  static bool requested = false;
  return requested;
}
}  // namespace

void Quit() { Requested() = true; }
bool QuitRequested() { return Requested(); }
void ResetQuitRequest() { Requested() = false; }

}  // namespace engine::Application
