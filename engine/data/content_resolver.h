#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {

// Finds a content record by its type and name for a field of scene data. The game installs one
// on the loader, so the engine never knows the game's record types: a field of type
// std::shared_ptr<const R> asks for typeid(R). Null means there is no such record.
using ContentResolver =
    std::function<std::shared_ptr<const void>(std::type_index type, std::string_view name)>;

}  // namespace engine
