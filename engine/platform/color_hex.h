#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace engine {

// Eight upper-case hexadecimal digits, RRGGBBAA, no "#": each channel times 255, rounded to the
// nearest integer with halves going to the even neighbour, limited to 0..255. Opaque red is
// "FF0000FF"; an alpha of 0.5 gives "80".
std::string ColorToHex(const Color& color);

// Parses an HTML-style colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (a missing alpha is
// opaque), or one of the common colour names ("red", "white", ...). Empty for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
