#include "engine/data/data_error.h"

#include "engine/core/outside_text.h"

namespace engine {

std::string DataError::ToString() const {
  std::string text = file;
  if (line > 0) {
    text += ':';
    text += std::to_string(line);
  }
  if (!text.empty()) text += ": ";
  if (!field.empty()) text += field + ": ";
  text += message;
  // File names, fields and the names quoted in messages all come from the files themselves.
  return EscapeForLog(text);
}

std::string JoinErrors(const DataErrors& errors, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < errors.size() && i < limit; ++i) {
    if (!text.empty()) text += '\n';
    text += errors[i].ToString();
  }
  if (errors.size() > limit) {
    text += "\n... and ";
    text += std::to_string(errors.size() - limit);
    text += " more errors";
  }
  return text;
}

}  // namespace engine
