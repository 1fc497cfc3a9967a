/*
 * Checks the whole list without stopping at the first gap, so a component missing two references
 * logs two errors, then returns false; an empty list passes.
 */
#include "engine/core/unset_references.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

bool ReportUnsetReferences(std::string_view component,
                           std::initializer_list<std::pair<std::string_view, bool>> references) {
  bool all = true;
  for (const auto& [name, set] : references) {
    if (set) continue;
    all = false;
    Log::Error(std::string(component) + ": " + std::string(name) +
                       " is not set in the scene.");
  }
  return all;
}

}  // namespace engine
