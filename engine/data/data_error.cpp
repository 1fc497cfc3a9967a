#include "engine/data/data_error.h"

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
  return text;
}

std::string JoinErrors(const DataErrors& errors) {
  std::string text;
  for (const DataError& error : errors) {
    if (!text.empty()) text += '\n';
    text += error.ToString();
  }
  return text;
}

}  // namespace engine
