/*
 * Turns an inline YAML map into TransitionSettings, starting from the struct's defaults and
 * overwriting the keys that are present. A bad value is noted in a flag instead of ending the
 * parse, so one pass can report several mistakes; the settings are returned only if every value
 * passed.
 */
#pragma once

#include <optional>

#include "engine/data/field_traits.h"
#include "engine/ui/transition_settings.h"

namespace engine {

// Transition settings in scene files, written inline:
//   transition: {look: Fade, color: "#0B0F1AFF", duration: 0.6, cutPoint: 0.5}
// The names of TransitionLook are registered with the transition components.
template <>
struct FieldTraits<TransitionSettings> : PlainFieldTraits<TransitionSettings> {
  static std::optional<TransitionSettings> Parse(const YamlNode& yaml, ParseContext& context) {
    if (!yaml.IsMap()) {
      context.Error(yaml.line, "expected {look, color, duration, cutPoint}, got " + yaml.Describe());
      return std::nullopt;
    }
    // A failed key check ends the parse before any value is read.
    if (!CheckKeys(yaml, context, {"look", "color", "duration", "cutPoint"})) return std::nullopt;
    // A map with only `duration: 1` keeps the Fade look and the cut at 0.5.
    TransitionSettings settings;
    bool ok = true;
    if (const YamlNode* look = yaml.Find("look")) {
      const auto value = ReadEnum(*look, context, typeid(TransitionLook));
      if (value) settings.look = static_cast<TransitionLook>(*value);
      ok = ok && value.has_value();
    }
    if (const YamlNode* color = yaml.Find("color")) {
      const auto value = ReadColor(*color, context);
      if (value) settings.color = *value;
      ok = ok && value.has_value();
    }
    if (const YamlNode* duration = yaml.Find("duration")) {
      const auto value = ReadFloat(*duration, context);
      if (value && *value < 0.0f) context.Error(duration->line, "a duration cannot be negative");
      // An out-of-range value is stored too, but ok turns false and the settings are dropped: -1
      // gives an error and nullopt.
      if (value) settings.duration = *value;
      ok = ok && value.has_value() && *value >= 0.0f;
    }
    // 0 and 1 are both valid: at 0 no time goes to covering, at 1 none to uncovering.
    if (const YamlNode* cut = yaml.Find("cutPoint")) {
      const auto value = ReadFloat(*cut, context);
      if (value && (*value < 0.0f || *value > 1.0f))
        context.Error(cut->line, "the cut point is a fraction of the duration, 0 to 1");
      if (value) settings.cutPoint = *value;
      ok = ok && value.has_value() && *value >= 0.0f && *value <= 1.0f;
    }
    if (!ok) return std::nullopt;
    return settings;
  }
};

}  // namespace engine
