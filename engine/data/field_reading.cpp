/*
 * Turns parsed YAML values into the typed values that component fields need: numbers, colours,
 * enum values, and references to nodes, components and bound methods. The public readers share one
 * contract: a bad value is reported to the ParseContext with its line and comes back empty or
 * null, so callers pass the failure on without a message of their own. References become positions
 * in the file's blueprint, which a BuildContext later maps to the live nodes of one build. Only
 * calls into a scene stay unresolved at reading; FindSceneCallTarget looks them up when a copy is
 * built and logs what it cannot find.
 */
#include "engine/data/field_reading.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include "engine/core/float_chars.h"
#include "engine/core/log.h"
#include "engine/data/build_context.h"
#include "engine/data/component_registry.h"

namespace engine {

namespace {

// Number text as YAML writes it; from_chars takes no leading '+'.
std::string_view NumberText(const YamlNode& yaml) {
  std::string_view text = yaml.scalar;
  // "+5" becomes "5"; a lone "+" is kept as it is, and then fails to parse as a number.
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  return text;
}

// Succeeds only when the whole text is a number: for an integer, "12px" stops at 'p' and "1.5" at
// '.', so both fail with `error` still clear. Callers read `error` after a failure to tell a
// number too large for N from text that is no number.
template <class N>
bool ParseNumber(std::string_view text, N& value, std::errc& error) {
  const char* end = text.data() + text.size();
  std::from_chars_result read;
  if constexpr (std::is_floating_point_v<N>) {
    read = FloatFromChars(text.data(), end, value);
  } else {
    read = std::from_chars(text.data(), end, value);
  }
  const auto [ptr, ec] = read;
  error = ec;
  return ec == std::errc() && ptr == end;
}

// Shared by the float and double readers, and by vectors and colour channels through them, so none
// of these values reaches a component as infinity or NaN.
template <class N>
std::optional<N> ReadFinite(const YamlNode& yaml, ParseContext& context) {
  if (!yaml.IsScalar()) {
    context.Error(yaml.line, "expected a number, got " + yaml.Describe());
    return std::nullopt;
  }
  N value{};
  std::errc error{};
  if (!ParseNumber(NumberText(yaml), value, error)) {
    context.Error(yaml.line, error == std::errc::result_out_of_range
                                 ? yaml.Describe() + " is out of range"
                                 : "expected a number, got " + yaml.Describe());
    return std::nullopt;
  }
  // Standard float parsing accepts words such as "inf" and "nan", so a successful parse alone does
  // not make the value finite.
  if (!std::isfinite(value)) {
    context.Error(yaml.line, "expected a finite number, got " + yaml.Describe());
    return std::nullopt;
  }
  return value;
}

// Both ends are allowed. A value outside is an error rather than clamped, so channels written as 0
// to 255 are noticed.
std::optional<float> ReadChannel(const YamlNode& yaml, ParseContext& context) {
  const std::optional<float> value = ReadFinite<float>(yaml, context);
  if (!value) return std::nullopt;
  if (*value < 0.0f || *value > 1.0f) {
    context.Error(yaml.line, "a colour channel goes from 0 to 1, got " + yaml.Describe());
    return std::nullopt;
  }
  return value;
}

// The digit's value from 0 to 15, or -1 for any other character; callers must test for -1 before
// combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Fails without reporting anything, so that ReadColor can name all accepted forms in one message.
// "#FF8000" gives 255/255 = 1, 128/255 = about 0.5 and 0.
std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 1 because six digits fill only the first three channels, which leaves such a
  // colour opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

const char* const kColorForms =
    "a colour (\"#RRGGBBAA\" or \"#RRGGBB\" in quotes, or [r, g, b, a])";

// The type's name for error messages. The base Component is named directly, and a type missing
// from the registry gets a general phrase, so composing a message cannot fail on the lookup.
std::string FieldTypeName(const ParseContext& context, std::type_index type) {
  if (type == std::type_index(typeid(Component))) return "component";
  if (const ComponentType* registered = context.Registry().FindType(type))
    return registered->Name();
  return "component of the field's type";
}

// The first component on the node whose type passes `fits`, by its slot.
template <class Fits>
std::optional<std::size_t> FindSlot(const NodeBlueprint& node, Fits&& fits) {
  for (std::size_t slot = 0; slot < node.components.size(); ++slot)
    if (fits(*node.components[slot].type)) return slot;
  return std::nullopt;
}

// Returns a pointer into `map`, valid only as long as that YAML tree. A missing key is reported at
// the map's line, a value of the wrong kind or an empty text at the value's own line.
const YamlNode* RequireScalar(const YamlNode& map, ParseContext& context, std::string_view key,
                              std::string_view what) {
  const YamlNode* value = map.Find(key);
  if (!value) {
    context.Error(map.line, "missing '" + std::string(key) + "' (" + std::string(what) + ")");
    return nullptr;
  }
  if (!value->IsScalar() || value->scalar.empty()) {
    std::string message = "'";
    message += key;
    message += "' should be ";
    message += what;
    context.Error(value->line, message + ", got " + value->Describe());
    return nullptr;
  }
  return value;
}

}  // namespace

std::optional<bool> ReadBool(const YamlNode& yaml, ParseContext& context) {
  if (yaml.IsScalar()) {
    const std::string& text = yaml.scalar;
    if (text == "true" || text == "True" || text == "TRUE") return true;
    if (text == "false" || text == "False" || text == "FALSE") return false;
  }
  context.Error(yaml.line, "expected true or false, got " + yaml.Describe());
  return std::nullopt;
}

// The number must be written whole: "3.0" is refused, and 3000000000 gets the out-of-range message
// because it exceeds 2147483647.
std::optional<std::int32_t> ReadInt(const YamlNode& yaml, ParseContext& context) {
  if (yaml.IsScalar()) {
    std::int32_t value = 0;
    std::errc error{};
    if (ParseNumber(NumberText(yaml), value, error)) return value;
    if (error == std::errc::result_out_of_range) {
      context.Error(yaml.line, yaml.Describe() + " is out of range for a 32-bit whole number");
      return std::nullopt;
    }
  }
  context.Error(yaml.line, "expected a whole number, got " + yaml.Describe());
  return std::nullopt;
}

std::optional<float> ReadFloat(const YamlNode& yaml, ParseContext& context) {
  return ReadFinite<float>(yaml, context);
}

std::optional<double> ReadDouble(const YamlNode& yaml, ParseContext& context) {
  return ReadFinite<double>(yaml, context);
}

// Any scalar is taken as its written text, so an unquoted 12 reads as "12".
std::optional<std::string> ReadString(const YamlNode& yaml, ParseContext& context) {
  if (yaml.IsScalar()) return yaml.scalar;
  if (yaml.IsNull()) return std::string();  // "text:" with nothing after it
  context.Error(yaml.line, "expected a text, got " + yaml.Describe());
  return std::nullopt;
}

std::optional<Vec2> ReadVec2(const YamlNode& yaml, ParseContext& context) {
  if (!yaml.IsSequence() || yaml.items.size() != 2) {
    context.Error(yaml.line, "expected [x, y], got " + yaml.Describe());
    return std::nullopt;
  }
  // Both items are read before either is checked, so two bad coordinates give two errors in one
  // load.
  const std::optional<float> x = ReadFinite<float>(yaml.items[0], context);
  const std::optional<float> y = ReadFinite<float>(yaml.items[1], context);
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

// A text must be in hex form; a list has three or four channels from 0 to 1. [1, 0.5, 0] is
// opaque, since alpha stays 1 unless a fourth item sets it.
std::optional<Color> ReadColor(const YamlNode& yaml, ParseContext& context) {
  if (yaml.IsScalar()) {
    if (std::optional<Color> color = ParseHexColor(yaml.scalar)) return color;
    context.Error(yaml.line, std::string("expected ") + kColorForms + ", got " + yaml.Describe());
    return std::nullopt;
  }
  if (yaml.IsSequence() && (yaml.items.size() == 3 || yaml.items.size() == 4)) {
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // A bad channel only clears this flag, so the remaining channels are still read and report
    // their own errors.
    bool ok = true;
    for (std::size_t i = 0; i < yaml.items.size(); ++i) {
      const std::optional<float> channel = ReadChannel(yaml.items[i], context);
      if (channel) {
        channels[i] = *channel;
      } else {
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  std::string message = std::string("expected ") + kColorForms + ", got " + yaml.Describe();
  // `color: #FF0000` is a colour to the eye and a comment to YAML.
  if (yaml.IsNull()) message += "; an unquoted # starts a comment";
  context.Error(yaml.line, message);
  return std::nullopt;
}

// Matches the registered names exactly, including case, and returns the stored 64-bit value;
// turning it back into the enum is left to the caller.
std::optional<std::int64_t> ReadEnum(const YamlNode& yaml, ParseContext& context,
                                     std::type_index enumType) {
  const EnumTable* table = context.Registry().FindEnum(enumType);
  if (!table) {
    context.Error(yaml.line, "the names of this field's values are not registered");
    return std::nullopt;
  }
  if (yaml.IsScalar()) {
    for (const auto& [name, value] : table->values)
      if (name == yaml.scalar) return value;
  }
  // Reached by an unknown name and by a value that is no scalar; the choices are listed in
  // registered order.
  std::string names;
  for (const auto& [name, value] : table->values) names += (names.empty() ? "" : ", ") + name;
  context.Error(yaml.line, "expected one of " + names + ", got " + yaml.Describe());
  return std::nullopt;
}

// Reports every unknown key, not just the first. It does not ask for missing keys, so an empty map
// passes; RequireScalar covers those.
bool CheckKeys(const YamlNode& map, ParseContext& context,
               std::initializer_list<std::string_view> allowed) {
  bool ok = true;
  for (const YamlNode::Entry& entry : map.entries) {
    bool known = false;
    for (std::string_view key : allowed) known = known || key == entry.key;
    if (known) continue;
    std::string expected;
    for (std::string_view key : allowed)
      expected += (expected.empty() ? "" : ", ") + std::string(key);
    context.Error(entry.keyLine, "unknown key '" + entry.key + "'; expected " + expected);
    ok = false;
  }
  return ok;
}

// Accepts both a bare name and a map with the single key `key`. Either way the result is the
// scalar node itself, so the caller still has the line for errors about the name.
const YamlNode* ReadNameOrKeyed(const YamlNode& yaml, ParseContext& context, std::string_view key,
                                std::string_view what) {
  if (yaml.IsScalar() && !yaml.scalar.empty()) return &yaml;
  if (yaml.IsMap()) {
    if (!CheckKeys(yaml, context, {key})) return nullptr;
    return RequireScalar(yaml, context, key, "the name of " + std::string(what));
  }
  context.Error(yaml.line, "expected " + std::string(what) + " ({" + std::string(key) +
                               ": Name} or a name), got " + yaml.Describe());
  return nullptr;
}

// The result counts from the start of this file's nodes; BuildContext::Node adds the build's base
// to it, so one parsed reference serves many copies.
std::optional<std::size_t> ReadNodeRef(const YamlNode& yaml, ParseContext& context) {
  if (!yaml.IsMap()) {
    context.Error(yaml.line, "expected {node: path}, got " + yaml.Describe());
    return std::nullopt;
  }
  if (!CheckKeys(yaml, context, {"node"})) return std::nullopt;
  const YamlNode* path = RequireScalar(yaml, context, "node", "a node path");
  if (!path) return std::nullopt;
  return context.FindNode(path->scalar, path->line);
}

// Finds the component in the blueprint, not in a live node. With a node listing Image then Button,
// {node: path, component: Button} gives slot 1; leaving out `component` takes the first slot that
// passes `fits`.
std::optional<ComponentSlot> ReadComponentRef(const YamlNode& yaml, ParseContext& context,
                                              const std::function<bool(const ComponentType&)>& fits,
                                              std::type_index fieldType) {
  if (!yaml.IsMap()) {
    context.Error(yaml.line, "expected {node: path, component: Type}, got " + yaml.Describe());
    return std::nullopt;
  }
  if (!CheckKeys(yaml, context, {"node", "component"})) return std::nullopt;
  const YamlNode* path = RequireScalar(yaml, context, "node", "a node path");
  if (!path) return std::nullopt;
  const std::optional<std::size_t> node = context.FindNode(path->scalar, path->line);
  if (!node) return std::nullopt;
  const NodeBlueprint& blueprint = context.Node(*node);

  if (const YamlNode* named = yaml.Find("component")) {
    if (!named->IsScalar()) {
      context.Error(named->line, "'component' should be a type name, got " + named->Describe());
      return std::nullopt;
    }
    const ComponentType* type = context.Registry().FindType(named->scalar);
    if (!type) {
      context.Error(named->line, "unknown component type '" + named->scalar + "'");
      return std::nullopt;
    }
    // Checked on the named type before the node is searched, so a type the field cannot hold gets
    // its own message even when the node has one.
    if (!fits(*type)) {
      context.Error(named->line,
                    "a " + type->Name() + " is not a " + FieldTypeName(context, fieldType));
      return std::nullopt;
    }
    // IsA also accepts derived types, so naming a base finds the first component derived from it.
    const std::optional<std::size_t> slot =
        FindSlot(blueprint, [&](const ComponentType& candidate) { return candidate.IsA(*type); });
    if (!slot) {
      context.Error(named->line, "the node at '" + path->scalar + "' has no " + type->Name());
      return std::nullopt;
    }
    return ComponentSlot{*node, *slot};
  }
  // The order in the file decides here: placing another fitting component earlier on the node
  // changes what the reference means.
  const std::optional<std::size_t> slot = FindSlot(blueprint, fits);
  if (!slot) {
    context.Error(path->line,
                  "the node at '" + path->scalar + "' has no " + FieldTypeName(context, fieldType));
    return std::nullopt;
  }
  return ComponentSlot{*node, *slot};
}

// Checks a whole call at parse time: keys, target, method and argument type. MakeBoundInvoker
// relies on the last check, as it has no call to make when the event gives nothing and the method
// wants a value.
std::optional<BoundMethod> ReadBoundMethod(const YamlNode& yaml, ParseContext& context,
                                           std::optional<std::type_index> argument,
                                           std::string_view argumentName) {
  if (!yaml.IsMap()) {
    context.Error(yaml.line,
                  "expected {node: path, component: Type, method: Name}, got " + yaml.Describe());
    return std::nullopt;
  }
  if (!CheckKeys(yaml, context, {"node", "scene", "component", "method"})) return std::nullopt;
  const bool inScene = yaml.Find("scene") != nullptr;
  if (inScene && yaml.Find("node")) {
    context.Error(yaml.line, "a call names either a node of this file or one of the scene");
    return std::nullopt;
  }
  if (inScene && !context.InTemplate()) {
    context.Error(yaml.Find("scene")->line,
                  "only a template calls into the scene its copy is made in; here write "
                  "{node: path, ...}");
    return std::nullopt;
  }
  // All three keys are read before the test below, so one pass reports everything missing from the
  // entry.
  const YamlNode* path = RequireScalar(yaml, context, inScene ? "scene" : "node", "a node path");
  const YamlNode* typeName = RequireScalar(yaml, context, "component", "a component type");
  const YamlNode* methodName = RequireScalar(yaml, context, "method", "a method name");
  if (!path || !typeName || !methodName) return std::nullopt;

  // The scene's nodes are not known until a copy is made; this file's are known now.
  const std::optional<std::size_t> node =
      inScene ? std::optional<std::size_t>(0) : context.FindNode(path->scalar, path->line);
  const ComponentType* type = context.Registry().FindType(typeName->scalar);
  if (!type) context.Error(typeName->line, "unknown component type '" + typeName->scalar + "'");
  if (!node || !type) return std::nullopt;

  // For a scene call, node 0 and slot 0 are mere placeholders that let the shared checks pass.
  // They point at an unrelated component, so users of the result must test `inScene` before using
  // `target`.
  std::optional<std::size_t> slot = 0;
  if (!inScene) {
    slot = FindSlot(context.Node(*node),
                    [&](const ComponentType& candidate) { return candidate.IsA(*type); });
    if (!slot) {
      context.Error(typeName->line, "the node at '" + path->scalar + "' has no " + type->Name());
      return std::nullopt;
    }
  }
  // Looked up on the type the file names, even when the slot holds a derived one. A derived type
  // has its base's methods here only if its registration took them with Extends.
  const MethodInfo* method = type->FindMethod(methodName->scalar);
  if (!method) {
    context.Error(methodName->line,
                  type->Name() + " has no bound method '" + methodName->scalar + "'");
    return std::nullopt;
  }
  // A method without an argument fits any event, whose value is then dropped. Otherwise the types
  // must be identical, with no conversion: a float method refuses an int event, and also an event
  // that gives nothing, as an empty optional differs from a filled one.
  if (method->argument && method->argument != argument) {
    context.Error(methodName->line, type->Name() + "." + method->name + " takes " +
                                        method->argumentName + "; this event gives " +
                                        std::string(argumentName));
    return std::nullopt;
  }
  BoundMethod bound;
  bound.target = {*node, *slot};
  // Points into the registered type's deque, where adding methods does not move entries; the
  // registry must outlive the binding.
  bound.method = method;
  // For example "Phone/Lock/Button.Press", from the path, the type named in the file and the
  // method.
  bound.label = path->scalar + "/" + type->Name() + "." + method->name;
  bound.file = context.File();
  bound.line = yaml.line;
  // The label at this point includes the item's index. ControlEvent's Parse then replaces it with
  // the event's own label, while the scene target below keeps this one for its log messages.
  bound.event = context.Label();
  if (inScene)
    bound.inScene =
        SceneCallTarget{path->scalar, type, {context.File(), path->line, context.Label(), ""}};
  return bound;
}

// Runs for each copy being built, since the same call can meet a different scene each time. Null
// means the reason has been logged; the event's Apply then skips this call and binds the others.
Component* FindSceneCallTarget(const SceneCallTarget& call, const BuildContext& build) {
  // No ParseContext exists at build time, so the place saved while parsing is copied and given the
  // message, leaving the shared blueprint unchanged.
  auto fail = [&](std::string message) -> Component* {
    DataError error = call.where;
    error.message = std::move(message);
    Log::Error(error.ToString());
    return nullptr;
  };
  const ScenePaths* scene = build.TargetScene();
  if (!scene)
    return fail("no scene to find '" + call.path + "' in: this copy is made outside any scene");
  SceneNode* node = scene->Find(call.path);
  if (!node)
    return fail("no node at path '" + call.path + "' in " + scene->Describe() +
                " that this copy is made in");
  // Tests live components rather than blueprint types, and takes the first that is of the named
  // type or derived from it. The node keeps ownership of the component returned.
  for (const auto& component : node->Components())
    if (call.type->IsInstance(*component)) return component.get();
  return fail("the node at '" + call.path + "' in " + scene->Describe() + " has no " +
              call.type->Name());
}

}  // namespace engine
