/*
 * Describes the active nodes as tab-separated lines and puts them in a file. Describe sends one
 * Describer through the persistent scene and then the loaded ones, and the lines collect in its
 * string; Write stores that string beside the target and renames it into place. Each rectangle is
 * used in two spaces: canvas units for the hit test, output pixels for the printed numbers.
 */
#include "app/harness/node_rects.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/ui/hit_test.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace unread {

namespace {

// Keeps a label from adding lines or columns to its record: "Hi", a line break and "you" come out
// as Hi\nyou on one line.
void AppendOneLine(std::string& out, const std::string& text) {
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t' || c == '\r') {
      out += ' ';
    } else {
      out += c;
    }
  }
}

// A node counts as within itself, and a null `node` is within nothing.
bool Within(const engine::SceneNode* node, const engine::SceneNode& ancestor) {
  for (; node != nullptr; node = node->Parent())
    if (node == &ancestor) return true;
  return false;
}

struct Describer {
  engine::Engine& engine;
  const engine::CanvasViewport& viewport;
  std::string out;

  void Node(const engine::SceneNode& node, const std::string& path) {
    // Returning here drops the children as well.
    if (!node.ActiveInHierarchy() || node.IsDestroyRequested()) return;
    const engine::Rect& canvas = node.Rect().rect;
    const engine::Rect shown = viewport.ToOutput(canvas);
    out += path;
    // Each number is rounded by itself, so x plus width can be one off the rounded right edge: x
    // 10.4 and width 20.4 print as 10 and 20, though the edge lies at 30.8.
    for (const float v : {shown.x, shown.y, shown.width, shown.height})
      out += '\t' + std::to_string(std::lround(v));
    out += '\t';
    if (const auto* control = node.GetComponent<engine::Selectable>()) {
      // Taken from the canvas rectangle, not from `shown`, since the ray is cast in canvas units.
      const engine::Vec2 middle{canvas.x + canvas.width / 2.0f, canvas.y + canvas.height / 2.0f};
      // The topmost hit may be a child of the control, such as its caption, so anything below the
      // node counts as the control itself.
      const bool works =
          control->IsInteractable() && Within(engine::RaycastTopmost(engine, middle), node);
      out += works ? '1' : '0';
    } else {
      out += '-';
    }
    // Written with or without a label, so the text column exists even when it is empty.
    out += '\t';
    if (const auto* label = node.GetComponent<engine::Text>()) AppendOneLine(out, label->text);
    out += '\n';
    for (const auto& child : node.Children()) Node(*child, path + "/" + child->Name());
  }

  void Scene(const engine::Scene& scene) {
    for (const auto& top : scene.Root().Children()) Node(*top, top->Name());
  }
};

}  // namespace

std::string NodeRects::Describe(engine::Engine& engine, const engine::CanvasViewport& viewport) {
  Describer describer{engine, viewport, {}};
  describer.Scene(engine.PersistentScene());
  for (const auto& scene : engine.LoadedScenes()) describer.Scene(*scene);
  // A member of a local is not moved by itself on return; without std::move the whole text would
  // be copied.
  return std::move(describer.out);
}

bool NodeRects::Write(engine::Engine& engine, const engine::CanvasViewport& viewport,
                      const std::filesystem::path& file, std::string& error) {
  // Written often (every drawn frame) and read by a test only: a rename keeps each version
  // whole, and nothing here is worth a disk flush.
  std::filesystem::path partial = file;
  // Appended to the full name, so the partial file lies in the target's own folder and the rename
  // stays within one directory.
  partial += ".partial";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
    stream << Describe(engine, viewport);
    if (!stream) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  std::error_code code;
  // With an error code the rename reports failure instead of throwing; an existing `file` is
  // replaced.
  std::filesystem::rename(partial, file, code);
  if (code) {
    error = "cannot replace " + file.string() + ": " + code.message();
    return false;
  }
  return true;
}

}  // namespace unread
