/*
 * Measures text in UTF-16 units while walking it as UTF-8, and cuts at a byte offset between
 * characters.
 */
#include "game/messaging/answer_label.h"

#include "engine/ui/utf8.h"

namespace game {

namespace {

std::size_t Utf16Units(char32_t codePoint) {
  return codePoint > 0xFFFF ? 2 : 1;
}

}  // namespace

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) units += Utf16Units(engine::utf8::Next(text, pos));
  return units;
}

std::string AnswerLabel(std::string_view answer, std::size_t limit) {
  if (Utf16Length(answer) <= limit) return std::string(answer);
  std::size_t units = 0;
  std::size_t cut = 0;
  for (std::size_t pos = 0; pos < answer.size();) {
    units += Utf16Units(engine::utf8::Next(answer, pos));
    if (units > limit) break;
    // Moves only past characters that fit: with a limit of 3, "ab" and an emoji count 1, 2, 4, so
    // the cut stays at byte 2 and the label is "ab...".
    cut = pos;
  }
  return std::string(answer.substr(0, cut)) + "...";
}

}  // namespace game
