#include "engine/data/component_type.h"

#include <stdexcept>

namespace engine {

namespace {

// Names the loader uses itself on every component entry.
bool IsReservedFieldName(std::string_view name) {
  return name == "type" || name == "enabled";
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view name) const {
  for (const FieldInfo& field : fields_)
    if (field.name == name) return &field;
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
  for (const MethodInfo& method : methods_)
    if (method.name == name) return &method;
  return nullptr;
}

// Registering is done once at start-up by code; a mistake there is a programming error that
// should stop the program at once rather than surface as a puzzling scene error later.
void ComponentType::AddField(FieldInfo field) {
  if (IsReservedFieldName(field.name))
    throw std::invalid_argument(name_ + ": the field name '" + field.name + "' is reserved");
  if (FindField(field.name))
    throw std::invalid_argument(name_ + ": the field '" + field.name + "' is registered twice");
  fields_.push_back(std::move(field));
}

void ComponentType::AddMethod(MethodInfo method) {
  if (FindMethod(method.name))
    throw std::invalid_argument(name_ + ": the method '" + method.name + "' is registered twice");
  methods_.push_back(std::move(method));
}

const Component& ComponentType::Prototype() const {
  if (!prototype_) prototype_ = create_();
  return *prototype_;
}

}  // namespace engine
