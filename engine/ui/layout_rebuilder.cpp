#include "engine/ui/layout_rebuilder.h"

#include "engine/core/engine.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
bool PlacedByParent(const SceneNode& node) {
  const SceneNode* parent = node.Parent();
  if (!parent) return false;
  const LayoutGroup* group = parent->GetComponent<LayoutGroup>();
  if (!group || !group->Enabled()) return false;
  const LayoutElement* element = node.GetComponent<LayoutElement>();
  return !(element && element->Enabled() && element->ignoreLayout);
}
}  // namespace

void LayoutRebuilder::ForceRebuild(SceneNode& node) {
  // Reused so that a rebuild every frame does not allocate; layout never calls out into code
  // that could start another rebuild.
  thread_local LayoutPass pass;
  if (const SceneNode* parent = node.Parent()) {
    // Where the layout put the parent: inside scrolled content, before the scroll moved it.
    Rect laidOut = parent->Rect().rect;
    laidOut.y = parent->Rect().LaidOutTop();
    pass.Run(node, laidOut, PlacedByParent(node));
    return;
  }
  const UiSystem* ui = node.GetEngine() ? node.GetEngine()->Service<UiSystem>() : nullptr;
  if (ui) {
    pass.Run(node, ui->CanvasRect(), false);
  } else {
    pass.Run(node, node.Rect().rect, true);
  }
}

}  // namespace engine
