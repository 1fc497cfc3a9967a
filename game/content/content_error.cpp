#include "game/content/content_error.h"

#include "engine/core/outside_text.h"

namespace game {

std::string ContentError::ToString() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  text += ": ";
  if (!field.empty()) text += field + ": ";
  text += message;
  // File names, fields and the names quoted in messages all come from the files themselves.
  return engine::EscapeForLog(text);
}

}  // namespace game
