#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace game {

// The title screen's typed lines: each line is typed into `textDisplay` one character at a
// time, stands for `displayTime`, is deleted one character at a time, and after
// `pauseBeforeTyping` on an empty label the next line begins; after the last line the first
// comes again, for ever. It starts when it first becomes active and never again: deactivated,
// it stops where it is and the label keeps what it showed. Nothing is kept across runs.
//
// A character is a whole code point, so a line never shows half of one; a character that
// takes two 16-bit units (most emoji) is given the time of two. With reduced motion (see
// DisplayOptions) a line appears whole and goes at once; the hold and the pause stay.
class TypewriterEffect final : public engine::Component {
 public:
  engine::Ref<engine::Text> textDisplay;
  float typingSpeed = 0.05f;       // seconds after each typed character
  float deleteSpeed = 0.05f;       // seconds after each deleted character
  float displayTime = 5.0f;        // seconds a whole line stands
  float pauseBeforeTyping = 1.0f;  // seconds the label stays empty between lines
  std::vector<std::string> messages;
  int currentMessageIndex = 0;  // the line being shown

 protected:
  void OnStart() override;

 private:
  engine::Routine TypewriterLoop();
  engine::Routine TypeText(std::string message);
  engine::Routine DeleteText();
};

}  // namespace game
