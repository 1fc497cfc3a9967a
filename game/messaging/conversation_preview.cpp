#include "game/messaging/conversation_preview.h"

#include "engine/ui/utf8.h"

namespace game {

namespace {

// A line's words on one line: a designer's line breaks and runs of spaces become one space.
std::string OneLine(const std::string& text) {
  std::string line;
  bool space = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      space = !line.empty();
      continue;
    }
    if (space) line += ' ';
    space = false;
    line += c;
  }
  return line;
}

}  // namespace

std::string ConversationPreview(const MessageSO& conversation) {
  if (conversation.dialogueSO == nullptr || conversation.dialogueSO->messages.empty()) return {};
  const Message& first = conversation.dialogueSO->messages.front();
  switch (first.messageType) {
    case MessageType::Image:
      return "Photo";
    case MessageType::Audio:
      return "Voice message";
    case MessageType::Choice:
      return "Waiting for your answer";
    case MessageType::Text:
      break;
  }
  return PreviewLine(first.messageText);
}

std::string PreviewLine(const std::string& text) {
  const std::string line = OneLine(text);
  const std::string cut = engine::utf8::ShortenedToUtf16(line, kPreviewLength);
  // The shortening marks a cut with three dots; the preview ends on the single ellipsis a
  // phone shows, after the last whole word where there is one.
  if (cut == line) return line;
  std::string head = cut.substr(0, cut.size() - 3);
  const std::size_t lastSpace = head.find_last_of(' ');
  if (lastSpace != std::string::npos && lastSpace > head.size() / 2) head.resize(lastSpace);
  while (!head.empty() && (head.back() == ',' || head.back() == '.' || head.back() == ' '))
    head.pop_back();
  return head + "\u2026";
}

}  // namespace game
