#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/content/content_library.h"

namespace game {

// The records that use each picture and clip, keyed by the asset's file as the catalogue has
// it, each as "conversation 'Hello' (assets/content/conversations/Hello.yaml:6)", in the order
// of record type and name: so that a file the game cannot decode says where the story shows
// or plays it.
std::map<std::string, std::vector<std::string>> MediaUsers(const ContentLibrary& library);

}  // namespace game
