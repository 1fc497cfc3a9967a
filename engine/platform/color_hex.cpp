/*
 * Converts colours between float channels and hexadecimal text. Writing scales each channel to a
 * byte and emits its two digits; reading takes either an exact name lookup or digit parsing, which
 * divides each byte by 255. A byte therefore survives being parsed and written again, though the
 * written form lacks the "#" the parser needs to see digits.
 */
#include "engine/platform/color_hex.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

int Channel(float value) {
  // nearbyint follows the current rounding mode, which is round-half-to-even by default.
  const double scaled = std::nearbyint(static_cast<double>(value) * 255.0);
  // Both limits are tested on the double, because casting NaN or a value outside int's range is
  // undefined.
  if (!(scaled >= 0.0)) return 0;  // also NaN
  return scaled > 255.0 ? 255 : static_cast<int>(scaled);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  Color color;
};

// Names match exactly and in lower case, so "Red" is not found.
constexpr std::array<NamedColor, 22> kNames = {{
    {"red", {1, 0, 0, 1}},           {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},          {"darkblue", {0, 0, 160.0f / 255, 1}},
    {"lightblue", {173.0f / 255, 216.0f / 255, 230.0f / 255, 1}},
    {"purple", {128.0f / 255, 0, 128.0f / 255, 1}},
    {"yellow", {1, 1, 0, 1}},        {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},       {"white", {1, 1, 1, 1}},
    {"silver", {192.0f / 255, 192.0f / 255, 192.0f / 255, 1}},
    {"grey", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
    {"gray", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
    {"black", {0, 0, 0, 1}},         {"orange", {1, 165.0f / 255, 0, 1}},
    {"brown", {165.0f / 255, 42.0f / 255, 42.0f / 255, 1}},
    {"maroon", {128.0f / 255, 0, 0, 1}},
    {"green", {0, 128.0f / 255, 0, 1}},
    {"olive", {128.0f / 255, 128.0f / 255, 0, 1}},
    {"navy", {0, 0, 128.0f / 255, 1}},
    {"teal", {0, 128.0f / 255, 128.0f / 255, 1}},
    {"magenta", {1, 0, 1, 1}},
}};

}  // namespace

std::string ColorToHex(const Color& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    const int v = Channel(channel);
    // The high half comes first: 128 gives 8 and 0, so "80".
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
  return out;
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
  // This must precede front(), which is undefined on an empty view.
  if (text.empty()) return std::nullopt;
  if (text.front() != '#') {
    for (const NamedColor& named : kNames)
      if (named.name == text) return named.color;
    return std::nullopt;
  }
  text.remove_prefix(1);
  const std::size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  // Alpha starts at 255, so the forms with three channels come out opaque.
  std::array<int, 4> channels = {0, 0, 0, 255};
  const bool shortForm = n <= 4;
  const std::size_t count = shortForm ? n : n / 2;
  for (std::size_t i = 0; i < count; ++i) {
    if (shortForm) {
      const int d = HexDigit(text[i]);
      if (d < 0) return std::nullopt;
      // Times 17 repeats the digit, as 16d + d: "8" becomes 136 (0x88) and "F" becomes 255.
      channels[i] = d * 17;
    } else {
      const int hi = HexDigit(text[2 * i]);
      const int lo = HexDigit(text[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i] = hi * 16 + lo;
    }
  }
  return Color{static_cast<float>(channels[0]) / 255.0f, static_cast<float>(channels[1]) / 255.0f,
               static_cast<float>(channels[2]) / 255.0f, static_cast<float>(channels[3]) / 255.0f};
}

}  // namespace engine
