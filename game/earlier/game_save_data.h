#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game {

// The earlier generation's saved record: a status number per conversation. Nothing creates,
// reads or writes one any more; the earlier inbox keeps its statuses in the preference store.
struct GameSaveData {
  std::map<std::string, std::int32_t> messageStatus;
};

}  // namespace game
