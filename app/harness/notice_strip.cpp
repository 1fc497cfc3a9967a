/*
 * Builds a canvas, a panel and a label once, hidden, and afterwards only changes their text,
 * colour and active state. Whether the strip is on show is read from the root node itself, so
 * there is no flag to keep in step with it.
 */
#include "app/harness/notice_strip.h"

#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace unread {

namespace {

// Above the screen transition's cover, so a notice is never hidden behind it.
constexpr int kNoticeSortOrder = 20000;
// Between the strip and the screen's edges.
constexpr float kMargin = 6.0f;

}  // namespace

NoticeStrip::NoticeStrip(engine::Engine& engine, const Look& look) {
  engine::SceneNode& root = engine.PersistentScene().CreateNode(look.node);
  root.SetActive(false);
  root.AddComponent<engine::Canvas>().sortOrder = kNoticeSortOrder;
  root_ = root;

  engine::SceneNode& panel = root.CreateChild("Panel");
  engine::RectTransform& rect = panel.Rect();
  // Vertical anchors run from 0 at the top to 1 at the bottom. Anchors and pivot share the chosen
  // edge, so the panel grows away from it as the text gets taller; the margin is +6 from the top
  // or -6 from the bottom.
  const float edge = look.edge == Edge::Top ? 0.0f : 1.0f;
  const float inward = look.edge == Edge::Top ? kMargin : -kMargin;
  rect.anchorMin = {0.0f, edge};
  rect.anchorMax = {1.0f, edge};
  rect.pivot = {0.5f, edge};
  rect.offsetMin = {kMargin, inward};
  // The same vertical offset as offsetMin: the offsets give no height, which comes from the fitter
  // below.
  rect.offsetMax = {-kMargin, inward};
  auto& background = panel.AddComponent<engine::Image>();
  background.raycastTarget = false;
  panel_ = background;
  auto& column = panel.AddComponent<engine::VerticalLayoutGroup>();
  column.padding = look.padding;
  // Takes its height from the column, which measures the label and adds the padding.
  panel.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;

  auto& label = panel.CreateChild("Text").AddComponent<engine::Text>();
  label.fontSize = look.fontSize;
  label.richText = false;  // file names and messages are shown as they are
  label.raycastTarget = false;
  label.color = engine::Color::White();
  label_ = label;
}

void NoticeStrip::Show(const std::string& text, engine::Color background) {
  // Testing the root is enough for panel_ and label_ too, as both nodes were created below it.
  if (!root_) return;
  label_->text = text;
  panel_->color = background;
  root_->SetActive(true);
}

void NoticeStrip::Hide() {
  if (root_) root_->SetActive(false);
}

bool NoticeStrip::Showing() const {
  return root_ && root_->ActiveSelf();
}

std::string NoticeStrip::Shown() const {
  // Hide leaves the old text in the label, so the active state has to be asked first.
  return Showing() ? label_->text : std::string();
}

}  // namespace unread
