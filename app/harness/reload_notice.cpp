/*
 * Builds a hidden strip of text once, in the engine's persistent scene, and afterwards only
 * changes its text, colour and visibility. Both kinds of message go through Show; they differ in
 * colour and in `reloadedLeft_`, the countdown that Advance runs down. A countdown of zero means
 * the strip stays as it is until another call changes it.
 */
#include "app/harness/reload_notice.h"

#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace unread {

namespace {

// Above the screen transition's cover, so a problem is never hidden behind it.
constexpr int kNoticeSortOrder = 20000;
constexpr engine::Color kProblemColour{0.45f, 0.06f, 0.08f, 0.92f};
constexpr engine::Color kReloadedColour{0.08f, 0.34f, 0.18f, 0.92f};

}  // namespace

ReloadNotice::ReloadNotice(engine::Engine& engine) {
  engine::SceneNode& root = engine.PersistentScene().CreateNode("ReloadNotice");
  root.SetActive(false);
  root.AddComponent<engine::Canvas>().sortOrder = kNoticeSortOrder;
  root_ = root;

  // A strip along the bottom edge, as tall as its text.
  engine::SceneNode& panel = root.CreateChild("Panel");
  engine::RectTransform& rect = panel.Rect();
  // Both anchors sit on the bottom edge, and the x offsets leave 6 units free at each side. The
  // equal y offsets give no height of their own: the fitter sets it from the text, and the pivot
  // at the bottom makes the strip grow upwards.
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.offsetMin = {6.0f, -6.0f};
  rect.offsetMax = {-6.0f, -6.0f};
  auto& background = panel.AddComponent<engine::Image>();
  background.raycastTarget = false;
  panel_ = background;
  auto& column = panel.AddComponent<engine::VerticalLayoutGroup>();
  column.padding = {10.0f, 10.0f, 8.0f, 8.0f};
  panel.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;

  auto& label = panel.CreateChild("Text").AddComponent<engine::Text>();
  label.fontSize = 13;
  label.richText = false;  // file names and messages are shown as they are
  label.raycastTarget = false;
  label.color = engine::Color::White();
  label_ = label;
}

void ReloadNotice::Show(const std::string& text, engine::Color background) {
  // Testing the root is enough, since the panel and label belong to nodes beneath it.
  if (!root_) return;
  label_->text = text;
  panel_->color = background;
  root_->SetActive(true);
}

void ReloadNotice::ShowProblems(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  // Stops a countdown left by an earlier success; otherwise Advance would hide the problems when
  // it ran out.
  reloadedLeft_ = 0.0;
  Show(text, kProblemColour);
}

void ReloadNotice::ShowReloaded(const std::string& line) {
  reloadedLeft_ = kReloadedSeconds;
  Show(line, kReloadedColour);
}

void ReloadNotice::Hide() {
  reloadedLeft_ = 0.0;
  if (root_) root_->SetActive(false);
}

void ReloadNotice::Advance(double seconds) {
  // Problems are shown with the countdown at zero, so they leave here and never time out.
  if (reloadedLeft_ <= 0.0) return;
  reloadedLeft_ -= seconds;
  if (reloadedLeft_ <= 0.0) Hide();
}

bool ReloadNotice::Showing() const {
  return root_ && root_->ActiveSelf();
}

std::string ReloadNotice::Shown() const {
  return Showing() ? label_->text : std::string();
}

}  // namespace unread
