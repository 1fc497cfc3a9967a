#pragma once

#include <string>
#include <utility>

namespace engine {

// The outcome of a file operation. `error` is the failure's own text ("No space left on
// device"); callers log it after their fixed prefix, so it carries no prefix or path itself.
struct IoResult {
  bool ok = false;
  std::string error;

  static IoResult Success() { return {true, {}}; }
  static IoResult Failure(std::string error) { return {false, std::move(error)}; }
};

}  // namespace engine
