#include "engine/render/text_placement.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/scene_node.h"
#include "engine/io/json.h"
#include "engine/render/occlusion.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Line boxes are whole font line skips, glyphs a little less: blocks that share a pixel or so
// do not touch on screen.
constexpr float kSliver = 1.5f;

Rect Shown(const DrawCommand& command, const Rect& rect) {
  return command.clipped ? rect.Intersection(command.clip) : rect;
}

std::string PathOf(const SceneNode& node) {
  std::string path = node.Name();
  for (const SceneNode* up = node.Parent(); up != nullptr; up = up->Parent())
    path = up->Name() + "/" + path;
  return path;
}

// The label's block as the output-sized faces set its lines, placed by its alignment.
Rect DrawnBlock(const Text& label, const TextLayout& layout, const DrawCommand& command,
                float scale) {
  Rect block = command.rect;
  if (scale <= 0.0f || scale == 1.0f) return block;
  const int pixels =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
  float widest = 0.0f;
  for (std::size_t i = 0; i < layout.lines.size(); ++i)
    widest = std::max(widest, MeasureLine(layout, i, pixels, FontLibrary::Shared()) / scale);
  if (widest <= block.width) return block;
  const float fraction = AnchorFraction(label.alignment, 0);
  block.x -= (widest - block.width) * fraction;
  block.width = widest;
  return block;
}

std::string Quoted(const PlacedText& text) {
  std::string shown = text.text;
  if (utf8::CodePointCount(shown) > 40)
    shown = shown.substr(0, utf8::PrefixBytes(shown, 37)) + "...";
  return text.path + " (\"" + shown + "\")";
}

std::string Number(float value) {
  return std::to_string(static_cast<int>(std::lround(value)));
}

// A plain box over all of `area` that lets less than a sixth of what is under it through: a
// dialog's shade. What it dims does not compete with what the dialog draws over it.
constexpr float kDimmingAlpha = 0.85f;
bool Dims(const DrawCommand& cover, const Rect& area) {
  return cover.kind == DrawKind::Image && cover.picture == nullptr &&
         cover.color.a >= kDimmingAlpha && Shown(cover, cover.rect).Contains(area);
}

// Whether something drawn after `lower` and before `upper` hides all of `area`, or dims it to
// a shadow of itself.
bool CoveredBetween(const DrawList& list, std::size_t lower, std::size_t upper, const Rect& area,
                    PictureCache* pictures) {
  for (std::size_t k = lower + 1; k < upper; ++k)
    if (CoversArea(list.commands[k], area, pictures) || Dims(list.commands[k], area)) return true;
  return false;
}

}  // namespace

std::vector<PlacedText> PlaceTexts(const DrawList& list, float scale, PictureCache* pictures) {
  // The first picture or rectangle each node drew, and where.
  std::unordered_map<const SceneNode*, std::size_t> boxes;
  for (std::size_t i = 0; i < list.commands.size(); ++i)
    if (list.commands[i].kind == DrawKind::Image) boxes.try_emplace(list.commands[i].node, i);

  std::vector<PlacedText> placed;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& command = list.commands[i];
    if (command.kind != DrawKind::Text || command.shadow || command.label == nullptr) continue;
    if (HiddenByLaterCommands(list, i, pictures)) continue;
    const Text& label = *command.label;
    const TextLayout& layout = label.CurrentLayout();
    PlacedText text;
    text.node = command.node;
    text.path = PathOf(*command.node);
    text.text = layout.plain;
    text.rect = Shown(command, DrawnBlock(label, layout, command, scale));
    text.command = i;
    text.brokenWord = BreaksWithinWord(layout);
    for (const SceneNode* up = command.node->Parent(); up != nullptr; up = up->Parent()) {
      const auto box = boxes.find(up);
      if (box == boxes.end() || box->second > i) continue;
      const DrawCommand& drawn = list.commands[box->second];
      text.box = up;
      text.boxPath = PathOf(*up);
      text.boxRect = Shown(drawn, drawn.rect);
      break;
    }
    if (text.rect.width > 0.0f && text.rect.height > 0.0f) placed.push_back(std::move(text));
  }
  return placed;
}

std::vector<std::string> FindTextPlacementFaults(const std::vector<PlacedText>& texts,
                                                 const DrawList& list, PictureCache* pictures) {
  std::vector<std::string> faults;
  for (std::size_t a = 0; a < texts.size(); ++a) {
    const PlacedText& text = texts[a];
    std::string where;
    if (text.brokenWord &&
        BreaksWithinWord(list.commands[text.command].label->CurrentLayout(), where))
      faults.push_back(Quoted(text) + " breaks a word: \"" + where + "\"");
    if (text.box) {
      const Rect& r = text.rect;
      const Rect& box = text.boxRect;
      const float left = box.x - r.x;
      const float top = box.y - r.y;
      const float right = r.Right() - box.Right();
      const float bottom = r.Bottom() - box.Bottom();
      if (std::max({left, top, right, bottom}) > kSliver)
        faults.push_back(Quoted(text) + " leaves " + text.boxPath + " by " +
                         Number(std::max(0.0f, left)) + "," + Number(std::max(0.0f, top)) + "," +
                         Number(std::max(0.0f, right)) + "," + Number(std::max(0.0f, bottom)) +
                         " (left, top, right, bottom)");
    }
    // A picture or box drawn later over part of the label: an edge of it runs across the
    // words. One that lies over all of the label is a shade that dims the screen under a
    // dialog, and what the dialog then puts over the dimmed label is the dialog's own.
    for (std::size_t k = text.command + 1; k < list.commands.size(); ++k) {
      const DrawCommand& cover = list.commands[k];
      if (cover.kind != DrawKind::Image) continue;
      const Rect over = Shown(cover, cover.rect);
      if (over.Contains(text.rect)) break;
      const Rect shared = text.rect.Intersection(over);
      if (shared.width <= kSliver || shared.height <= kSliver) continue;
      faults.push_back(Quoted(text) + " is partly covered by " + PathOf(*cover.node) + " (" +
                       Number(shared.width) + "x" + Number(shared.height) + ")");
      break;
    }
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      const Rect shared = text.rect.Intersection(texts[b].rect);
      if (shared.width <= kSliver || shared.height <= kSliver) continue;
      if (CoveredBetween(list, text.command, texts[b].command, shared, pictures)) continue;
      faults.push_back(Quoted(text) + " overlaps " + Quoted(texts[b]) + " by " +
                       Number(shared.width) + "x" + Number(shared.height));
    }
  }
  return faults;
}

std::string TextPlacementJson(const std::vector<PlacedText>& texts) {
  const auto rect = [](const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); };
  Json out = Json::array();
  for (const PlacedText& text : texts) {
    Json entry = Json::object();
    entry["path"] = text.path;
    entry["text"] = text.text;
    entry["rect"] = rect(text.rect);
    entry["box"] = text.box ? Json(text.boxPath) : Json(nullptr);
    entry["boxRect"] = text.box ? rect(text.boxRect) : Json(nullptr);
    entry["brokenWord"] = text.brokenWord;
    out.push_back(std::move(entry));
  }
  return DumpCompact(out);
}

}  // namespace engine
