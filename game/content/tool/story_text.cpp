/*
 * Small helpers that word parts of a dialogue for printed output; those that take a record source
 * accept null and fall back to a plainer answer.
 */
#include "game/content/tool/story_text.h"

namespace game {

std::string Excerpt(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return std::string(text);
  // Steps back over UTF-8 continuation bytes (10xxxxxx) so no character is split: "aéb" cut at 2
  // lands inside the é and gives "a...". The dots come on top of the limit.
  std::size_t cut = longest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

std::string MessageName(std::size_t index, const RecordSource* dialogueSource) {
  std::string name = "message " + std::to_string(index);
  if (dialogueSource && index < dialogueSource->lines.size() &&
      !dialogueSource->lines[index].label.empty())
    name += " (" + dialogueSource->lines[index].label + ")";
  return name;
}

std::string MessageContent(const Message& line, std::size_t longest) {
  switch (line.messageType) {
    case MessageType::Text:
      return "\"" + Excerpt(line.messageText, longest) + "\"";
    case MessageType::Image:
      return "a picture " + (line.messageImage ? line.messageImage->key : std::string("(none)"));
    case MessageType::Audio:
      return "a voice message " +
             (line.messageAudioClip ? line.messageAudioClip->key : std::string("(none)"));
    case MessageType::Choice:
      return "a choice";
  }
  // Reached for a type the switch has no case for, which is then shown by its number.
  return "a line of type " + std::to_string(static_cast<int>(line.messageType));
}

int LineInFile(const RecordSource* dialogueSource, std::size_t index) {
  if (dialogueSource == nullptr) return 0;
  // A line number of 0 or less means the place is unknown.
  if (index < dialogueSource->lines.size() && dialogueSource->lines[index].line > 0)
    return dialogueSource->lines[index].line;
  return dialogueSource->line;
}

std::string SecondsText(double seconds) {
  std::string text = std::to_string(seconds);
  // to_string writes six decimals, and the point stops the trimming: 2.500000 becomes 2.5, and
  // 10.000000 becomes "10." and then 10, keeping its own zero.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

}  // namespace game
