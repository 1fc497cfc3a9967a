#include "engine/ui/canvas.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
int SortOrderOf(const SceneNode& node) {
  for (const auto& component : node.Components()) {
    const UiComponent* ui = AsUi(component.get());
    if (ui && ui->Kind() == UiKind::Canvas)
      return ui->Enabled() ? static_cast<const Canvas*>(ui)->sortOrder : 0;
  }
  return 0;
}

void Collect(Scene& scene, std::vector<SceneNode*>& out) {
  for (const auto& top : scene.Root().Children())
    if (top->ActiveInHierarchy()) out.push_back(top.get());
}
}  // namespace

void CollectCanvasRoots(Engine& engine, std::vector<SceneNode*>& out) {
  out.clear();
  Collect(engine.PersistentScene(), out);
  for (const auto& scene : engine.LoadedScenes()) Collect(*scene, out);
  // A stable insertion sort: a handful of top nodes, usually in order already, and asked for
  // several times a frame, so no buffer is allocated for it.
  for (std::size_t i = 1; i < out.size(); ++i) {
    SceneNode* node = out[i];
    const int order = SortOrderOf(*node);
    std::size_t at = i;
    for (; at > 0 && SortOrderOf(*out[at - 1]) > order; --at) out[at] = out[at - 1];
    out[at] = node;
  }
}

}  // namespace engine
