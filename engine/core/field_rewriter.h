#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Rewrites the fields that scene data sets, for a single instance's hand-over (see
// single_instance.h). Only the layer that declares every component type's fields (the data
// layer's registry) can implement it; a program provides one through the engine's services.
// Without one, newcomers still stand down, but nothing is adopted or redirected.
class FieldRewriter {
 public:
  virtual ~FieldRewriter() = default;

  // Copies into `instance` each reference field of `newcomer` (a component of the same type)
  // that reads null in `instance`, having died with an earlier scene or never been set, and
  // not in `newcomer`. Returns the names of the fields copied, in declaration order.
  virtual std::vector<std::string> AdoptReferences(Component& instance,
                                                   const Component& newcomer) const = 0;

  // Makes every component reference and every control event of `component` (its scene-bound
  // calls and its run-time method listeners) that names `from` name `to` instead. Nothing
  // changes unless `to` is of the same type as `from`.
  virtual void Redirect(Component& component, const Component& from, Component& to) const = 0;
};

}  // namespace engine
