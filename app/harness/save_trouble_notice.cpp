#include "app/harness/save_trouble_notice.h"

#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

namespace unread {

namespace {

// Above the screen transition's cover, so the player sees it whatever the phone is doing.
constexpr int kNoticeSortOrder = 20000;
constexpr engine::Color kTroubleColour{0.45f, 0.06f, 0.08f, 1.0f};  // opaque: read at a glance

}  // namespace

SaveTroubleNotice::SaveTroubleNotice(engine::Engine& engine) {
  engine::SceneNode& root = engine.PersistentScene().CreateNode("SaveTroubleNotice");
  root.SetActive(false);
  root.AddComponent<engine::Canvas>().sortOrder = kNoticeSortOrder;
  root_ = root;

  // Along the top edge, as tall as its text: over the status bar and the screen's title, where
  // it hides no control (the phone's controls sit lower, the chat's continue at the bottom).
  engine::SceneNode& panel = root.CreateChild("Panel");
  engine::RectTransform& rect = panel.Rect();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 0.0f};
  rect.pivot = {0.5f, 0.0f};
  rect.offsetMin = {6.0f, 6.0f};
  rect.offsetMax = {-6.0f, 6.0f};
  auto& background = panel.AddComponent<engine::Image>();
  background.raycastTarget = false;
  background.color = kTroubleColour;
  auto& column = panel.AddComponent<engine::VerticalLayoutGroup>();
  column.padding = {12.0f, 12.0f, 10.0f, 10.0f};
  panel.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;

  auto& label = panel.CreateChild("Text").AddComponent<engine::Text>();
  label.fontSize = 16;
  label.richText = false;
  label.raycastTarget = false;
  label.color = engine::Color::White();
  label_ = label;
}

void SaveTroubleNotice::Show(const std::string& message) {
  if (!root_) return;
  label_->text = message;
  left_ = kSeconds;
  root_->SetActive(true);
}

void SaveTroubleNotice::Advance(double seconds, bool savesStillFailing) {
  if (!Showing()) return;
  left_ -= seconds;
  if (left_ <= 0.0 || !savesStillFailing) {
    left_ = 0.0;
    root_->SetActive(false);
  }
}

bool SaveTroubleNotice::Showing() const {
  return root_ && root_->ActiveSelf();
}

std::string SaveTroubleNotice::Shown() const {
  return Showing() ? label_->text : std::string();
}

}  // namespace unread
