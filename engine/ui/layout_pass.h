#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/layout_item.h"

namespace engine {

class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class ScrollRect;
class SceneNode;
class Selectable;
class Text;
struct RectTransform;

// One layout of a subtree: rectangles from anchors, offsets and pivots; layout groups,
// content size fitters and scroll offsets. The subtree is read once into a flat list (its
// active nodes in hierarchy order, each with its layout components), then worked on in four
// sweeps over that list: sizes along x bottom-up, rectangles along x top-down, then the same
// along y, so that wrapped text knows its width before its height is asked for.
//
// The list's memory is kept between runs: a pass that runs every frame does not allocate.
class LayoutPass {
 public:
  // Reads the subtree of `root`. When `rootPlacedByParent` (the root is a child of a layout
  // group) the root keeps its rectangle and only its subtree is laid out; otherwise it is
  // placed inside `parentRect`.
  void Collect(SceneNode& root, const Rect& parentRect, bool rootPlacedByParent);
  // The controls met while collecting, with what their fade groups allow.
  struct ControlState {
    Selectable* control;
    bool groupsInteractable;
  };
  const std::vector<ControlState>& Controls() const { return controls_; }
  void Compute();

  // Collect and Compute.
  void Run(SceneNode& root, const Rect& parentRect, bool rootPlacedByParent);

 private:
  struct Entry {
    SceneNode* node = nullptr;
    RectTransform* rect = nullptr;
    int parent = -1;
    int end = 0;  // one past the last entry of the subtree
    LayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Text* text = nullptr;
    ScrollRect* scrollOfContent = nullptr;  // the scroll view whose content this node is
    bool placedByParent = false;
    bool ignoreLayout = false;
    LayoutItem item;
  };
  struct OpenScroll {
    ScrollRect* scroll;
    const SceneNode* content;
  };

  int CollectNode(SceneNode& node, int parent, bool groupsInteractable);
  void CalculateInputs(int axis);
  void SetRects(int axis);
  void GatherChildren(int index);

  std::vector<Entry> entries_;
  std::vector<LayoutItem*> children_;
  std::vector<OpenScroll> openScrolls_;
  std::vector<ControlState> controls_;
  Rect parentRect_;
  bool rootPlacedByParent_ = false;
};

}  // namespace engine
