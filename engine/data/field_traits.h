#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/data/build_context.h"
#include "engine/data/field_reading.h"
#include "engine/data/parse_context.h"
#include "engine/data/yaml_tree.h"

namespace engine {

// How a field kind is read from a file and written into a component. A specialisation has
//   using Parsed = ...;   // what is kept from the file (a value, or positions of nodes)
//   static std::optional<Parsed> Parse(const YamlNode&, ParseContext&);  // errors via context
// and either
//   static V Resolve(const Parsed&, const BuildContext&);  // the field's value in one build
// or, for a kind that adds to the field rather than replacing it,
//   static void Apply(const Parsed&, V& field, const BuildContext&);
// Parse runs once per file; Resolve or Apply once per build (a template builds many times).
// A new field kind is one more specialisation; there is no other place to register it.
template <class V>
struct FieldTraits;

// Kinds whose value is complete once read.
template <class V>
struct PlainFieldTraits {
  using Parsed = V;
  static const V& Resolve(const Parsed& parsed, const BuildContext&) { return parsed; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static std::optional<bool> Parse(const YamlNode& yaml, ParseContext& context) {
    return ReadBool(yaml, context);
  }
};

template <>
struct FieldTraits<std::int32_t> : PlainFieldTraits<std::int32_t> {
  static std::optional<std::int32_t> Parse(const YamlNode& yaml, ParseContext& context) {
    return ReadInt(yaml, context);
  }
};

template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
  static std::optional<float> Parse(const YamlNode& yaml, ParseContext& context) {
    return ReadFloat(yaml, context);
  }
};

template <>
struct FieldTraits<double> : PlainFieldTraits<double> {
  static std::optional<double> Parse(const YamlNode& yaml, ParseContext& context) {
    return ReadDouble(yaml, context);
  }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static std::optional<std::string> Parse(const YamlNode& yaml, ParseContext& context) {
    return ReadString(yaml, context);
  }
};

template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
  static std::optional<Vec2> Parse(const YamlNode& yaml, ParseContext& context) {
    return ReadVec2(yaml, context);
  }
};

template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static std::optional<Color> Parse(const YamlNode& yaml, ParseContext& context) {
    return ReadColor(yaml, context);
  }
};

// Enums are written by name; the names come from ComponentRegistry::Enum<E>.
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> : PlainFieldTraits<E> {
  static std::optional<E> Parse(const YamlNode& yaml, ParseContext& context) {
    const std::optional<std::int64_t> value = ReadEnum(yaml, context, typeid(E));
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
  }
};

}  // namespace engine
