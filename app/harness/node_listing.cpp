/*
 * Builds the listing as one string: the persistent scene first, then the loaded scenes, with a
 * recursive walk handing the path so far and the shared output string down the tree. For a
 * control, the labels of the calls bound to its events are gathered into a list and joined onto
 * its line. Nothing in the engine is changed.
 */
#include "app/harness/node_listing.h"

#include <vector>

#include "engine/core/control_event.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/swipe_area.h"

namespace unread {
namespace {

// A template because events differ in their argument lists. It appends, so a control with several
// events ends up with one list, in the order the events are added.
template <class... Args>
void AddCalls(std::vector<std::string>& calls, const engine::ControlEvent<Args...>& event) {
  for (const auto& call : event.BoundCalls()) calls.push_back(call.label);
}

std::string Joined(const std::vector<std::string>& calls) {
  if (calls.empty()) return " (no design method bound; code listens)";
  std::string text = " ->";
  for (std::size_t i = 0; i < calls.size(); ++i) text += (i == 0 ? " " : ", ") + calls[i];
  return text;
}

// "tap: Button -> ...", or nothing for a node that is not a control.
std::string ControlText(const engine::SceneNode& node) {
  // The first matching component decides: a node with both a Button and a Slider is listed as a
  // Button.
  std::vector<std::string> calls;
  if (const auto* button = node.GetComponent<engine::Button>()) {
    AddCalls(calls, button->onClick);
    return "tap: Button" + Joined(calls);
  }
  if (const auto* field = node.GetComponent<engine::InputField>()) {
    AddCalls(calls, field->onValueChanged);
    AddCalls(calls, field->onEndEdit);
    return "type: InputField" + Joined(calls);
  }
  if (const auto* slider = node.GetComponent<engine::Slider>()) {
    AddCalls(calls, slider->onValueChanged);
    return "press, release: Slider" + Joined(calls);
  }
  if (const auto* swipe = node.GetComponent<engine::SwipeArea>()) {
    AddCalls(calls, swipe->onSwipeLeft);
    AddCalls(calls, swipe->onSwipeRight);
    AddCalls(calls, swipe->onTap);
    return "press, release: SwipeArea" + Joined(calls);
  }
  return {};
}

void List(const engine::SceneNode& node, const std::string& path, std::string& out) {
  // Leaves out the children too, whereas an inactive node is listed and its children are still
  // walked.
  if (node.IsDestroyRequested()) return;
  out += path;
  if (!node.ActiveInHierarchy()) out += " (inactive)";
  if (const std::string control = ControlText(node); !control.empty()) out += "\t" + control;
  out += '\n';
  for (const auto& child : node.Children()) List(*child, path + "/" + child->Name(), out);
}

void ListScene(const engine::Scene& scene, std::string& out) {
  // Paths start at the top node's name; the scene's root is not part of them.
  for (const auto& top : scene.Root().Children()) List(*top, top->Name(), out);
}

}  // namespace

std::string ListNodes(engine::Engine& engine) {
  std::string out;
  ListScene(engine.PersistentScene(), out);
  for (const auto& scene : engine.LoadedScenes()) ListScene(*scene, out);
  return out;
}

}  // namespace unread
