#pragma once

#include <string>
#include <string_view>

namespace game {

// The key an earlier inbox entry keeps its status under in the preference store: the entry's
// name with every "(Clone)" removed, so that an entry and the template it was made from give
// the same key (InboxManager::NormalizeName). The content checks take it to find the key an
// entry template would write.
std::string NormalizeEntryName(std::string_view objectName);

}  // namespace game
