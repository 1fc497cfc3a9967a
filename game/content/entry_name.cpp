#include "game/content/entry_name.h"

namespace game {

std::string NormalizeEntryName(std::string_view objectName) {
  constexpr std::string_view kClone = "(Clone)";
  std::string name(objectName);
  // From the start each time: removing one can join the text around it into another.
  for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
    name.erase(at, kClone.size());
  return name;
}

}  // namespace game
