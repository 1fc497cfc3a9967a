#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/date_time.h"

namespace game {

// The moment a scene's story begins, as its designers write it: "23:40" (on the story's own
// first day, Friday 6 November 2026) or "2026-11-06 23:40". Empty for anything else, a time
// past 23:59 or a day the month does not have included.
std::optional<engine::DateTime> ParseStoryStart(std::string_view text);

// The day a start without a date falls on: a Friday, so the first night is a Friday night.
inline constexpr engine::DateTime kStoryFirstDay{2026, 11, 6, 0, 0, 0, 0.0};

}  // namespace game
