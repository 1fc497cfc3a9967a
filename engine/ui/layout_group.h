#pragma once

#include "engine/ui/group_arrangement.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Places a node's active children (except those whose LayoutElement ignores layout). The
// fields are what scene files set; the layout pass reads them through Describe.
class LayoutGroup : public UiComponent {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void Describe(GroupArrangement& out) const = 0;

 protected:
  LayoutGroup() : UiComponent(UiKind::LayoutGroup) {}
};

// Children in a row (horizontal) or a column (vertical), `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = true;  // set the children's widths (else keep their own)
  bool childControlHeight = true;
  bool childForceExpandWidth = true;  // share out spare width, also to inflexible children
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void Describe(GroupArrangement& out) const override {
    out.kind = GroupArrangement::Kind::Box;
    out.padding = padding;
    out.childAlignment = childAlignment;
    out.vertical = vertical_;
    out.spacing = spacing;
    out.controlSize[0] = childControlWidth;
    out.controlSize[1] = childControlHeight;
    out.forceExpand[0] = childForceExpandWidth;
    out.forceExpand[1] = childForceExpandHeight;
    out.reverse = reverseArrangement;
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
