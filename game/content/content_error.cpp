#include "game/content/content_error.h"

namespace game {

std::string ContentError::ToString() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  text += ": ";
  if (!field.empty()) text += field + ": ";
  text += message;
  return text;
}

}  // namespace game
