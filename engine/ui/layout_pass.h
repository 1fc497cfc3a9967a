#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/group_arrangement.h"
#include "engine/ui/layout_item.h"

namespace engine {

class ScrollRect;
class SceneNode;
class Text;

// One layout of a subtree: rectangles from anchors, offsets and pivots; layout groups,
// content size fitters and scroll offsets.
//
// The subtree is read once into a flat list: its active nodes in hierarchy order, each with
// copies of its rect inputs and of its layout components' settings. The controls met on the
// way show their state first (a slider's value moves its fill's anchors). Four sweeps over the
// list then do
// the work: sizes along x bottom-up, rectangles along x top-down, then the same along y, so
// that wrapped text knows its width before its height is asked for. Only the last sweep writes
// into the nodes. The sweeps touch the compact list rather than the scattered nodes, which is
// most of what makes a rebuild of a long chat cheap.
//
// The list's memory is kept between runs: a pass that runs every frame does not allocate.
// It also keeps the last run's results. While collecting, each node's inputs are compared
// with those the list already holds for the same place; when the whole subtree (structure,
// settings, rectangles, labels' preferred sizes, the viewports above it) is unchanged and
// every scroll view settles on the offset it had, the sweeps are skipped: the nodes already
// hold the rectangles they would write. The chat rebuilds its unchanged list every frame.
//
// The list holds a scroll view's content where it lies unscrolled (its frame): the content's
// offset is its shift (ContentShift), which the nodes inside follow when their rectangles are
// read. A scroll view that settles on another offset, with nothing else changed, only sets its
// shift: nothing is swept and no rectangle is written.
//
// While no tree changed its shape (TreeRevision), the walk passes over subtrees under a mask
// that lay wholly outside the masked view and a view's height around it the last time: their
// entries, kept in place, are taken as they were, so an unchanged long list costs what is near
// its view rather than what it holds. A field written directly on a node so far from the view
// is seen once the node comes near it again (or at the next change of shape anywhere).
//
// The sweeps also leave each node the extent of what its subtree draws (RectTransform's
// bounds), for the walks of drawing and of the pointer.
class LayoutPass {
 public:
  // Lays out the subtree of `root`. When `rootPlacedByParent` (the root is a child of a layout
  // group) the root keeps its rectangle and only its subtree is laid out; otherwise it is
  // placed inside `parentRect`.
  void Run(SceneNode& root, const Rect& parentRect, bool rootPlacedByParent);

  // How many nodes the last run read; less than the subtree holds when it passed over some.
  std::size_t NodesRead() const { return read_; }

 private:
  // A LayoutElement's overrides; negative ones are not set.
  struct Overrides {
    float min[2];
    float preferred[2];
    float flexible[2];
  };

  struct Entry {
    SceneNode* node;
    int parent;
    int end;        // one past the last entry of the subtree
    int group;      // index into groups_, or -1
    int overrides;  // index into overrides_, or -1
    Text* text;
    ScrollRect* scrollOfContent;  // the scroll view whose content this node is
    FitMode fit[2];
    bool placedByParent;
    bool ignoreLayout;
    std::uint32_t firstChild;  // the laid-out children, in children_
    std::uint32_t childCount;
    RectTransform transform;  // the node's inputs; `rect` is worked out here
    LayoutItem item;
    // From the last sweeps, for the comparison in the next run.
    float textWidth;      // the label's preferred width
    float textHeight;     // its preferred height at the width it was given
    float scrollStart;    // the content's top before the scroll view moved it
    float scrollRequest;  // what the scroll view was asked to resolve
    float scrollOffset;   // and what it settled on
    bool resolved;        // the offset was resolved already in this run
    // The nearest masked ancestor's entry, kOuterClip for a mask above the root, or kNoClip.
    int clip;
    std::uint32_t groupEnd;  // groupCount_ and overrideCount_ after the subtree
    std::uint32_t overrideEnd;
    bool ownsScroll;
    bool holdsScroll;  // a scroll view or its content in the subtree
    bool boundsValid;
    Rect bounds;         // what the subtree draws on, from the last sweeps
    std::uint32_t slot;  // the ContentShift slot of the content it is in (its own, for one)
    // Children whose extents the last sweeps found in order along y (a list's rows): their
    // entries, in orderedChildren_; none when not in order or too few to be worth it.
    std::uint32_t orderedFirst;
    std::uint32_t orderedCount;
  };
  static constexpr int kNoClip = -1;
  // Fewer children than this are looked at one by one.
  static constexpr int kOrderedAtLeast = 16;
  static constexpr int kOuterClip = -2;
  struct OpenScroll {
    ScrollRect* scroll;
    const SceneNode* content;
  };

  void Collect(SceneNode& root);
  void CollectNode(SceneNode& node, int parent, bool groupsInteractable, int clip);
  // Whether the last run found the subtree of `kept` far outside its masked view.
  bool FarFromView(const Entry& kept) const;
  // The masked view of `clip` and a view's height around it, in the frame of `slot`.
  Rect NearView(int clip, std::uint32_t slot) const;
  // Collects the ordered children of entry `index` that lie near the view; those above and
  // below it are taken as they were, without a look at each.
  void CollectOrderedChildren(std::size_t index, bool groupsInteractable, int clip);
  // Which entries have their children in order, into the entries and the nodes.
  void FindOrderedChildren();
  // Whether the last run's results still hold; resolves the scroll views' offsets on the way.
  bool Unchanged();
  void LinkChildren();
  void CalculateInput(Entry& entry, int axis);
  // `arrange`: a group places its children anew; otherwise where the last sweeps put them.
  void Place(std::size_t index, int axis, bool arrange = true);
  // The slot of the content that entry `i` lies in.
  std::uint32_t SlotAbove(std::size_t i) const;
  // A content entry's shift: the shift of what holds it and its own offset.
  void SetShift(std::size_t i);
  // Each entry's extent, up the tree, into the entries and the nodes.
  void ComputeBounds();
  void WriteBounds(Entry& entry);
  // Grown as needed and never shrunk; entries are overwritten field by field, since clearing a
  // couple of hundred bytes per node costs as much as collecting it.
  std::vector<Entry> entries_;
  std::size_t count_ = 0;
  std::vector<LayoutItem*> children_;
  // Also overwritten in place, so that the last run's settings can be compared.
  std::vector<GroupArrangement> groups_;
  std::size_t groupCount_ = 0;
  std::vector<Overrides> overrides_;
  std::size_t overrideCount_ = 0;
  std::vector<OpenScroll> openScrolls_;
  std::vector<std::size_t> scrollEntries_;  // the entries a scroll view moves
  std::vector<std::uint32_t> orderedChildren_;
  std::vector<std::size_t> orderedEntries_;  // the entries with ordered children
  Rect outerClip_;  // the view of a mask above the root, in its content's frame
  std::uint32_t outerClipSlot_ = 0;
  std::uint32_t rootSlot_ = 0;  // the slot of the content the root is in
  std::uint32_t slot_ = 0;      // the slot of the content being collected
  bool hasOuterClip_ = false;
  std::uint64_t revision_ = 0;  // TreeRevision at the last run
  bool treeSame_ = false;
  bool inScrolled_ = false;  // collecting inside a scroll view's content
  std::size_t read_ = 0;
  Rect parentRect_;
  bool rootPlacedByParent_ = false;
  std::uint64_t pass_ = 0;
  // The last run's results are in the list (entries up to `previousCount_`), and whether
  // this run's inputs so far matched them.
  bool previousValid_ = false;
  std::size_t previousCount_ = 0;
  bool same_ = false;
};

}  // namespace engine
