#pragma once

#include <string>

namespace game {

// One problem found while loading content. `line` counts from 1; 0 means the file as a whole.
// `field` is the field the problem is in, when there is one.
struct ContentError {
  std::string file;
  int line = 0;
  std::string field;
  std::string message;

  // "file:line: field: message", leaving out the parts that are empty.
  std::string ToString() const;
};

}  // namespace game
