#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {

// The scene must set these references; a scene that forgets one gets an error line naming it
// (once, when the component is created) and the component skips what needs it, instead of the
// whole game stopping on a null reference.
// `references` pairs each field's name with whether it is set. Returns whether all are.
bool ReportUnsetReferences(std::string_view component,
                           std::initializer_list<std::pair<std::string_view, bool>> references);

}  // namespace engine
