#include "app/harness/refusal_screen.h"

#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"

namespace unread {

namespace {

constexpr engine::Color kBackground{0.06f, 0.07f, 0.10f, 1.0f};
constexpr engine::Color kCard{0.15f, 0.09f, 0.11f, 1.0f};
constexpr engine::Color kCardEdge{0.78f, 0.25f, 0.28f, 1.0f};
constexpr engine::Color kHeading{1.0f, 0.55f, 0.55f, 1.0f};
constexpr engine::Color kBody{0.93f, 0.93f, 0.95f, 1.0f};
constexpr engine::Color kMuted{0.70f, 0.72f, 0.78f, 1.0f};
constexpr engine::Color kButton{0.25f, 0.28f, 0.38f, 1.0f};

constexpr float kMargin = 24.0f;
constexpr float kListTop = 170.0f;    // below the heading and the summary
constexpr float kListBottom = 96.0f;  // above the Quit button

// A rectangle `top` to `bottom` pixels from its parent's top, across its width less margins.
void Band(engine::SceneNode& node, float top, float height) {
  engine::RectTransform& rect = node.Rect();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 0.0f};
  rect.offsetMin = {kMargin, top};
  rect.offsetMax = {-kMargin, top + height};
}

engine::Text& Label(engine::SceneNode& node, int size, engine::Color colour) {
  auto& label = node.AddComponent<engine::Text>();
  label.fontSize = size;
  label.color = colour;
  label.richText = false;  // file names and messages are shown as they are
  label.raycastTarget = false;
  return label;
}

}  // namespace

RefusalScreen::RefusalScreen(engine::Engine& engine, bool watching) : engine_(engine) {
  engine::SceneNode& root = engine.CreateScene("StartRefused").CreateNode("StartRefused");
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::Image>().color = kBackground;

  engine::SceneNode& heading = root.CreateChild("Heading");
  Band(heading, 40.0f, 40.0f);
  heading_ = Label(heading, 28, kHeading);
  heading_->fontStyle = engine::FontStyle::Bold;

  engine::SceneNode& summary = root.CreateChild("Summary");
  Band(summary, 88.0f, 72.0f);
  summary_ = Label(summary, 18, kMuted);
  summary_->text = watching
                       ? "Save a fix and the game starts by itself once the story is clean."
                       : "Fix them and start the game again. Started with --watch, it starts by "
                         "itself once they are fixed.";

  // The list: a masked viewport, its content a column as tall as its cards.
  engine::SceneNode& list = root.CreateChild("Findings");
  engine::RectTransform& frame = list.Rect();
  frame.anchorMin = {0.0f, 0.0f};
  frame.anchorMax = {1.0f, 1.0f};
  frame.offsetMin = {kMargin, kListTop};
  frame.offsetMax = {-kMargin, -kListBottom};
  list.AddComponent<engine::Image>().color = kBackground;  // takes the wheel and the drags
  list.AddComponent<engine::Mask>().showMaskGraphic = false;
  engine::SceneNode& content = list.CreateChild("Content");
  engine::RectTransform& column = content.Rect();
  column.anchorMin = {0.0f, 0.0f};
  column.anchorMax = {1.0f, 0.0f};
  column.pivot = {0.5f, 0.0f};
  auto& group = content.AddComponent<engine::VerticalLayoutGroup>();
  group.spacing = 10.0f;
  group.childForceExpandHeight = false;
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
  auto& scroll = list.AddComponent<engine::ScrollRect>();
  scroll.content = content;
  scroll_ = scroll;
  list_ = content;

  engine::SceneNode& quit = root.CreateChild("Quit");
  engine::RectTransform& place = quit.Rect();
  place.anchorMin = {0.5f, 1.0f};
  place.anchorMax = {0.5f, 1.0f};
  place.offsetMin = {-110.0f, -74.0f};
  place.offsetMax = {110.0f, -24.0f};
  quit.AddComponent<engine::Image>().color = kButton;
  auto& button = quit.AddComponent<engine::Button>();
  button.backControl = true;  // Escape, and a phone's back key
  button.onClick.AddListener([] { engine::Application::Quit(); });
  engine::Text& caption = Label(quit.CreateChild("Text"), 20, kBody);
  caption.text = "Quit";
  caption.alignment = engine::TextAnchor::MiddleCenter;
}

void RefusalScreen::Show(const std::string& error, const std::vector<std::string>& findings) {
  std::vector<std::string> lines = findings;
  if (lines.empty()) {
    for (std::size_t start = 0; start <= error.size();) {
      const std::size_t end = std::min(error.find('\n', start), error.size());
      if (end > start) lines.push_back(error.substr(start, end - start));
      start = end + 1;
    }
    heading_->text = "The game cannot start";
  } else {
    heading_->text = lines.size() == 1 ? "1 error stops the story"
                                       : std::to_string(lines.size()) + " errors stop the story";
  }
  for (const auto& child : list_->Children()) engine_.Destroy(*child);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    engine::SceneNode& card = list_->CreateChild("Finding" + std::to_string(i + 1));
    card.AddComponent<engine::Image>().color = kCard;
    auto& padding = card.AddComponent<engine::VerticalLayoutGroup>();
    // Room on the right: drawn smaller than the canvas (a small window), the letters come out a
    // little wider than measured.
    padding.padding = {14.0f, 24.0f, 10.0f, 10.0f};
    padding.childForceExpandHeight = false;
    engine::SceneNode& edge = card.CreateChild("Edge");
    edge.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    edge.Rect().anchorMin = {0.0f, 0.0f};
    edge.Rect().anchorMax = {0.0f, 1.0f};
    edge.Rect().offsetMax = {4.0f, 0.0f};
    edge.AddComponent<engine::Image>().color = kCardEdge;
    // 16 is a whole 12 in the default window (three quarters of the canvas): a size that is
    // rounded there draws wider than it was measured and runs past the card.
    Label(card.CreateChild("Text"), 16, kBody).text = lines[i];
  }
  scroll_->ScrollToTop();
}

}  // namespace unread
