#include "engine/ui/hit_test.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/children_across.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

SceneNode* HitIn(SceneNode& node, Vec2 position, bool blocking) {
  // A subtree the layout found wholly elsewhere (a long list's rows) holds nothing to hit.
  if (const RectTransform& transform = node.Rect();
      transform.BoundsKnown() && !transform.bounds.Contains(position))
    return nullptr;
  Graphic* graphics[4] = {};
  int graphicCount = 0;
  for (const auto& component : node.Components()) {
    const UiComponent* ui = AsUi(component.get());
    if (!ui || !ui->Enabled()) continue;
    switch (ui->Kind()) {
      case UiKind::Mask:
        if (!node.Rect().rect.Contains(position)) return nullptr;
        break;
      case UiKind::CanvasGroup: {
        const auto* group = static_cast<const CanvasGroup*>(ui);
        blocking =
            group->ignoreParentGroups ? group->blocksRaycasts : blocking && group->blocksRaycasts;
        break;
      }
      case UiKind::Image:
      case UiKind::Text:
        if (graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(component.get());
        break;
      default:
        break;
    }
  }
  // A long list's rows: only those across the pointer's line are tried, topmost first.
  const auto& children = node.Children();
  const ChildRange across =
      ChildrenAcross(node, position.y, std::nextafter(position.y, position.y + 1.0f));
  for (std::size_t i = across.last; i-- > across.first;) {
    if (!children[i]->ActiveSelf()) continue;
    if (SceneNode* hit = HitIn(*children[i], position, blocking)) return hit;
  }
  if (!blocking) return nullptr;
  for (int i = 0; i < graphicCount; ++i)
    if (graphics[i]->raycastTarget && node.Rect().rect.Contains(position)) return &node;
  return nullptr;
}

// `kind` must match T, since the cast is unchecked. Disabled components are passed over, so a
// caller climbing the tree goes on to the parent.
template <class T>
T* FirstOfKind(SceneNode& node, UiKind kind) {
  for (const auto& component : node.Components()) {
    UiComponent* ui = AsUi(component.get());
    if (ui && ui->Kind() == kind && ui->Enabled()) return static_cast<T*>(ui);
  }
  return nullptr;
}

// Every visible, interactable back control, in drawing order.
struct BackSearch {
  std::vector<Button*> found;
  void Visit(SceneNode& node, float alpha) {
    for (const auto& component : node.Components()) {
      const UiComponent* ui = AsUi(component.get());
      if (ui && ui->Kind() == UiKind::CanvasGroup && ui->Enabled())
        alpha *= static_cast<const CanvasGroup*>(ui)->alpha;
    }
    if (alpha <= 0.0f) return;
    if (auto* button = node.GetComponent<Button>();
        button && button->backControl && button->IsInteractable()) {
      found.push_back(button);
    }
    for (const auto& child : node.Children())
      if (child->ActiveSelf()) Visit(*child, alpha);
  }
};

bool IsWithin(const SceneNode* node, const SceneNode& ancestor) {
  for (; node; node = node->Parent())
    if (node == &ancestor) return true;
  return false;
}

// The chain from the node's top node down to the node.
std::vector<const SceneNode*> LineOf(const SceneNode& node) {
  std::vector<const SceneNode*> line;
  for (const SceneNode* at = &node; at; at = at->Parent()) line.push_back(at);
  return {line.rbegin(), line.rend()};
}

// Whether `above` is drawn after `below`, which is neither its ancestor nor its descendant:
// later top nodes over earlier ones, later siblings over earlier ones.
bool DrawnAfter(const SceneNode& above, const SceneNode& below,
                const std::vector<SceneNode*>& roots) {
  const std::vector<const SceneNode*> a = LineOf(above);
  const std::vector<const SceneNode*> b = LineOf(below);
  if (a.front() != b.front()) {
    const auto rank = [&roots](const SceneNode* root) {
      return std::find(roots.begin(), roots.end(), root) - roots.begin();
    };
    return rank(a.front()) > rank(b.front());
  }
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() || at == b.size()) return a.size() > b.size();  // a descendant is drawn after
  return a[at]->SiblingIndex() > b[at]->SiblingIndex();
}

// Whether something drawn over the control takes a tap at its centre: a call screen or a
// dialog's backdrop laid over the screen whose back control it hides.
bool Covered(Engine& engine, const Button& button, const std::vector<SceneNode*>& roots) {
  const SceneNode& node = button.Node();
  const Rect& rect = node.Rect().rect;
  const SceneNode* hit =
      RaycastTopmost(engine, {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
  return hit != nullptr && !IsWithin(hit, node) && DrawnAfter(*hit, node, roots);
}

}  // namespace

SceneNode* RaycastTopmost(Engine& engine, Vec2 position) {
  std::vector<SceneNode*> roots;
  CollectCanvasRoots(engine, roots);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (SceneNode* hit = HitIn(**it, position, true)) return hit;
  return nullptr;
}

Selectable* ControlFor(SceneNode* hit) {
  for (SceneNode* at = hit; at; at = at->Parent())
    if (auto* control = FirstOfKind<Selectable>(*at, UiKind::Selectable)) return control;
  return nullptr;
}

ScrollRect* ScrollRectFor(SceneNode* hit) {
  for (SceneNode* at = hit; at; at = at->Parent())
    if (auto* scroll = FirstOfKind<ScrollRect>(*at, UiKind::ScrollRect)) return scroll;
  return nullptr;
}

Button* FindBackControl(Engine& engine) {
  std::vector<SceneNode*> roots;
  CollectCanvasRoots(engine, roots);
  BackSearch search;
  for (SceneNode* root : roots) search.Visit(*root, 1.0f);
  for (auto it = search.found.rbegin(); it != search.found.rend(); ++it)
    if (!Covered(engine, **it, roots)) return *it;
  return nullptr;
}

}  // namespace engine
