/*
 * Turns a rect map into anchors, pivot and offsets. The anchors and pivot are settled first, since
 * size and position are laid out around the pivot. Offsets then come either straight from the file
 * or from the size, position and margin shorthands, never from both. Value errors are gathered so
 * that one reading can report several, and a single failure withholds the whole rect; a value that
 * is no map, an unaccepted key or mixed offset styles end the reading at once.
 */
#include "engine/data/rect_reader.h"

#include <array>
#include <string_view>

#include "engine/data/field_reading.h"

namespace engine {

namespace {

// Fractions of the parent: min equal to max on an axis anchors it to a point, and different values
// stretch it.
struct AnchorPreset {
  std::string_view name;
  Vec2 min;
  Vec2 max;
  Vec2 pivot;
};

// y grows downwards: 0 is the parent's top edge.
constexpr std::array<AnchorPreset, 16> kPresets{{
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"top-left", {0, 0}, {0, 0}, {0, 0}},
    {"top", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"top-right", {1, 0}, {1, 0}, {1, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 1}, {0, 1}, {0, 1}},
    {"bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom-right", {1, 1}, {1, 1}, {1, 1}},
    {"stretch-top", {0, 0}, {1, 0}, {0.5f, 0}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"stretch-bottom", {0, 1}, {1, 1}, {0.5f, 1}},
    {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
}};

bool ReadAnchor(const YamlNode& yaml, ParseContext& context, RectTransform& rect) {
  ParseContext::LabelScope scope(context, ".anchor");
  if (yaml.IsScalar()) {
    for (const AnchorPreset& preset : kPresets) {
      if (preset.name == yaml.scalar) {
        rect.anchorMin = preset.min;
        rect.anchorMax = preset.max;
        rect.pivot = preset.pivot;
        return true;
      }
    }
    std::string names;
    for (const AnchorPreset& preset : kPresets)
      names += (names.empty() ? "" : ", ") + std::string(preset.name);
    context.Error(yaml.line, "unknown anchor " + yaml.Describe() + "; expected " + names +
                                 " or a point [x, y]");
    return false;
  }
  // Anything but a scalar is tried as a point, which then serves as both anchors and the pivot:
  // [0.25, 1] pins the node to a quarter of the width on the bottom edge.
  const std::optional<Vec2> point = ReadVec2(yaml, context);
  if (!point) return false;
  rect.anchorMin = rect.anchorMax = rect.pivot = *point;
  return true;
}

// A missing key counts as success and leaves out as it was; that is how the defaults and the
// values set by the anchor survive.
bool ReadPart(const YamlNode& rect, ParseContext& context, std::string_view key, Vec2& out) {
  const YamlNode* value = rect.Find(key);
  if (!value) return true;
  std::string suffix = ".";
  suffix += key;
  ParseContext::LabelScope scope(context, suffix);
  const std::optional<Vec2> read = ReadVec2(*value, context);
  if (read) out = *read;
  return read.has_value();
}

// [left, top, right, bottom] or one number for all four.
bool ReadMargin(const YamlNode& yaml, ParseContext& context, std::array<float, 4>& margin) {
  ParseContext::LabelScope scope(context, ".margin");
  if (yaml.IsScalar()) {
    const std::optional<float> all = ReadFloat(yaml, context);
    if (!all) return false;
    margin.fill(*all);
    return true;
  }
  if (!yaml.IsSequence() || yaml.items.size() != 4) {
    context.Error(yaml.line,
                  "expected a number or [left, top, right, bottom], got " + yaml.Describe());
    return false;
  }
  // Reads on after a bad side so that all four are checked; the caller drops the partly filled
  // margin.
  bool ok = true;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<float> side = ReadFloat(yaml.items[i], context);
    if (side) {
      margin[i] = *side;
    } else {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

std::optional<RectTransform> ReadRect(const YamlNode& yaml, ParseContext& context) {
  if (!yaml.IsMap()) {
    context.Error(yaml.line, "expected a map of rect values, got " + yaml.Describe());
    return std::nullopt;
  }
  if (!CheckKeys(yaml, context,
                 {"anchor", "anchorMin", "anchorMax", "pivot", "offsetMin", "offsetMax", "size",
                  "position", "margin"})) {
    return std::nullopt;
  }
  RectTransform rect;
  bool ok = true;
  // The reader stands left of && so that it runs even after an earlier failure. The anchor must
  // come first: the explicit keys below overwrite what it set.
  if (const YamlNode* anchor = yaml.Find("anchor")) ok = ReadAnchor(*anchor, context, rect) && ok;
  ok = ReadPart(yaml, context, "anchorMin", rect.anchorMin) && ok;
  ok = ReadPart(yaml, context, "anchorMax", rect.anchorMax) && ok;
  ok = ReadPart(yaml, context, "pivot", rect.pivot) && ok;

  const bool explicitOffsets = yaml.Find("offsetMin") || yaml.Find("offsetMax");
  const bool shorthandOffsets = yaml.Find("size") || yaml.Find("position") || yaml.Find("margin");
  if (explicitOffsets && shorthandOffsets) {
    context.Error(yaml.line,
                  "offsetMin and offsetMax cannot be mixed with size, position or margin");
    return std::nullopt;
  }
  if (explicitOffsets) {
    ok = ReadPart(yaml, context, "offsetMin", rect.offsetMin) && ok;
    ok = ReadPart(yaml, context, "offsetMax", rect.offsetMax) && ok;
  } else {
    Vec2 size;
    Vec2 position;
    std::array<float, 4> margin{};
    ok = ReadPart(yaml, context, "size", size) && ok;
    ok = ReadPart(yaml, context, "position", position) && ok;
    if (const YamlNode* value = yaml.Find("margin")) ok = ReadMargin(*value, context, margin) && ok;
    // Centered with size [100, 40] and position [10, 0], x runs from 10 - 50 = -40 to 10 + 50 = 60
    // and y from -20 to 20. The margin is added on the min side and taken off the max side, so
    // positive values move both edges inwards.
    rect.offsetMin = {position.x - rect.pivot.x * size.x + margin[0],
                      position.y - rect.pivot.y * size.y + margin[1]};
    rect.offsetMax = {position.x + (1.0f - rect.pivot.x) * size.x - margin[2],
                      position.y + (1.0f - rect.pivot.y) * size.y - margin[3]};
  }
  if (!ok) return std::nullopt;
  return rect;
}

}  // namespace engine
