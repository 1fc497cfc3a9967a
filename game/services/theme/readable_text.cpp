#include "game/services/theme/readable_text.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

double Linear(float channel) {
  const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

engine::Color Scaled(const engine::Color& color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace

double RelativeLuminance(const engine::Color& color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double ContrastRatio(const engine::Color& a, const engine::Color& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ReadableColors ReadableOn(const engine::Color& fill) {
  const double onLight = ContrastRatio(fill, kDarkText);
  const double onDark = ContrastRatio(fill, kLightText);
  if (onLight >= kReadableContrast && onLight >= onDark) return {fill, kDarkText};
  if (onDark >= kReadableContrast) return {fill, kLightText};
  // A middle tone that neither ink reads on: darken it, keeping its hue, until light text
  // does. Darkening only ever raises the ratio to white, so the first step that reaches it
  // is the lightest shade that reads.
  for (float factor = 0.98f; factor > 0.0f; factor -= 0.02f) {
    const engine::Color shade = Scaled(fill, factor);
    if (ContrastRatio(shade, kLightText) >= kReadableContrast) return {shade, kLightText};
  }
  return {Scaled(fill, 0.0f), kLightText};
}

}  // namespace game
