#pragma once

#include <string>
#include <vector>

#include "engine/core/field_rewriter.h"
#include "engine/data/component_registry.h"

namespace engine {

// The single instances' hand-over over the fields that the registry declares for scene data:
//   RegistryFieldRewriter rewriter(registry);
//   engine.GetServices().Provide<FieldRewriter>(&rewriter);
// A component whose own type is not registered has nothing adopted or redirected. The registry
// must outlive the engine's scenes.
class RegistryFieldRewriter final : public FieldRewriter {
 public:
  explicit RegistryFieldRewriter(const ComponentRegistry& registry) : registry_(registry) {}

  std::vector<std::string> AdoptReferences(Component& instance,
                                           const Component& newcomer) const override;
  void Redirect(Component& component, const Component& from, Component& to) const override;

 private:
  const ComponentRegistry& registry_;
};

}  // namespace engine
