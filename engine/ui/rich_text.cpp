/*
 * Scans label text once, left to right, copying characters to the plain string and cutting a span
 * whenever the effective style changes. ReadTag recognises a tag at the current position and
 * ParseRichText applies it to two depth counters and a colour stack; a tag that is refused falls
 * through to the character copy. Span offsets count bytes of the output, so removed tags leave no
 * gaps.
 */
#include "engine/ui/rich_text.h"

#include <optional>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TagKind { OpenBold, CloseBold, OpenItalic, CloseItalic, OpenColor, CloseColor };

struct Tag {
  TagKind kind;
  Color color;
  std::size_t length;  // bytes, '<' to '>' inclusive
};

// Expects `text` to start with '<'. The body up to the first '>' must match exactly, case
// included, so "<B>" and "<b >" are not tags.
std::optional<Tag> ReadTag(std::string_view text) {
  const auto close = text.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = text.substr(1, close - 1);
  const std::size_t length = close + 1;
  if (body == "b") return Tag{TagKind::OpenBold, {}, length};
  if (body == "/b") return Tag{TagKind::CloseBold, {}, length};
  if (body == "i") return Tag{TagKind::OpenItalic, {}, length};
  if (body == "/i") return Tag{TagKind::CloseItalic, {}, length};
  if (body == "/color") return Tag{TagKind::CloseColor, {}, length};
  constexpr std::string_view kColor = "color=";
  if (body.substr(0, kColor.size()) == kColor) {
    std::string_view value = body.substr(kColor.size());
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    Color color;
    if (ParseHexColor(value, color)) return Tag{TagKind::OpenColor, color, length};
  }
  return std::nullopt;
}

}  // namespace

// `out` is written only after every digit has parsed, so a failure leaves it untouched.
bool ParseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text.front() != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    // "#FF8000" gives 255, 128 and 0, so 1, about 0.502 and 0; alpha keeps its initial 1 when six
    // digits are given.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

void ParseRichText(std::string_view text, bool rich, bool baseBold, bool baseItalic,
                   RichText& out) {
  out.plain.clear();
  out.spans.clear();
  out.plain.reserve(text.size());

  // Depths rather than flags, so in "<b><b>x</b>y</b>" the y is still bold.
  int boldDepth = 0;
  int italicDepth = 0;
  std::vector<Color> colors;
  StyledSpan current;
  current.bold = baseBold;
  current.italic = baseItalic;

  // Ends the running span at the current output size if the style differs. "a<b>b</b>" gives 0 to
  // 1 plain and 1 to 2 bold; the empty span opened by "</b>" is dropped at the end.
  auto restyle = [&] {
    StyledSpan next;
    next.begin = static_cast<std::uint32_t>(out.plain.size());
    next.end = next.begin;
    next.bold = baseBold || boldDepth > 0;
    next.italic = baseItalic || italicDepth > 0;
    next.hasColor = !colors.empty();
    if (next.hasColor) next.color = colors.back();
    const bool same = next.bold == current.bold && next.italic == current.italic &&
                      next.hasColor == current.hasColor &&
                      (!next.hasColor || next.color == current.color);
    if (same) return;
    current.end = static_cast<std::uint32_t>(out.plain.size());
    if (current.end > current.begin) out.spans.push_back(current);
    current = next;
  };

  std::size_t pos = 0;
  while (pos < text.size()) {
    if (rich && text[pos] == '<') {
      if (const auto tag = ReadTag(text.substr(pos))) {
        bool consumed = true;
        switch (tag->kind) {
          case TagKind::OpenBold:
            ++boldDepth;
            break;
          case TagKind::OpenItalic:
            ++italicDepth;
            break;
          case TagKind::OpenColor:
            colors.push_back(tag->color);
            break;
          case TagKind::CloseBold:
            // With nothing open the tag is not consumed, and its characters are copied as text.
            consumed = boldDepth > 0;
            if (consumed) --boldDepth;
            break;
          case TagKind::CloseItalic:
            consumed = italicDepth > 0;
            if (consumed) --italicDepth;
            break;
          case TagKind::CloseColor:
            consumed = !colors.empty();
            if (consumed) colors.pop_back();
            break;
        }
        if (consumed) {
          pos += tag->length;
          restyle();
          continue;
        }
      }
    }
    const std::size_t start = pos;
    const char32_t cp = utf8::Next(text, pos);
    if (cp == utf8::kReplacement) {
      utf8::Append(out.plain, cp);
    } else {
      out.plain.append(text.substr(start, pos - start));
    }
  }
  current.end = static_cast<std::uint32_t>(out.plain.size());
  // Text that is empty or holds only tags still yields one empty span, so `spans` always has an
  // entry.
  if (current.end > current.begin || out.spans.empty()) out.spans.push_back(current);
}

}  // namespace engine
