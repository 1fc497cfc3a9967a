#pragma once

#include <optional>
#include <string>

#include "engine/data/field_traits.h"
#include "engine/io/asset_catalogue.h"

namespace engine {

// The name of a scene that a component loads (the scene a reset leads to), as a field kind of
// its own: scene files write the name ("TitleScene"), and reading the file refuses a name that
// no scene file has, so a misspelt scene is found when the file is read or checked rather than
// when the player presses the button.
struct SceneName {
  std::string name;

  bool operator==(const SceneName&) const = default;
};

template <>
struct FieldTraits<SceneName> : PlainFieldTraits<SceneName> {
  static std::optional<SceneName> Parse(const YamlNode& yaml, ParseContext& context) {
    if (!yaml.IsScalar() || yaml.scalar.empty()) {
      context.Error(yaml, "expected the name of a scene, got " + yaml.Describe());
      return std::nullopt;
    }
    if (!context.Catalogue().FindScene(yaml.scalar)) {
      context.Error(yaml, "no scene '" + yaml.scalar + "' in the assets");
      return std::nullopt;
    }
    return SceneName{yaml.scalar};
  }
};

}  // namespace engine
