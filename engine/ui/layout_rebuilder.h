#pragma once

namespace engine {

class SceneNode;

// Lays out one subtree at once, for code that needs the sizes before the frame's layout (the
// chat does this every frame after adding bubbles). The node keeps the place its parent gave
// it when a layout group places it; otherwise it is placed in its parent's current rectangle
// (the canvas for a top node). Text metrics are cached, so this is cheap when little changed.
namespace LayoutRebuilder {
void ForceRebuild(SceneNode& node);
}  // namespace LayoutRebuilder

}  // namespace engine
