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

float Of(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Start(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Length(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
Vec2 SizeOf(const Rect& r) { return {r.width, r.height}; }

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
  Collect(root, parentRect, rootPlacedByParent);
  Compute();
}

void LayoutPass::Collect(SceneNode& root, const Rect& parentRect, bool rootPlacedByParent) {
  entries_.clear();
  openScrolls_.clear();
  controls_.clear();
  parentRect_ = parentRect;
  rootPlacedByParent_ = rootPlacedByParent;
  if (!root.ActiveInHierarchy()) return;
  // A scroll view above the subtree still moves its content when only the content (or part
  // of it) is rebuilt, as the chat does with its list every frame.
  for (const SceneNode* at = root.Parent(); at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      UiComponent* ui = AsUi(component.get());
      if (!ui || ui->Kind() != UiKind::ScrollRect || !ui->Enabled()) continue;
      auto* scroll = static_cast<ScrollRect*>(ui);
      if (const SceneNode* content = scroll->content.Get()) openScrolls_.push_back({scroll, content});
    }
  }
  const SceneNode* parent = root.Parent();
  CollectNode(root, -1, parent ? GroupsAllowInteraction(*parent) : true);
}

int LayoutPass::CollectNode(SceneNode& node, int parent, bool groupsInteractable) {
  const int index = static_cast<int>(entries_.size());
  entries_.emplace_back();
  {
    Entry& entry = entries_.back();
    entry.node = &node;
    entry.rect = &node.Rect();
    entry.parent = parent;
  }
  Entry& entry = entries_[static_cast<std::size_t>(index)];
  const std::size_t firstControl = controls_.size();
  ScrollRect* ownScroll = nullptr;
  for (const auto& component : node.Components()) {
    UiComponent* ui = AsUi(component.get());
    if (!ui || !ui->Enabled()) continue;
    switch (ui->Kind()) {
      case UiKind::LayoutGroup:
        if (!entry.group) entry.group = static_cast<LayoutGroup*>(ui);
        break;
      case UiKind::LayoutElement:
        if (!entry.element) entry.element = static_cast<LayoutElement*>(ui);
        break;
      case UiKind::ContentSizeFitter:
        if (!entry.fitter) entry.fitter = static_cast<ContentSizeFitter*>(ui);
        break;
      case UiKind::Text:
        if (!entry.text) entry.text = static_cast<Text*>(ui);
        break;
      case UiKind::ScrollRect:
        if (!ownScroll) ownScroll = static_cast<ScrollRect*>(ui);
        break;
      case UiKind::CanvasGroup: {
        const auto* group = static_cast<const CanvasGroup*>(ui);
        groupsInteractable =
            group->ignoreParentGroups ? group->interactable : groupsInteractable && group->interactable;
        break;
      }
      case UiKind::Selectable:
        controls_.push_back({static_cast<Selectable*>(ui), true});
        break;
      default: break;
    }
  }
  for (std::size_t i = firstControl; i < controls_.size(); ++i)
    controls_[i].groupsInteractable = groupsInteractable;
  entry.ignoreLayout = entry.element && entry.element->ignoreLayout;
  entry.placedByParent =
      parent >= 0 && entries_[static_cast<std::size_t>(parent)].group && !entry.ignoreLayout;
  for (const OpenScroll& open : openScrolls_)
    if (open.content == &node) entry.scrollOfContent = open.scroll;

  bool opened = false;
  if (ownScroll) {
    if (const SceneNode* content = ownScroll->content.Get()) {
      openScrolls_.push_back({ownScroll, content});
      opened = true;
    }
  }
  // `entry` may move while children are added: only the index is used from here on.
  for (const auto& child : node.Children())
    if (child->ActiveSelf()) CollectNode(*child, index, groupsInteractable);
  if (opened) openScrolls_.pop_back();
  entries_[static_cast<std::size_t>(index)].end = static_cast<int>(entries_.size());
  return index;
}

void LayoutPass::GatherChildren(int index) {
  children_.clear();
  const Entry& entry = entries_[static_cast<std::size_t>(index)];
  for (int j = index + 1; j < entry.end; j = entries_[static_cast<std::size_t>(j)].end) {
    Entry& child = entries_[static_cast<std::size_t>(j)];
    if (!child.ignoreLayout) children_.push_back(&child.item);
  }
}

void LayoutPass::CalculateInputs(int axis) {
  for (auto i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    Entry& entry = entries_[static_cast<std::size_t>(i)];
    LayoutInput input;
    if (entry.group) {
      GatherChildren(i);
      input = entry.group->CalculateInput(axis, children_, SizeOf(entry.rect->rect));
    }
    if (entry.text) {
      const float preferred = axis == 0 ? entry.text->PreferredWidth()
                                        : entry.text->PreferredHeight(entry.rect->rect.width);
      input.preferred = std::max(input.preferred, preferred);
    }
    if (const LayoutElement* element = entry.element) {
      Override(input.min, axis == 0 ? element->minWidth : element->minHeight);
      Override(input.preferred, axis == 0 ? element->preferredWidth : element->preferredHeight);
      Override(input.flexible, axis == 0 ? element->flexibleWidth : element->flexibleHeight);
    }
    input.preferred = std::max(input.preferred, input.min);
    entry.item.input[axis] = input;

    const FitMode fit = entry.fitter ? entry.fitter->Fit(axis) : FitMode::Unconstrained;
    if (fit == FitMode::MinSize) {
      entry.item.ownSize[axis] = input.min;
    } else if (fit == FitMode::PreferredSize) {
      entry.item.ownSize[axis] = input.preferred;
    } else {
      entry.item.ownSize[axis] = Of(entry.rect->offsetMax, axis) - Of(entry.rect->offsetMin, axis);
    }
  }
}

void LayoutPass::SetRects(int axis) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    RectTransform& rect = *entry.rect;
    const bool placed = i == 0 ? rootPlacedByParent_ : entry.placedByParent;
    if (!placed) {
      const Rect& parent =
          i == 0 ? parentRect_ : entries_[static_cast<std::size_t>(entry.parent)].rect->rect;
      const float parentStart = Start(parent, axis);
      const float parentLength = Length(parent, axis);
      float start = parentStart + Of(rect.anchorMin, axis) * parentLength + Of(rect.offsetMin, axis);
      const float end = parentStart + Of(rect.anchorMax, axis) * parentLength + Of(rect.offsetMax, axis);
      float length = end - start;
      if (entry.fitter && entry.fitter->Fit(axis) != FitMode::Unconstrained) {
        const float fitted = entry.item.ownSize[axis];
        start += Of(rect.pivot, axis) * (length - fitted);  // the pivot stays put
        length = fitted;
      }
      if (axis == 1 && entry.scrollOfContent) {
        const Rect& view = entry.scrollOfContent->ViewportNode().Rect().rect;
        start -= entry.scrollOfContent->ResolveOffset(start + length - view.Bottom());
      }
      Write(rect.rect, axis, start, length);
    }
    if (entry.group) {
      GatherChildren(static_cast<int>(i));
      entry.group->SetChildren(axis, children_, SizeOf(rect.rect));
      const float origin = Start(rect.rect, axis);
      for (int j = static_cast<int>(i) + 1; j < entry.end;
           j = entries_[static_cast<std::size_t>(j)].end) {
        Entry& child = entries_[static_cast<std::size_t>(j)];
        if (child.ignoreLayout) continue;
        Write(child.rect->rect, axis, origin + child.item.position[axis], child.item.size[axis]);
      }
    }
  }
}

void LayoutPass::Compute() {
  if (entries_.empty()) return;
  CalculateInputs(0);
  SetRects(0);
  CalculateInputs(1);
  SetRects(1);
}

}  // namespace engine
