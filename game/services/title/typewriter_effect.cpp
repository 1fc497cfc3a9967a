#include "game/services/title/typewriter_effect.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/utf8.h"
#include "game/services/options/display_options.h"

namespace game {

namespace {

// The wait for one character: `speed` for each 16-bit text unit the code point takes.
double CharacterWait(float speed, char32_t codePoint) {
  return static_cast<double>(speed) * (codePoint > 0xFFFF ? 2.0 : 1.0);
}

}  // namespace

void TypewriterEffect::OnStart() {
  if (!textDisplay) {
    engine::Log::Error("TypewriterEffect: No TextLabel assigned!");
    return;
  }
  if (messages.empty()) {
    engine::Log::Error("TypewriterEffect: No messages assigned!");
    return;
  }
  StartRoutine(TypewriterLoop());
}

engine::Routine TypewriterEffect::TypewriterLoop() {
  for (;;) {
    // An index set out of range in the scene starts at the first line instead of failing.
    if (currentMessageIndex < 0 || static_cast<std::size_t>(currentMessageIndex) >= messages.size())
      currentMessageIndex = 0;
    co_await TypeText(messages[static_cast<std::size_t>(currentMessageIndex)]);
    co_await engine::WaitForSeconds(static_cast<double>(displayTime));
    co_await DeleteText();
    co_await engine::WaitForSeconds(static_cast<double>(pauseBeforeTyping));
    currentMessageIndex = (currentMessageIndex + 1) % static_cast<int>(messages.size());
  }
}

engine::Routine TypewriterEffect::TypeText(std::string message) {
  if (!textDisplay) co_return;
  if (DisplayOptions::ReducedMotion(GetEngine())) {
    textDisplay->text = std::move(message);  // the whole line at once
    co_return;
  }
  textDisplay->text.clear();
  std::size_t pos = 0;
  // The label is checked again after every wait: the scene may have destroyed it meanwhile.
  while (pos < message.size() && textDisplay) {
    const std::size_t start = pos;
    const char32_t codePoint = engine::utf8::Next(message, pos);
    textDisplay->text.append(message, start, pos - start);
    co_await engine::WaitForSeconds(CharacterWait(typingSpeed, codePoint));
  }
}

engine::Routine TypewriterEffect::DeleteText() {
  if (textDisplay && DisplayOptions::ReducedMotion(GetEngine())) {
    textDisplay->text.clear();
    co_return;
  }
  while (textDisplay && !textDisplay->text.empty()) {
    std::string& shown = textDisplay->text;
    const std::size_t last = engine::utf8::PreviousBoundary(shown, shown.size());
    std::size_t pos = last;
    const char32_t codePoint = engine::utf8::Next(shown, pos);
    shown.erase(last);
    co_await engine::WaitForSeconds(CharacterWait(deleteSpeed, codePoint));
  }
}

}  // namespace game
