#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/data/parse_context.h"
#include "engine/data/yaml_tree.h"

namespace engine {

class BuildContext;
class Component;
class ComponentType;
struct MethodInfo;

// The readers behind the standard field kinds, for FieldTraits and for new kinds built on
// them. Each reports its own error through the context and returns nothing on failure.

std::optional<bool> ReadBool(const YamlNode& yaml, ParseContext& context);
std::optional<std::int32_t> ReadInt(const YamlNode& yaml, ParseContext& context);
std::optional<float> ReadFloat(const YamlNode& yaml, ParseContext& context);
std::optional<double> ReadDouble(const YamlNode& yaml, ParseContext& context);
std::optional<std::string> ReadString(const YamlNode& yaml, ParseContext& context);
std::optional<Vec2> ReadVec2(const YamlNode& yaml, ParseContext& context);
std::optional<Color> ReadColor(const YamlNode& yaml, ParseContext& context);
// A name from the table registered for the enum type, as its underlying value.
std::optional<std::int64_t> ReadEnum(const YamlNode& yaml, ParseContext& context,
                                     std::type_index enumType);

// A map whose keys must all be among `allowed`; reports the others.
bool CheckKeys(const YamlNode& map, ParseContext& context,
               std::initializer_list<std::string_view> allowed);

// A name written plainly or as {key: name} ({template: InboxEntry}). Returns the scalar that
// holds the name.
const YamlNode* ReadNameOrKeyed(const YamlNode& yaml, ParseContext& context, std::string_view key,
                                std::string_view what);

// {node: path}: the node's position in the file.
std::optional<std::size_t> ReadNodeRef(const YamlNode& yaml, ParseContext& context);

struct ComponentSlot {
  std::size_t node = 0;
  std::size_t slot = 0;
};

// {node: path, component: TypeName} or {node: path}. `fits` says whether components of a
// registered type can be held by the field; `fieldType` names the field's component type for
// messages.
std::optional<ComponentSlot> ReadComponentRef(const YamlNode& yaml, ParseContext& context,
                                              const std::function<bool(const ComponentType&)>& fits,
                                              std::type_index fieldType);

// A call that a template's control event makes into the scene its copy is made in
// ({scene: path, ...}): the node is looked up when the copy is made.
struct SceneCallTarget {
  std::string path;  // from the scene's top
  const ComponentType* type = nullptr;
  DataError where;  // the template's file, line and field, for the error when it is missing
};

struct BoundMethod {
  ComponentSlot target;  // in the file; unused for a call into the scene
  const MethodInfo* method = nullptr;
  std::string label;  // "Managers/SwitchState.TransitionBack"
  std::optional<SceneCallTarget> inScene;
  // Where the call is written, and the event it is a call of ("Button.onClick"), for the
  // checker's findings.
  std::string file;
  int line = 0;
  std::string event;
};

// One bound call of a control event: {node: path, component: TypeName, method: Name}, or in a
// template file {scene: path, ...} for a component of the scene its copy is made in. The
// method must take nothing, or `argument` (the event's value type) when the event gives one.
std::optional<BoundMethod> ReadBoundMethod(const YamlNode& yaml, ParseContext& context,
                                           std::optional<std::type_index> argument,
                                           std::string_view argumentName);

// The component a call into the scene names, in the scene the build is for. Null when it is
// not there, after an error line that gives the template's file, line and field.
Component* FindSceneCallTarget(const SceneCallTarget& call, const BuildContext& build);

// For messages: "a number", "a text", "true or false".
template <class A>
std::string ValueKindName() {
  if constexpr (std::is_same_v<A, bool>) {
    return "true or false";
  } else if constexpr (std::is_integral_v<A>) {
    return "a whole number";
  } else if constexpr (std::is_floating_point_v<A>) {
    return "a number";
  } else if constexpr (std::is_same_v<A, std::string>) {
    return "a text";
  } else {
    return "a value";
  }
}

}  // namespace engine
