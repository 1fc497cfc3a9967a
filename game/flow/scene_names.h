#pragma once

#include <string_view>

namespace game {

// The scenes the game loads by name: the title screen, and the phone.
inline constexpr std::string_view kTitleSceneName = "TitleScene";
inline constexpr std::string_view kPlaySceneName = "PlayScene";
inline constexpr std::string_view kScenesLoadedByName[] = {kTitleSceneName, kPlaySceneName};

}  // namespace game
