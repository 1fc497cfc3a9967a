#pragma once

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas_viewport.h"

namespace unread {

// unread --node-rects FILE: where every active node of the interface is in the window, so that
// a test outside the process can click a control by its path or by the text it shows instead
// of by guessed pixels. The windowed loop writes the file after every frame it draws (a still
// screen draws nothing, so the file always describes what the window shows), replacing it
// whole by a rename, so a reader never sees half of one.
//
// One line per active node, depth-first in drawing order, tab-separated:
//   path  x  y  width  height  top  text
// - path: from the top of its scene, as the playthrough scripts name nodes ("Phone/Lock").
// - x y width height: the node's rectangle in output pixels of the window (on the desktop the
//   window's own pixels), rounded.
// - top: for controls (buttons, sliders, fields), "1" when a tap at the rectangle's middle
//   would work the control (it reacts, and nothing else lies over it), "0" when it would not;
//   "-" for other nodes. A control that starts reacting without a change on screen is seen at
//   the next drawn frame.
// - text: what the node's label shows, on one line (line breaks written as "\n", tabs as
//   spaces); empty without a label.
class NodeRects {
 public:
  static std::string Describe(engine::Engine& engine, const engine::CanvasViewport& viewport);
  // False, with `error`, when the file cannot be written.
  static bool Write(engine::Engine& engine, const engine::CanvasViewport& viewport,
                    const std::filesystem::path& file, std::string& error);
};

}  // namespace unread
