#include "engine/ui/layout_pass.h"

#include <algorithm>

#include "engine/core/scene_node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

float Of(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Start(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float Length(const Rect& r, int axis) {
  return axis == 0 ? r.width : r.height;
}
Vec2 SizeOf(const Rect& r) {
  return {r.width, r.height};
}

void Write(Rect& r, int axis, float start, float length) {
  if (axis == 0) {
    r.x = start;
    r.width = length;
  } else {
    r.y = start;
    r.height = length;
  }
}

void Override(float& target, float value) {
  if (value >= 0.0f) target = value;
}

}  // namespace

void LayoutPass::Run(SceneNode& root, const Rect& parentRect, bool rootPlacedByParent) {
  // Labels check that their text is unchanged once per pass, not once per question.
  thread_local std::uint64_t passes = 0;
  pass_ = ++passes;
  parentRect_ = parentRect;
  rootPlacedByParent_ = rootPlacedByParent;
  Collect(root);
  if (count_ == 0) return;
  LinkChildren();
  for (std::size_t i = count_; i-- > 0;) CalculateInput(entries_[i], 0);
  for (std::size_t i = 0; i < count_; ++i) Place(i, 0);
  for (std::size_t i = count_; i-- > 0;) CalculateInput(entries_[i], 1);
  for (std::size_t i = 0; i < count_; ++i) {
    Place(i, 1);
    entries_[i].node->Rect().rect = entries_[i].transform.rect;
  }
}

void LayoutPass::Collect(SceneNode& root) {
  count_ = 0;
  groups_.clear();
  overrides_.clear();
  openScrolls_.clear();
  if (!root.ActiveInHierarchy()) return;
  // A scroll view above the subtree still moves its content when only the content (or part
  // of it) is rebuilt, as the chat does with its list every frame.
  for (const SceneNode* at = root.Parent(); at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      UiComponent* ui = AsUi(component.get());
      if (!ui || ui->Kind() != UiKind::ScrollRect || !ui->Enabled()) continue;
      auto* scroll = static_cast<ScrollRect*>(ui);
      if (const SceneNode* content = scroll->content.Get())
        openScrolls_.push_back({scroll, content});
    }
  }
  const SceneNode* parent = root.Parent();
  CollectNode(root, -1, parent ? GroupsAllowInteraction(*parent) : true);
}

void LayoutPass::CollectNode(SceneNode& node, int parent, bool groupsInteractable) {
  const std::size_t index = count_;
  if (count_ == entries_.size()) entries_.emplace_back();
  ++count_;
  Entry& entry = entries_[index];
  entry.node = &node;
  entry.parent = parent;
  entry.group = -1;
  entry.overrides = -1;
  entry.text = nullptr;
  entry.scrollOfContent = nullptr;
  entry.fit[0] = entry.fit[1] = FitMode::Unconstrained;
  entry.ignoreLayout = false;
  ScrollRect* ownScroll = nullptr;
  Selectable* controls[4] = {};
  int controlCount = 0;
  for (const auto& component : node.Components()) {
    UiComponent* ui = AsUi(component.get());
    if (!ui || !ui->Enabled()) continue;
    switch (ui->Kind()) {
      case UiKind::LayoutGroup:
        if (entry.group < 0) {
          entry.group = static_cast<int>(groups_.size());
          static_cast<const LayoutGroup*>(ui)->Describe(groups_.emplace_back());
        }
        break;
      case UiKind::LayoutElement:
        if (entry.overrides < 0) {
          const auto* element = static_cast<const LayoutElement*>(ui);
          entry.overrides = static_cast<int>(overrides_.size());
          overrides_.push_back({{element->minWidth, element->minHeight},
                                {element->preferredWidth, element->preferredHeight},
                                {element->flexibleWidth, element->flexibleHeight}});
          entry.ignoreLayout = element->ignoreLayout;
        }
        break;
      case UiKind::ContentSizeFitter:
        if (entry.fit[0] == FitMode::Unconstrained && entry.fit[1] == FitMode::Unconstrained) {
          const auto* fitter = static_cast<const ContentSizeFitter*>(ui);
          entry.fit[0] = fitter->horizontalFit;
          entry.fit[1] = fitter->verticalFit;
        }
        break;
      case UiKind::Text:
        if (!entry.text) entry.text = static_cast<Text*>(ui);
        break;
      case UiKind::ScrollRect:
        if (!ownScroll) ownScroll = static_cast<ScrollRect*>(ui);
        break;
      case UiKind::CanvasGroup: {
        const auto* group = static_cast<const CanvasGroup*>(ui);
        groupsInteractable = group->ignoreParentGroups ? group->interactable
                                                       : groupsInteractable && group->interactable;
        break;
      }
      case UiKind::Selectable:
        if (controlCount < 4) controls[controlCount++] = static_cast<Selectable*>(ui);
        break;
      default:
        break;
    }
  }
  // Before the children are read: a slider moves its fill's and handle's anchors.
  for (int i = 0; i < controlCount; ++i) controls[i]->RefreshVisuals(groupsInteractable);
  entry.transform = node.Rect();
  entry.placedByParent =
      parent >= 0 && entries_[static_cast<std::size_t>(parent)].group >= 0 && !entry.ignoreLayout;
  for (const OpenScroll& open : openScrolls_)
    if (open.content == &node) entry.scrollOfContent = open.scroll;

  bool opened = false;
  if (ownScroll) {
    if (const SceneNode* content = ownScroll->content.Get()) {
      openScrolls_.push_back({ownScroll, content});
      opened = true;
    }
  }
  // `entry` may move as children are added: only the index is used from here on.
  for (const auto& child : node.Children())
    if (child->ActiveSelf()) CollectNode(*child, static_cast<int>(index), groupsInteractable);
  if (opened) openScrolls_.pop_back();
  entries_[index].end = static_cast<int>(count_);
}

void LayoutPass::LinkChildren() {
  children_.clear();
  for (std::size_t i = 0; i < count_; ++i) {
    Entry& entry = entries_[i];
    entry.firstChild = static_cast<std::uint32_t>(children_.size());
    if (entry.group >= 0) {
      for (int j = static_cast<int>(i) + 1; j < entry.end;
           j = entries_[static_cast<std::size_t>(j)].end) {
        Entry& child = entries_[static_cast<std::size_t>(j)];
        if (!child.ignoreLayout) children_.push_back(&child.item);
      }
    }
    entry.childCount = static_cast<std::uint32_t>(children_.size()) - entry.firstChild;
  }
}

void LayoutPass::CalculateInput(Entry& entry, int axis) {
  LayoutInput input;
  if (entry.group >= 0) {
    const LayoutItems children(children_.data() + entry.firstChild, entry.childCount);
    input = groups_[static_cast<std::size_t>(entry.group)].CalculateInput(
        axis, children, SizeOf(entry.transform.rect));
  }
  if (entry.text) {
    const float preferred = axis == 0
                                ? entry.text->PreferredWidth(pass_)
                                : entry.text->PreferredHeight(entry.transform.rect.width, pass_);
    input.preferred = std::max(input.preferred, preferred);
  }
  if (entry.overrides >= 0) {
    const Overrides& element = overrides_[static_cast<std::size_t>(entry.overrides)];
    Override(input.min, element.min[axis]);
    Override(input.preferred, element.preferred[axis]);
    Override(input.flexible, element.flexible[axis]);
  }
  input.preferred = std::max(input.preferred, input.min);
  entry.item.input[axis] = input;

  const FitMode fit = entry.fit[axis];
  if (fit == FitMode::MinSize) {
    entry.item.ownSize[axis] = input.min;
  } else if (fit == FitMode::PreferredSize) {
    entry.item.ownSize[axis] = input.preferred;
  } else {
    entry.item.ownSize[axis] =
        Of(entry.transform.offsetMax, axis) - Of(entry.transform.offsetMin, axis);
  }
}

void LayoutPass::Place(std::size_t i, int axis) {
  Entry& entry = entries_[i];
  RectTransform& transform = entry.transform;
  const bool placed = i == 0 ? rootPlacedByParent_ : entry.placedByParent;
  if (!placed) {
    const Rect& parent =
        i == 0 ? parentRect_ : entries_[static_cast<std::size_t>(entry.parent)].transform.rect;
    const float parentStart = Start(parent, axis);
    const float parentLength = Length(parent, axis);
    float start =
        parentStart + Of(transform.anchorMin, axis) * parentLength + Of(transform.offsetMin, axis);
    const float end =
        parentStart + Of(transform.anchorMax, axis) * parentLength + Of(transform.offsetMax, axis);
    float length = end - start;
    if (entry.fit[axis] != FitMode::Unconstrained) {
      const float fitted = entry.item.ownSize[axis];
      start += Of(transform.pivot, axis) * (length - fitted);  // the pivot stays put
      length = fitted;
    }
    if (axis == 1 && entry.scrollOfContent) {
      // The viewport is an ancestor in the usual tree, already written by this sweep.
      const Rect& view = entry.scrollOfContent->ViewportNode().Rect().rect;
      start -= entry.scrollOfContent->ResolveOffset(start + length - view.Bottom());
    }
    Write(transform.rect, axis, start, length);
  }
  if (entry.group >= 0) {
    const LayoutItems children(children_.data() + entry.firstChild, entry.childCount);
    groups_[static_cast<std::size_t>(entry.group)].SetChildren(axis, children,
                                                               SizeOf(transform.rect));
    const float origin = Start(transform.rect, axis);
    for (int j = static_cast<int>(i) + 1; j < entry.end;
         j = entries_[static_cast<std::size_t>(j)].end) {
      Entry& child = entries_[static_cast<std::size_t>(j)];
      if (child.ignoreLayout) continue;
      Write(child.transform.rect, axis, origin + child.item.position[axis], child.item.size[axis]);
    }
  }
}

}  // namespace engine
