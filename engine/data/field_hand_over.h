#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/control_event.h"
#include "engine/core/ref.h"

namespace engine {

// What a single instance's hand-over (single_instance.h) does with a field kind:
//   kAdopts:    the kind is a reference; the instance takes the newcomer's value where its own
//               reads null (ReadsNull);
//   kRedirects: the kind can name a component; Redirect makes it name `to` where it named
//               `from`.
// Plain values (numbers, texts, colours, settings) are neither: the instance keeps its own.
template <class V>
struct FieldHandOver {
  static constexpr bool kAdopts = false;
  static constexpr bool kRedirects = false;
};

template <class T>
struct FieldHandOver<Ref<T>> {
  static constexpr bool kAdopts = true;
  static constexpr bool kRedirects = std::is_base_of_v<Component, T>;
  static bool ReadsNull(const Ref<T>& value) { return !value; }
  static void Redirect(Ref<T>& value, const Component& from, Component& to) {
    if constexpr (kRedirects) {
      if (value.Identity() == from.Anchor().get()) value = Ref<T>(dynamic_cast<T*>(&to));
    }
  }
};

// Templates, pictures and clips: they outlive every scene, so only an unset one is replaced.
template <class X>
struct FieldHandOver<const X*> {
  static constexpr bool kAdopts = true;
  static constexpr bool kRedirects = false;
  static bool ReadsNull(const X* value) { return value == nullptr; }
};

// Content records.
template <class R>
struct FieldHandOver<std::shared_ptr<const R>> {
  static constexpr bool kAdopts = true;
  static constexpr bool kRedirects = false;
  static bool ReadsNull(const std::shared_ptr<const R>& value) { return value == nullptr; }
};

// A list of references reads null when every element does (an empty one too).
template <class X>
struct FieldHandOver<std::vector<X>> {
  using Element = FieldHandOver<X>;
  static constexpr bool kAdopts = Element::kAdopts;
  static constexpr bool kRedirects = Element::kRedirects;
  static bool ReadsNull(const std::vector<X>& values) {
    return std::all_of(values.begin(), values.end(),
                       [](const X& value) { return Element::ReadsNull(value); });
  }
  static void Redirect(std::vector<X>& values, const Component& from, Component& to) {
    for (X& value : values) Element::Redirect(value, from, to);
  }
};

template <class... Args>
struct FieldHandOver<ControlEvent<Args...>> {
  static constexpr bool kAdopts = false;
  static constexpr bool kRedirects = true;
  static void Redirect(ControlEvent<Args...>& event, const Component& from, Component& to) {
    event.Redirect(from, to);
  }
};

}  // namespace engine
