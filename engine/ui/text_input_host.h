#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

// What a focused input field needs from the platform: the keyboard's text input (which opens
// the on-screen keyboard on a device) and the clipboard.
class TextInputHost {
 public:
  virtual ~TextInputHost() = default;
  // `area` is the field's rectangle in canvas coordinates, for placing an input method window.
  virtual void StartTextInput(const Rect& area) = 0;
  virtual void StopTextInput() = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
};

// SDL's text input and clipboard. Does nothing until SDL's video subsystem is running, so a
// headless run never touches a display.
class SdlTextInputHost : public TextInputHost {
 public:
  void StartTextInput(const Rect& area) override;
  void StopTextInput() override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
};

}  // namespace engine
