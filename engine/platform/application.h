#pragma once

namespace engine {

// The application's own life: the frame loop asks whether to stop. Quitting ends the loop
// after the current frame; the preference store is flushed on the way out.
namespace Application {

void Quit();
bool QuitRequested();
// For a fresh run in the same process (tests).
void ResetQuitRequest();

}  // namespace Application

}  // namespace engine
