/*
 * Flattens the canvas trees into draw commands, bottom-most first. Build starts Visit at each
 * canvas root; State (fade alpha, visible rectangle, clip flag) goes down by value, so what a node
 * changes reaches its subtree but not its siblings. AddImage, AddText and AddSolid leave out what
 * cannot show, and Add stamps the state's clip on the rest. BuildLayer runs the same walk over one
 * viewport's children, with a band as the visible rectangle. Both set the output pointers on entry
 * and clear them at the end, so the walking methods work only inside such a call and one builder
 * cannot run two builds at once.
 */
#include "engine/render/draw_list_builder.h"

#include <algorithm>

#include "engine/core/children_across.h"
#include "engine/core/engine.h"
#include "engine/render/fill_geometry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

bool Visible(const Rect& rect, const Rect& view) {
  return rect.width > 0.0f && rect.height > 0.0f && rect.Intersects(view);
}

// Whether anything of the subtree can show in `view`: a subtree the layout found wholly
// elsewhere (a long list's rows out of sight) is passed over without a look.
bool MayShow(const SceneNode& node, const Rect& view) {
  // Unknown bounds count as showing: skipping the subtree could lose something visible.
  const RectTransform& transform = node.Rect();
  return !transform.BoundsKnown() || transform.bounds.Intersects(view);
}

Color Faded(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

}  // namespace

void DrawListBuilder::Build(Engine& engine, Vec2 canvasSize, DrawList& out, PictureSizes* sizes) {
  out.Clear();
  out.canvasSize = canvasSize;
  out_ = &out;
  commands_ = &out.commands;
  sizes_ = sizes;
  // Read once, so that all carets of the frame are judged at the same moment. BuildLayer leaves it
  // alone and uses the time of the last Build.
  time_ = engine.Clock().UnscaledTime();
  openFields_.clear();
  CollectCanvasRoots(engine, roots_);
  State state;
  state.view = {0.0f, 0.0f, canvasSize.x, canvasSize.y};
  for (SceneNode* root : roots_) Visit(*root, state);
  out_ = nullptr;
  commands_ = nullptr;
  sizes_ = nullptr;
}

void DrawListBuilder::BuildLayer(const DrawLayer& layer, const Rect& band, Vec2 canvasSize,
                                 std::vector<DrawCommand>& out, PictureSizes* sizes) {
  out.clear();
  DrawList unused;
  unused.canvasSize = canvasSize;
  out_ = &unused;  // nested layers are not recorded
  commands_ = &out;
  sizes_ = sizes;
  openFields_.clear();
  State state;
  // The walk starts below the viewport, so the fade of the viewport and its ancestors has to come
  // from the layer. The viewport's own background is not listed either.
  state.alpha = layer.alpha;
  state.view = band;
  state.clipped = true;
  for (const auto& child : layer.viewport->Children())
    if (child->ActiveSelf() && MayShow(*child, state.view)) Visit(*child, state);
  out_ = nullptr;
  commands_ = nullptr;
  sizes_ = nullptr;
}

// Must be called after the node's own graphics are listed and before its children are, with the
// view already narrowed by the mask: only then is the last command the node's background. If that
// background was culled or hidden, the last command belongs to another node and there is no layer.
const SceneNode* DrawListBuilder::ScrolledContent(const SceneNode& node, const State& state) const {
  if (commands_->empty() || commands_->back().node != &node) return nullptr;
  const DrawCommand& background = commands_->back();
  if (background.kind != DrawKind::Image || background.picture ||
      background.imageType == ImageType::Filled || background.color.a < 1.0f)
    return nullptr;
  // The background must cover all of the view, so a copy of the content over it replaces both.
  const Rect& view = state.view;
  if (background.rect.x > view.x || background.rect.y > view.y ||
      background.rect.Right() < view.Right() || background.rect.Bottom() < view.Bottom())
    return nullptr;
  // The scroll view may sit on the viewport itself or on its parent; no higher ancestor is
  // searched.
  const SceneNode* owners[2] = {&node, node.Parent()};
  for (const SceneNode* owner : owners) {
    if (!owner) continue;
    for (const auto& component : owner->Components()) {
      const UiComponent* ui = AsUi(component.get());
      if (!ui || ui->Kind() != UiKind::ScrollRect || !ui->Enabled()) continue;
      const auto* scroll = static_cast<const ScrollRect*>(ui);
      const SceneNode* content = scroll->content.Get();
      if (&scroll->ViewportNode() == &node && content && content->Parent() == &node) return content;
    }
  }
  return nullptr;
}

void DrawListBuilder::Visit(SceneNode& node, State state) {
  const UiComponent* graphics[4] = {};
  int graphicCount = 0;
  const Mask* mask = nullptr;
  const InputField* field = nullptr;
  const Shadow* shadow = nullptr;
  // All components are read before anything is listed, so a group, mask or shadow takes effect
  // even when it comes after the image or text it applies to.
  for (const auto& component : node.Components()) {
    const UiComponent* ui = AsUi(component.get());
    if (!ui || !ui->Enabled()) continue;
    switch (ui->Kind()) {
      case UiKind::CanvasGroup: {
        const auto* group = static_cast<const CanvasGroup*>(ui);
        // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its
        // parents.
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        break;
      }
      case UiKind::Mask:
        mask = static_cast<const Mask*>(ui);
        break;
      case UiKind::Shadow:
        if (!shadow) shadow = static_cast<const Shadow*>(ui);
        break;
      case UiKind::Image:
      case UiKind::Text:
        if (graphicCount < 4) graphics[graphicCount++] = ui;
        break;
      case UiKind::Selectable:
        if (!field) field = dynamic_cast<const InputField*>(ui);
        break;
      default:
        break;
    }
  }
  if (state.alpha <= 0.0f) return;  // nothing below a fully faded group shows

  for (int i = 0; i < graphicCount; ++i) {
    if (graphics[i]->Kind() == UiKind::Image) {
      // A hidden mask graphic still clips the children below, but leaves no background, so the
      // node cannot become a layer.
      if (mask && !mask->showMaskGraphic) continue;
      AddImage(*static_cast<const Image*>(graphics[i]), state);
    } else {
      AddText(*static_cast<const Text*>(graphics[i]), state, shadow);
    }
  }

  if (mask) {
    // Narrowed only after the node's own graphics were listed: they keep the outer clip, and only
    // the children get this one.
    state.view = state.view.Intersection(node.Rect().rect);
    state.clipped = true;
    if (state.view.width <= 0.0f || state.view.height <= 0.0f) return;
  }
  const SceneNode* content = mask ? ScrolledContent(node, state) : nullptr;
  const std::size_t first = commands_->size();
  const bool opened = field && field->textComponent.Get();
  // Open while the children are visited, so that AddText can recognise the field's label wherever
  // it lies in the subtree.
  if (opened) openFields_.push_back({field, field->textComponent.Get()});
  // A long list's rows: only those across the view are looked at.
  const auto& children = node.Children();
  const ChildRange across = ChildrenAcross(node, state.view.y, state.view.Bottom());
  for (std::size_t i = across.first; i < across.last; ++i)
    if (children[i]->ActiveSelf() && MayShow(*children[i], state.view)) Visit(*children[i], state);
  if (opened) openFields_.pop_back();
  // A non-null content means the node's background was the last command before the children, so
  // first - 1 is valid: with the background at 7 and children at 8 to 19, the layer gets 7, 8 and
  // 20. In BuildLayer the commands go to a separate vector, so this test fails and nothing is
  // recorded.
  if (content && commands_ == &out_->commands)
    out_->layers.push_back(
        {&node, content, first - 1, first, commands_->size(), state.view, state.alpha});
}

void DrawListBuilder::AddImage(const Image& image, const State& state) {
  if (image.imageType == ImageType::Filled && image.fillAmount <= 0.0f) return;
  Rect rect = image.Node().Rect().rect;
  // Done before the visibility test, which must see the fitted rectangle: a 50x50 picture in a
  // 200x100 rectangle becomes 100x100, centred. Without a known size the full rectangle stays.
  if (image.preserveAspect && image.picture && sizes_ && image.imageType != ImageType::Sliced) {
    if (const auto size = sizes_->SizeOf(*image.picture)) rect = FitAspect(rect, *size);
  }
  if (!Visible(rect, state.view)) return;
  const Color color = Faded(image.color * image.StateTint(), state.alpha);
  if (color.a <= 0.0f) return;
  DrawCommand& command = Add(DrawKind::Image, image.Node(), rect, color, state);
  command.picture = image.picture;
  command.imageType = image.imageType;
  command.fillMethod = image.fillMethod;
  command.fillOrigin = image.fillOrigin;
  command.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  command.fillClockwise = image.fillClockwise;
  command.border = image.border;
}

// Lists selection, shadow, label and caret in that order, each drawn over the ones before.
void DrawListBuilder::AddText(const Text& label, const State& outer, const Shadow* shadow) {
  const InputField* field = nullptr;
  // The last match wins, which is the innermost open field.
  for (const OpenField& open : openFields_)
    if (open.label == &label) field = open.field;
  const Rect& rect = label.Node().Rect().rect;
  const Color tint = Faded(label.StateTint(), outer.alpha);

  // A field's text scrolls under its label and shows nothing beyond the label's sides.
  State state = outer;
  Vec2 offset;
  if (field) {
    state.view = state.view.Intersection(field->TextClip());
    state.clipped = true;
    // A scroll of 30 moves the text 30 to the left. Selection and caret rectangles are listed as
    // the field gives them, without this offset.
    offset = {-field->TextScroll(), 0.0f};
    scratchRects_.clear();
    field->SelectionRects(scratchRects_);
    for (const Rect& selection : scratchRects_)
      AddSolid(label.Node(), selection, Faded(field->selectionColor, tint.a), state);
  }
  const TextLayout& layout = label.CurrentLayout();
  Rect bounds = label.TextBounds(layout, rect);
  bounds.x += offset.x;
  const Color color = label.color * tint;
  if (shadow && !layout.lines.empty()) {
    const Color shade = Faded(shadow->effectColor, tint.a);
    Rect moved = bounds;
    moved.x += shadow->effectDistance.x;
    moved.y += shadow->effectDistance.y;
    // Tested apart from the label, since the shifted shadow can be in view when the label is not,
    // and the other way round.
    if (Visible(moved, state.view) && shade.a > 0.0f) {
      DrawCommand& command = Add(DrawKind::Text, label.Node(), moved, shade, state);
      command.label = &label;
      command.shadow = true;
      command.modulate = shade;
      command.offset = offset + shadow->effectDistance;
    }
  }
  if (!layout.lines.empty() && Visible(bounds, state.view) && tint.a > 0.0f) {
    DrawCommand& command = Add(DrawKind::Text, label.Node(), bounds, color, state);
    command.label = &label;
    // Only tint and fade: the label's own colour is left out here, while the command's color
    // includes it.
    command.modulate = tint;
    command.labelRevision = label.Revision();
    command.labelAlignment = label.alignment;
    command.offset = offset;
  }
  // Outside the test for lines, so an empty field can still show its caret.
  if (field && field->CaretVisible(time_))
    AddSolid(label.Node(), field->CaretRect(), Faded(field->caretColor, tint.a), state);
}

void DrawListBuilder::AddSolid(const SceneNode& node, const Rect& rect, Color color,
                               const State& state) {
  if (!Visible(rect, state.view) || color.a <= 0.0f) return;
  Add(DrawKind::Solid, node, rect, color, state);
}

// The reference holds only until the next Add, which may move the vector's storage; callers fill
// in the command before adding another.
DrawCommand& DrawListBuilder::Add(DrawKind kind, const SceneNode& node, const Rect& rect,
                                  Color color, const State& state) {
  DrawCommand& command = commands_->emplace_back();
  command.kind = kind;
  command.node = &node;
  command.rect = rect;
  command.color = color;
  command.clipped = state.clipped;
  command.clip = state.view;
  return command;
}

}  // namespace engine
