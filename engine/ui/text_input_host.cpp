/*
 * Passes text input and clipboard requests to SDL, each one guarded by a check that the video
 * subsystem is up; without it the calls do nothing and the clipboard reads as empty.
 */
#include "engine/ui/text_input_host.h"

#include <SDL.h>

#include <cmath>

namespace engine {

namespace {
bool VideoRunning() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void SdlTextInputHost::StartTextInput(const Rect& area) {
  if (!VideoRunning()) return;
  SDL_Rect rect{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                static_cast<int>(std::lround(area.width)),
                static_cast<int>(std::lround(area.height))};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

void SdlTextInputHost::StopTextInput() {
  if (VideoRunning()) SDL_StopTextInput();
}

std::string SdlTextInputHost::ClipboardText() {
  if (!VideoRunning() || !SDL_HasClipboardText()) return {};
  // SDL hands over a buffer the caller must release with SDL_free, so the text is copied out
  // first.
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void SdlTextInputHost::SetClipboardText(const std::string& text) {
  if (VideoRunning()) SDL_SetClipboardText(text.c_str());
}

}  // namespace engine
