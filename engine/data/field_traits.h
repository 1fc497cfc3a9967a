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

// Kinds read by one of the field readers.
template <class V, std::optional<V> (*Read)(const YamlNode&, ParseContext&)>
struct ReadFieldTraits : PlainFieldTraits<V> {
  static std::optional<V> Parse(const YamlNode& yaml, ParseContext& context) {
    return Read(yaml, context);
  }
};

template <>
struct FieldTraits<bool> : ReadFieldTraits<bool, &ReadBool> {};
template <>
struct FieldTraits<std::int32_t> : ReadFieldTraits<std::int32_t, &ReadInt> {};
template <>
struct FieldTraits<float> : ReadFieldTraits<float, &ReadFloat> {};
template <>
struct FieldTraits<double> : ReadFieldTraits<double, &ReadDouble> {};
template <>
struct FieldTraits<std::string> : ReadFieldTraits<std::string, &ReadString> {};
template <>
struct FieldTraits<Vec2> : ReadFieldTraits<Vec2, &ReadVec2> {};
template <>
struct FieldTraits<Color> : ReadFieldTraits<Color, &ReadColor> {};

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
