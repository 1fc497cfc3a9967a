#include "engine/ui/layout_pass.h"

#include <algorithm>

#include "engine/core/bit_cast.h"
#include "engine/core/content_shift.h"
#include "engine/core/scene_node.h"
#include "engine/core/tree_revision.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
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

// Zero counts as set.
void Override(float& target, float value) {
  if (value >= 0.0f) target = value;
}

// Exactly the same value, bit for bit: the sweeps would then give bit-identical results.
bool Same(float a, float b) {
  return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
}
bool Same(Vec2 a, Vec2 b) {
  return Same(a.x, b.x) && Same(a.y, b.y);
}
bool Same(const Rect& a, const Rect& b) {
  return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}
bool Same(const RectTransform& a, const RectTransform& b) {
  return Same(a.anchorMin, b.anchorMin) && Same(a.anchorMax, b.anchorMax) &&
         Same(a.offsetMin, b.offsetMin) && Same(a.offsetMax, b.offsetMax) &&
         Same(a.pivot, b.pivot) && Same(a.rect, b.rect);
}
// The same but for where the node's rectangle starts along y: what a scroll moves. Another pass
// over the same content (the chat's rebuild, then the frame's) may have moved it already.
bool SameButTop(const RectTransform& a, const RectTransform& b) {
  return Same(a.anchorMin, b.anchorMin) && Same(a.anchorMax, b.anchorMax) &&
         Same(a.offsetMin, b.offsetMin) && Same(a.offsetMax, b.offsetMax) &&
         Same(a.pivot, b.pivot) && Same(a.rect.x, b.rect.x) && Same(a.rect.width, b.rect.width) &&
         Same(a.rect.height, b.rect.height);
}
bool Same(const Padding& a, const Padding& b) {
  return Same(a.left, b.left) && Same(a.right, b.right) && Same(a.top, b.top) &&
         Same(a.bottom, b.bottom);
}
bool Same(const GridCells& a, const GridCells& b) {
  return Same(a.cellSize, b.cellSize) && Same(a.spacing, b.spacing) &&
         a.startCorner == b.startCorner && a.startAxis == b.startAxis &&
         a.constraint == b.constraint && a.constraintCount == b.constraintCount;
}
// The settings a group's Describe fills in (not the totals a pass works out).
bool SameSettings(const GroupArrangement& a, const GroupArrangement& b) {
  return a.kind == b.kind && Same(a.padding, b.padding) && a.childAlignment == b.childAlignment &&
         a.vertical == b.vertical && Same(a.spacing, b.spacing) &&
         a.controlSize[0] == b.controlSize[0] && a.controlSize[1] == b.controlSize[1] &&
         a.forceExpand[0] == b.forceExpand[0] && a.forceExpand[1] == b.forceExpand[1] &&
         a.reverse == b.reverse && Same(a.grid, b.grid);
}

// A rectangle with neither width nor height counts as nothing, so an empty grouping node does not
// stretch the result to its position. One with a single zero side still counts.
Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0.0f && a.height <= 0.0f) return b;
  if (b.width <= 0.0f && b.height <= 0.0f) return a;
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

// Carets, selections and rounding reach a little past the rectangles they belong to.
constexpr float kBoundsMargin = 2.0f;

// The bottom of the scroll view's viewport where the layout put it, before any scroll moved it:
// the same frame as the content's laid-out top.
float ViewBottom(const ScrollRect& scroll) {
  const RectTransform& view = scroll.ViewportNode().Rect();
  return view.LaidOutTop() + view.rect.height;
}

bool HasMask(const SceneNode& node) {
  for (const auto& component : node.Components()) {
    const UiComponent* ui = AsUi(component.get());
    if (ui && ui->Kind() == UiKind::Mask && ui->Enabled()) return true;
  }
  return false;
}

}  // namespace

void LayoutPass::Run(SceneNode& root, const Rect& parentRect, bool rootPlacedByParent) {
  // Labels check that their text is unchanged once per pass, not once per question.
  thread_local std::uint64_t passes = 0;
  pass_ = ++passes;
  same_ =
      previousValid_ && Same(parentRect_, parentRect) && rootPlacedByParent_ == rootPlacedByParent;
  treeSame_ = previousValid_ && revision_ == TreeRevision::Current();
  revision_ = TreeRevision::Current();
  parentRect_ = parentRect;
  rootPlacedByParent_ = rootPlacedByParent;
  // Cleared first: a run that stops half way must not leave results that look valid.
  previousValid_ = false;
  read_ = 0;
  Collect(root);
  if (count_ == 0) return;
  if (Unchanged()) {
    previousValid_ = true;
    return;
  }
  LinkChildren();
  for (std::size_t i = count_; i-- > 0;) CalculateInput(entries_[i], 0);
  for (std::size_t i = 0; i < count_; ++i) Place(i, 0);
  for (std::size_t i = count_; i-- > 0;) CalculateInput(entries_[i], 1);
  for (std::size_t i = 0; i < count_; ++i) {
    Place(i, 1);
    entries_[i].node->Rect().Lay(entries_[i].transform.rect, entries_[i].slot);
  }
  ComputeBounds();
  previousCount_ = count_;
  previousValid_ = true;
}

bool LayoutPass::Unchanged() {
  for (const std::size_t i : scrollEntries_) entries_[i].resolved = false;
  if (!same_ || count_ != previousCount_) return false;
  // Scroll views: asked the same question, each must give the same offset. An offset that
  // moved is kept for the full sweeps, which would ask the very same question.
  for (const std::size_t i : scrollEntries_) {
    Entry& entry = entries_[i];
    const float request =
        entry.scrollStart + entry.transform.rect.height - ViewBottom(*entry.scrollOfContent);
    if (!Same(request, entry.scrollRequest)) return false;
    entry.scrollOffset = entry.scrollOfContent->ResolveOffset(request);
    entry.resolved = true;
  }
  // Only offsets moved: the contents move by their shifts (outer ones first), nothing is
  // swept and no rectangle is written.
  for (const std::size_t i : scrollEntries_) SetShift(i);
  // Read whole and found the same after a change of shape elsewhere: the rows are still in
  // the order the last sweeps found.
  if (!treeSame_)
    for (const std::size_t i : orderedEntries_)
      entries_[i].node->Rect().childrenOrderedAt = TreeRevision::Current();
  return true;
}

std::uint32_t LayoutPass::SlotAbove(std::size_t i) const {
  const int parent = entries_[i].parent;
  return parent >= 0 ? entries_[static_cast<std::size_t>(parent)].slot : rootSlot_;
}

void LayoutPass::SetShift(std::size_t i) {
  const Entry& entry = entries_[i];
  ContentShift::Set(entry.slot, ContentShift::Of(SlotAbove(i)) + entry.scrollOffset);
}

bool LayoutPass::FarFromView(const Entry& kept) const {
  if (!kept.boundsValid || kept.holdsScroll) return false;
  return !kept.bounds.Intersects(NearView(kept.clip, kept.slot));
}

Rect LayoutPass::NearView(int clip, std::uint32_t slot) const {
  const bool outer = clip == kOuterClip;
  const Entry* masked = outer ? nullptr : &entries_[static_cast<std::size_t>(clip)];
  const Rect& view = outer ? outerClip_ : masked->transform.rect;
  // Both are where the layout put them; the shifts of their contents tell where they are.
  const float moved =
      ContentShift::Of(slot) - ContentShift::Of(outer ? outerClipSlot_ : masked->slot);
  return {view.x - view.width, view.y - view.height + moved, view.width * 3.0f, view.height * 3.0f};
}

void LayoutPass::CollectOrderedChildren(std::size_t index, bool groupsInteractable, int clip) {
  const std::uint32_t* children = orderedChildren_.data() + entries_[index].orderedFirst;
  const std::size_t count = entries_[index].orderedCount;
  const auto kept = [this, children](std::size_t k) -> const Entry& {
    return entries_[children[k]];
  };
  const Rect near = NearView(clip, kept(0).slot);
  std::size_t first = 0;
  for (std::size_t lo = 0, hi = count; lo < hi;) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (kept(mid).bounds.Bottom() <= near.y) {
      first = lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  std::size_t last = first;
  for (std::size_t lo = first, hi = count; lo < hi;) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (kept(mid).bounds.y < near.Bottom()) {
      last = lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // The same tree as the last run, entry for entry: skipping a run of rows is taking each as
  // it was, which is what each of them would be found to need on its own.
  const auto skipTo = [this](const Entry& before) {
    count_ = static_cast<std::size_t>(before.end);
    groupCount_ = before.groupEnd;
    overrideCount_ = before.overrideEnd;
  };
  if (first > 0) skipTo(kept(first - 1));
  for (std::size_t k = first; k < last; ++k)
    CollectNode(*kept(k).node, static_cast<int>(index), groupsInteractable, clip);
  if (last < count) skipTo(kept(count - 1));
}

void LayoutPass::FindOrderedChildren() {
  orderedChildren_.clear();
  orderedEntries_.clear();
  for (std::size_t i = 0; i < count_; ++i) {
    Entry& entry = entries_[i];
    entry.orderedFirst = static_cast<std::uint32_t>(orderedChildren_.size());
    entry.orderedCount = 0;
    if (entry.end - static_cast<int>(i) - 1 < kOrderedAtLeast) continue;
    bool ordered = true;
    const Entry* previous = nullptr;
    for (int j = static_cast<int>(i) + 1; ordered && j < entry.end;
         j = entries_[static_cast<std::size_t>(j)].end) {
      const Entry& child = entries_[static_cast<std::size_t>(j)];
      ordered = !child.holdsScroll && child.slot == entries_[i + 1].slot &&
                (!previous || (previous->bounds.y <= child.bounds.y &&
                               previous->bounds.Bottom() <= child.bounds.Bottom()));
      orderedChildren_.push_back(static_cast<std::uint32_t>(j));
      previous = &child;
    }
    const auto found = static_cast<std::uint32_t>(orderedChildren_.size()) - entry.orderedFirst;
    if (!ordered || found < kOrderedAtLeast) {
      orderedChildren_.resize(entry.orderedFirst);
      continue;
    }
    entry.orderedCount = found;
    orderedEntries_.push_back(i);
  }
}

void LayoutPass::ComputeBounds() {
  for (std::size_t i = 0; i < count_; ++i) {
    Entry& entry = entries_[i];
    entry.bounds = entry.transform.rect;
    if (entry.text) {
      const Rect text = entry.text->TextBounds(entry.text->CurrentLayout(), entry.transform.rect);
      entry.bounds = Union(entry.bounds, text);
    }
  }
  for (std::size_t i = count_; i-- > 1;) {
    const Entry& entry = entries_[i];
    if (entry.parent >= 0) {
      Entry& parent = entries_[static_cast<std::size_t>(entry.parent)];
      parent.bounds = Union(parent.bounds, entry.bounds);
    }
  }
  FindOrderedChildren();
  for (std::size_t i = 0; i < count_; ++i) WriteBounds(entries_[i]);
}

void LayoutPass::WriteBounds(Entry& entry) {
  entry.boundsValid = true;
  RectTransform& transform = entry.node->Rect();
  transform.childrenOrderedAt = entry.orderedCount > 0 ? TreeRevision::Current() : 0;
  // What holds a scroll view's content draws wherever the content is scrolled to: not passed
  // over by its extent (the content's own rows are, in the content's frame).
  if (entry.holdsScroll) {
    transform.boundsSet = false;
    return;
  }
  const Rect& b = entry.bounds;
  transform.LayBounds({b.x - kBoundsMargin, b.y - kBoundsMargin, b.width + 2.0f * kBoundsMargin,
                       b.height + 2.0f * kBoundsMargin});
}

void LayoutPass::Collect(SceneNode& root) {
  count_ = 0;
  groupCount_ = 0;
  overrideCount_ = 0;
  openScrolls_.clear();
  scrollEntries_.clear();
  inScrolled_ = false;
  if (!root.ActiveInHierarchy()) return;
  hasOuterClip_ = false;
  for (const SceneNode* at = root.Parent(); at; at = at->Parent()) {
    if (HasMask(*at)) {
      const RectTransform& clip = at->Rect();
      outerClip_ = clip.rect;
      outerClip_.y = clip.LaidOutTop();
      outerClipSlot_ = clip.shiftSlot;
      hasOuterClip_ = true;
      break;
    }
  }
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
  // A subtree inside scrolled content is laid out in its content's frame.
  rootSlot_ = slot_ = parent ? parent->Rect().shiftSlot : 0;
  CollectNode(root, -1, parent ? GroupsAllowInteraction(*parent) : true,
              hasOuterClip_ ? kOuterClip : kNoClip);
}

void LayoutPass::CollectNode(SceneNode& node, int parent, bool groupsInteractable, int clip) {
  const std::size_t index = count_;
  // The same tree: a subtree far from its view is taken as it was.
  if (treeSame_ && clip != kNoClip && index < previousCount_) {
    const Entry& kept = entries_[index];
    if (kept.node == &node && kept.parent == parent && kept.clip == clip && FarFromView(kept)) {
      count_ = static_cast<std::size_t>(kept.end);
      groupCount_ = kept.groupEnd;
      overrideCount_ = kept.overrideEnd;
      return;
    }
  }
  ++read_;
  // Rows in order last time, and the same tree: only those near the view are read.
  const bool orderedKept = treeSame_ && index < previousCount_ && entries_[index].node == &node &&
                           entries_[index].parent == parent && entries_[index].orderedCount > 0;
  if (count_ == entries_.size()) entries_.emplace_back();
  ++count_;
  int group = -1;
  int overrides = -1;
  Text* text = nullptr;
  FitMode fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
  bool ignoreLayout = false;
  ScrollRect* ownScroll = nullptr;
  bool masks = false;
  Selectable* controls[4];
  int controlCount = 0;
  for (const auto& component : node.Components()) {
    UiComponent* ui = AsUi(component.get());
    if (!ui || !ui->Enabled()) continue;
    switch (ui->Kind()) {
      case UiKind::LayoutGroup:
        if (group < 0) {
          group = static_cast<int>(groupCount_++);
          GroupArrangement settings;
          static_cast<const LayoutGroup*>(ui)->Describe(settings);
          if (static_cast<std::size_t>(group) == groups_.size()) {
            groups_.push_back(settings);
            same_ = false;
          } else {
            GroupArrangement& kept = groups_[static_cast<std::size_t>(group)];
            if (same_ && !SameSettings(kept, settings)) same_ = false;
            kept = settings;
          }
        }
        break;
      case UiKind::LayoutElement:
        if (overrides < 0) {
          const auto* element = static_cast<const LayoutElement*>(ui);
          overrides = static_cast<int>(overrideCount_++);
          const Overrides read{{element->minWidth, element->minHeight},
                               {element->preferredWidth, element->preferredHeight},
                               {element->flexibleWidth, element->flexibleHeight}};
          if (static_cast<std::size_t>(overrides) == overrides_.size()) {
            overrides_.push_back(read);
            same_ = false;
          } else {
            Overrides& kept = overrides_[static_cast<std::size_t>(overrides)];
            if (same_) {
              for (int axis = 0; axis < 2; ++axis) {
                if (!Same(kept.min[axis], read.min[axis]) ||
                    !Same(kept.preferred[axis], read.preferred[axis]) ||
                    !Same(kept.flexible[axis], read.flexible[axis]))
                  same_ = false;
              }
            }
            kept = read;
          }
          ignoreLayout = element->ignoreLayout;
        }
        break;
      case UiKind::ContentSizeFitter:
        if (fit[0] == FitMode::Unconstrained && fit[1] == FitMode::Unconstrained) {
          const auto* fitter = static_cast<const ContentSizeFitter*>(ui);
          fit[0] = fitter->horizontalFit;
          fit[1] = fitter->verticalFit;
        }
        break;
      case UiKind::Text:
        if (!text) text = static_cast<Text*>(ui);
        break;
      case UiKind::ScrollRect:
        if (!ownScroll) ownScroll = static_cast<ScrollRect*>(ui);
        break;
      case UiKind::Mask:
        masks = true;
        break;
      case UiKind::CanvasGroup: {
        const auto* canvasGroup = static_cast<const CanvasGroup*>(ui);
        groupsInteractable = canvasGroup->ignoreParentGroups
                                 ? canvasGroup->interactable
                                 : groupsInteractable && canvasGroup->interactable;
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
  ScrollRect* scrollOfContent = nullptr;
  for (const OpenScroll& open : openScrolls_)
    if (open.content == &node) scrollOfContent = open.scroll;
  const bool placedByParent =
      parent >= 0 && entries_[static_cast<std::size_t>(parent)].group >= 0 && !ignoreLayout;
  // Only where the sweeps ask the scroll view: not for content a layout group places.
  const bool moves = scrollOfContent && !(index == 0 ? rootPlacedByParent_ : placedByParent);
  const bool scrolled = inScrolled_ || moves;
  const std::uint32_t slot = moves ? scrollOfContent->ShiftSlot() : slot_;

  Entry& entry = entries_[index];
  // The node's rectangle is compared too: the sweeps read it (a group's own size before it is
  // placed, a root its parent placed) and someone may have moved it.
  if (same_ &&
      (index >= previousCount_ || entry.node != &node || entry.parent != parent ||
       entry.group != group || entry.overrides != overrides || entry.text != text ||
       entry.scrollOfContent != scrollOfContent || entry.fit[0] != fit[0] ||
       entry.fit[1] != fit[1] || entry.placedByParent != placedByParent ||
       entry.ignoreLayout != ignoreLayout || entry.slot != slot ||
       !(scrolled ? SameButTop(entry.transform, node.Rect()) : Same(entry.transform, node.Rect()))))
    same_ = false;
  entry.node = &node;
  entry.parent = parent;
  entry.group = group;
  entry.overrides = overrides;
  entry.text = text;
  entry.scrollOfContent = scrollOfContent;
  entry.fit[0] = fit[0];
  entry.fit[1] = fit[1];
  entry.placedByParent = placedByParent;
  entry.ignoreLayout = ignoreLayout;
  entry.slot = slot;
  if (entry.clip != clip) same_ = false;
  entry.clip = clip;
  entry.ownsScroll = ownScroll != nullptr;
  if (index >= previousCount_ || !same_) entry.boundsValid = false;
  entry.transform = node.Rect();
  entry.transform.rect.y = entry.transform.LaidOutTop();  // the list is in the content's frame
  // A label's preferred sizes are all the sweeps read of it; asked here, while it is at hand.
  if (same_ && text &&
      (!Same(text->PreferredWidth(pass_), entry.textWidth) ||
       !Same(text->PreferredHeight(entry.transform.rect.width, pass_), entry.textHeight)))
    same_ = false;
  if (moves) scrollEntries_.push_back(index);

  bool opened = false;
  if (ownScroll) {
    if (const SceneNode* content = ownScroll->content.Get()) {
      openScrolls_.push_back({ownScroll, content});
      opened = true;
    }
  }
  // `entry` may move as children are added: only the index is used from here on.
  const int childClip = masks ? static_cast<int>(index) : clip;
  const bool wasScrolled = inScrolled_;
  const std::uint32_t slotAbove = slot_;
  inScrolled_ = scrolled;
  slot_ = slot;
  if (orderedKept && childClip != kNoClip) {  // a list's rows
    CollectOrderedChildren(index, groupsInteractable, childClip);
  } else {
    for (const auto& child : node.Children())
      if (child->ActiveSelf())
        CollectNode(*child, static_cast<int>(index), groupsInteractable, childClip);
  }
  inScrolled_ = wasScrolled;
  slot_ = slotAbove;
  if (opened) openScrolls_.pop_back();
  Entry& done = entries_[index];
  if (same_ && done.end != static_cast<int>(count_)) same_ = false;
  done.end = static_cast<int>(count_);
  done.groupEnd = static_cast<std::uint32_t>(groupCount_);
  done.overrideEnd = static_cast<std::uint32_t>(overrideCount_);
  bool holds = done.ownsScroll || done.scrollOfContent != nullptr;
  // Rows found in order hold no scroll view (FindOrderedChildren): no need to look.
  const bool rows = orderedKept && childClip != kNoClip;
  for (int j = static_cast<int>(index) + 1; !holds && !rows && j < done.end;
       j = entries_[static_cast<std::size_t>(j)].end)
    holds = entries_[static_cast<std::size_t>(j)].holdsScroll;
  done.holdsScroll = holds;
}

// Has to wait for Collect to finish: the pointers stored here go into entries_, which may move
// while it grows.
void LayoutPass::LinkChildren() {
  children_.clear();
  for (std::size_t i = 0; i < count_; ++i) {
    Entry& entry = entries_[i];
    // An index, not a pointer, because children_ itself is still growing.
    entry.firstChild = static_cast<std::uint32_t>(children_.size());
    if (entry.group >= 0) {
      for (int j = static_cast<int>(i) + 1; j < entry.end;
           j = entries_[static_cast<std::size_t>(j)].end) {
        Entry& child = entries_[static_cast<std::size_t>(j)];
        // Children left out here neither add to the group's size nor get a place from it.
        if (!child.ignoreLayout) children_.push_back(&child.item);
      }
    }
    entry.childCount = static_cast<std::uint32_t>(children_.size()) - entry.firstChild;
  }
}

// The sources are applied in a fixed order: the group's total, then the text, then the overrides,
// which have the last word. Needs the entries of the children to be done for this axis.
void LayoutPass::CalculateInput(Entry& entry, int axis) {
  LayoutInput input;
  if (entry.group >= 0) {
    const LayoutItems children(children_.data() + entry.firstChild, entry.childCount);
    // For y the width passed on is already the new one, while the height is still that from before
    // this sweep.
    input = groups_[static_cast<std::size_t>(entry.group)].CalculateInput(
        axis, children, SizeOf(entry.transform.rect));
  }
  if (entry.text) {
    float preferred;
    if (axis == 0) {
      preferred = entry.textWidth = entry.text->PreferredWidth(pass_);
    } else {
      preferred = entry.textHeight = entry.text->PreferredHeight(entry.transform.rect.width, pass_);
    }
    // A node with both a group and a text takes the larger of the two.
    input.preferred = std::max(input.preferred, preferred);
  }
  if (entry.overrides >= 0) {
    const Overrides& element = overrides_[static_cast<std::size_t>(entry.overrides)];
    // Replaces the value, also with a smaller one.
    Override(input.min, element.min[axis]);
    Override(input.preferred, element.preferred[axis]);
    Override(input.flexible, element.flexible[axis]);
  }
  // Follows the overrides, which can set a minimum above the preferred size: 50 over 30 makes both
  // 50.
  input.preferred = std::max(input.preferred, input.min);
  entry.item.input[axis] = input;

  const FitMode fit = entry.fit[axis];
  if (fit == FitMode::MinSize) {
    entry.item.ownSize[axis] = input.min;
  } else if (fit == FitMode::PreferredSize) {
    entry.item.ownSize[axis] = input.preferred;
  } else {
    // With both anchors at one point this is the full size: offsets of 10 and 110 give 100. With
    // the anchors apart it is only the difference from the distance between them.
    entry.item.ownSize[axis] =
        Of(entry.transform.offsetMax, axis) - Of(entry.transform.offsetMin, axis);
  }
}

void LayoutPass::Place(std::size_t i, int axis, bool arrange) {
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
      const float request = start + length - ViewBottom(*entry.scrollOfContent);
      // Asked already (with this very request) when the run looked for changes: a second
      // question could move an offset that was just set from a request.
      if (!entry.resolved) entry.scrollOffset = entry.scrollOfContent->ResolveOffset(request);
      entry.scrollStart = start;
      entry.scrollRequest = request;
      // The content stays where it is laid out; its shift moves it (and all it holds).
      SetShift(i);
    }
    Write(transform.rect, axis, start, length);
  }
  if (entry.group >= 0) {
    if (arrange) {
      const LayoutItems children(children_.data() + entry.firstChild, entry.childCount);
      groups_[static_cast<std::size_t>(entry.group)].SetChildren(axis, children,
                                                                 SizeOf(transform.rect));
    }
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
