/*
 * Carries references between live components through the optional per-field functions of their
 * registered type. A type the registry does not know, or a field without the function, is passed
 * over silently.
 */
#include "engine/data/registry_field_rewriter.h"

#include <typeindex>

namespace engine {

std::vector<std::string> RegistryFieldRewriter::AdoptReferences(Component& instance,
                                                                const Component& newcomer) const {
  std::vector<std::string> adopted;
  if (typeid(instance) != typeid(newcomer)) return adopted;
  const ComponentType* type = registry_.FindType(std::type_index(typeid(instance)));
  if (type == nullptr) return adopted;
  for (const FieldInfo& field : type->Fields())
    if (field.adopt && field.adopt(instance, newcomer)) adopted.push_back(field.name);
  return adopted;
}

void RegistryFieldRewriter::Redirect(Component& component, const Component& from,
                                     Component& to) const {
  // Only from and to must match in type; the fields rewritten are those of component, which may be
  // of another type.
  if (typeid(from) != typeid(to)) return;
  const ComponentType* type = registry_.FindType(std::type_index(typeid(component)));
  if (type == nullptr) return;
  for (const FieldInfo& field : type->Fields())
    if (field.redirect) field.redirect(component, from, to);
}

}  // namespace engine
