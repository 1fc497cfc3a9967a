#include "app/harness/harness.h"

#include <cmath>

#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace unread {

namespace {

std::string PathOf(const engine::SceneNode& node) {
  std::string path = node.Name();
  for (const engine::SceneNode* p = node.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

engine::Vec2 Middle(const engine::SceneNode& node) {
  const engine::Rect& rect = node.Rect().rect;
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

bool IsWithin(const engine::SceneNode* node, const engine::SceneNode& ancestor) {
  for (; node; node = node->Parent())
    if (node == &ancestor) return true;
  return false;
}

}  // namespace

Harness::Harness(GameHost& host) : host_(host) {}

engine::SceneNode* Harness::Find(std::string_view path) const {
  return host_.Engine().FindNode(path);
}

VerbResult Harness::FindActive(std::string_view path, engine::SceneNode*& out) const {
  out = Find(path);
  if (!out) return VerbResult::Fail("no node at " + std::string(path));
  if (!out->ActiveInHierarchy()) return VerbResult::Fail(std::string(path) + " is not active");
  return VerbResult::Pass();
}

VerbResult Harness::Reachable(std::string_view path, engine::Vec2& centre) {
  engine::SceneNode* node = nullptr;
  if (VerbResult found = FindActive(path, node); !found.ok) return found;
  host_.Ui().LayoutNow();
  centre = Middle(*node);
  // A player can only tap what is on top; say what covers the control instead of tapping it.
  engine::SceneNode* hit = engine::RaycastTopmost(host_.Engine(), centre);
  if (!IsWithin(hit, *node)) {
    return VerbResult::Fail(std::string(path) + " is covered by " +
                            (hit ? PathOf(*hit) : std::string("nothing that takes a tap")));
  }
  return VerbResult::Pass();
}

VerbResult Harness::Tap(std::string_view path) {
  engine::Vec2 centre;
  if (VerbResult reached = Reachable(path, centre); !reached.ok) return reached;
  host_.Ui().Input().Tap(centre);
  Frames(1);
  return VerbResult::Pass();
}

VerbResult Harness::Press(std::string_view path) {
  engine::Vec2 centre;
  if (VerbResult reached = Reachable(path, centre); !reached.ok) return reached;
  host_.Ui().Input().PointerDown(centre);
  Frames(1);
  return VerbResult::Pass();
}

VerbResult Harness::Release(std::string_view path) {
  engine::SceneNode* node = nullptr;
  if (VerbResult found = FindActive(path, node); !found.ok) return found;
  host_.Ui().LayoutNow();
  const engine::Vec2 centre = Middle(*node);
  host_.Ui().Input().PointerMove(centre);
  host_.Ui().Input().PointerUp(centre);
  Frames(1);
  return VerbResult::Pass();
}

void Harness::Key(engine::KeyCode key) {
  host_.Ui().Input().Key(key);
  Frames(1);
}

VerbResult Harness::Type(std::string_view path, std::string_view text) {
  engine::SceneNode* node = nullptr;
  if (VerbResult found = FindActive(path, node); !found.ok) return found;
  if (!node->GetComponent<engine::InputField>())
    return VerbResult::Fail(std::string(path) + " has no input field");
  if (VerbResult tapped = Tap(path); !tapped.ok) return tapped;
  host_.Ui().Input().TextInput(std::string(text));
  Frames(1);
  return VerbResult::Pass();
}

void Harness::Wait(double seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / kFrameStep - 1e-9));
  Frames(frames);
}

void Harness::Frames(int count) {
  for (int i = 0; i < count; ++i) host_.Step(kFrameStep);
}

VerbResult Harness::ExpectLog(engine::LogLevel level, std::string_view text) {
  const auto& entries = log_.Entries();
  for (std::size_t i = logCursor_; i < entries.size(); ++i) {
    if (entries[i].level == level && entries[i].text == text) {
      logCursor_ = i + 1;
      return VerbResult::Pass();
    }
  }
  return VerbResult::Fail("no " + std::string(engine::LogLevelName(level)) + " line \"" +
                          std::string(text) + "\" was logged after the previous match");
}

VerbResult Harness::ExpectActive(std::string_view path) {
  engine::SceneNode* node = nullptr;
  return FindActive(path, node);
}

VerbResult Harness::ExpectInactive(std::string_view path) {
  engine::SceneNode* node = Find(path);
  if (!node) return VerbResult::Fail("no node at " + std::string(path));
  if (node->ActiveInHierarchy()) return VerbResult::Fail(std::string(path) + " is active");
  return VerbResult::Pass();
}

VerbResult Harness::ExpectText(std::string_view path, std::string_view text) {
  engine::SceneNode* node = Find(path);
  if (!node) return VerbResult::Fail("no node at " + std::string(path));
  std::string shown;
  if (const auto* label = node->GetComponent<engine::Text>()) {
    shown = label->text;
  } else if (const auto* field = node->GetComponent<engine::InputField>()) {
    shown = field->GetText();
  } else {
    return VerbResult::Fail(std::string(path) + " has no text label");
  }
  if (shown != text)
    return VerbResult::Fail(std::string(path) + " shows \"" + shown + "\", not \"" +
                            std::string(text) + "\"");
  return VerbResult::Pass();
}

VerbResult Harness::ExpectPicture(std::string_view path, std::string_view key) {
  engine::SceneNode* node = Find(path);
  if (!node) return VerbResult::Fail("no node at " + std::string(path));
  const auto* image = node->GetComponent<engine::Image>();
  if (!image) return VerbResult::Fail(std::string(path) + " has no image widget");
  const std::string shown = image->picture ? image->picture->key : std::string("no picture");
  if (shown != key)
    return VerbResult::Fail(std::string(path) + " shows " + shown + ", not " + std::string(key));
  return VerbResult::Pass();
}

void Harness::SetTimeScale(double scale) { host_.Engine().Clock().SetTimeScale(scale); }

VerbResult Harness::Screenshot(const std::string& file) {
  engine::RenderSystem* render = host_.Render();
  if (!render) {
    render = &host_.EnableOffscreenRendering();
    host_.Ui().LayoutNow();
    render->DrawFrame();
  }
  if (!render->Screenshot(file)) return VerbResult::Fail("could not write " + file);
  return VerbResult::Pass();
}

}  // namespace unread
