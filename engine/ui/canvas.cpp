#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
int SortOrderOf(const SceneNode& node) {
  const Canvas* canvas = node.GetComponent<Canvas>();
  return canvas && canvas->Enabled() ? canvas->sortOrder : 0;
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
  std::stable_sort(out.begin(), out.end(), [](const SceneNode* a, const SceneNode* b) {
    return SortOrderOf(*a) < SortOrderOf(*b);
  });
}

}  // namespace engine
