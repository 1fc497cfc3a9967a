#pragma once

#include "engine/core/color.h"

namespace game {

// Text that reads on a coloured fill: the contrast ratio of two colours as the accessibility
// guidelines define it (relative luminance of the sRGB channels, (L1 + 0.05) / (L2 + 0.05)),
// and the pick of light or dark text for a fill, darkening the fill where neither reaches the
// ratio body text needs.
inline constexpr double kReadableContrast = 4.5;
inline constexpr engine::Color kLightText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kDarkText{0.055f, 0.075f, 0.125f, 1.0f};  // the phone's ink

double RelativeLuminance(const engine::Color& color);
double ContrastRatio(const engine::Color& a, const engine::Color& b);

struct ReadableColors {
  engine::Color fill;  // the fill asked for, or a darker shade of it
  engine::Color text;  // kLightText or kDarkText
};
// The fill's own alpha is kept; the ratio is measured on the opaque colour.
ReadableColors ReadableOn(const engine::Color& fill);

}  // namespace game
