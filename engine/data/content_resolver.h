#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Finds a content record by its type and name for a field of scene data. The game installs one
// on the loader, so the engine never knows the game's record types: a field of type
// std::shared_ptr<const R> asks for typeid(R).
struct ContentResolver {
  // The record, or null when there is no such record.
  std::function<std::shared_ptr<const void>(std::type_index type, std::string_view name)> find;
  // Optional: the error for a name that `find` has no record for, in the words of whoever knows
  // the records ("no conversation named 'Welcom'; did you mean 'Welcome'?"). Without it, or
  // when it gives nothing, the error is "no content record 'Welcom'".
  std::function<std::string(std::type_index type, std::string_view name)> whyMissing;
};

}  // namespace engine
