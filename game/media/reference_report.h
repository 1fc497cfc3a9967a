#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace game {

// References the scene must set but the design gives no message for: a scene that forgets one
// gets an error line naming it, and the component skips whatever needs it instead of failing
// on a null reference. Pairs each field's name with whether it is set; returns whether all are.
bool ReportUnsetMediaReferences(
    std::string_view component,
    std::initializer_list<std::pair<std::string_view, bool>> references);

}  // namespace game
