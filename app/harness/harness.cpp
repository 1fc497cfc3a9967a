/*
 * Plays a running game by verbs: it turns paths into nodes, sends pointer, key and text input to
 * the host's UI, and compares nodes, files, preferences and the log with what is expected. A verb
 * that sends input then steps the host by a frame, so the next verb sees its effect. The Expect
 * verbs run no frames and judge the game as it stands. Nodes are looked up anew by each call and
 * never kept, since a frame, a scene load or a restart may remove them. The layout checks share
 * frameList_, which is filled anew for each of them.
 */
#include "app/harness/harness.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <variant>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/float_chars.h"
#include "engine/io/text_file.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/font_library.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace unread {

namespace {

// Climbs to the top, putting each parent's name in front: a node c in b in a gives "a/b/c".
std::string PathOf(const engine::SceneNode& node) {
  std::string path = node.Name();
  for (const engine::SceneNode* p = node.Parent(); p; p = p->Parent())
    path = p->Name() + "/" + path;
  return path;
}

// Uses the rect of the last layout, so callers lay out first. A rect at (10, 20) that is 100 wide
// and 40 high gives (60, 40).
engine::Vec2 Middle(const engine::SceneNode& node) {
  const engine::Rect& rect = node.Rect().rect;
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

// A node counts as within itself, and a null `node` is within nothing, which lets callers pass a
// raycast that hit nothing.
bool IsWithin(const engine::SceneNode* node, const engine::SceneNode& ancestor) {
  for (; node; node = node->Parent())
    if (node == &ancestor) return true;
  return false;
}

// The first node at or under `node` (depth-first, active ones only) whose label shows `text`.
const engine::SceneNode* LabelShowing(const engine::SceneNode& node, std::string_view text) {
  // An inactive node, or one about to be destroyed, hides everything below it from the search,
  // even a label that matches.
  if (!node.ActiveInHierarchy() || node.IsDestroyRequested()) return nullptr;
  // The whole text must match, not a part of it. A label that shows something else does not end
  // the search: its children are still looked at.
  if (const auto* label = node.GetComponent<engine::Text>(); label && label->text == text)
    return &node;
  for (const auto& child : node.Children())
    if (const engine::SceneNode* found = LabelShowing(*child, text)) return found;
  return nullptr;
}

}  // namespace

// The host is held by pointer because Restart swaps it for another; the harness does not own it.
// Without a restarter the other verbs work and Restart fails.
Harness::Harness(GameHost& host, Restarter restarter)
    : host_(&host), restarter_(std::move(restarter)) {}

engine::SceneNode* Harness::Find(std::string_view path) const {
  return host_->Engine().FindNode(path);
}

VerbResult Harness::FindActive(std::string_view path, engine::SceneNode*& out) const {
  // `out` is also set for a node that is found but inactive, so callers must go by the result and
  // not by whether `out` is null.
  out = Find(path);
  if (!out) return VerbResult::Fail("no node at " + std::string(path));
  if (!out->ActiveInHierarchy()) return VerbResult::Fail(std::string(path) + " is not active");
  return VerbResult::Pass();
}

VerbResult Harness::Reachable(const engine::SceneNode& node, const std::string& what,
                              engine::Vec2& centre) {
  // Changes made since the last layout may have moved the node, and both the middle and the
  // raycast depend on where it is now.
  host_->Ui().LayoutNow();
  centre = Middle(node);
  // A player can only tap what is on top; say what covers the control instead of tapping it.
  engine::SceneNode* hit = engine::RaycastTopmost(host_->Engine(), centre);
  // A hit on a child counts, as when a button's own label lies on top of it. A hit on a parent or
  // sibling does not.
  if (!IsWithin(hit, node)) {
    return VerbResult::Fail(what + " is covered by " +
                            (hit ? PathOf(*hit) : std::string("nothing that takes a tap")));
  }
  return VerbResult::Pass();
}

VerbResult Harness::ActOn(const engine::SceneNode& node, const std::string& what,
                          const std::function<void(engine::Vec2)>& act) {
  engine::Vec2 centre;
  // A control that cannot be reached gets no input and costs no frame.
  if (VerbResult reached = Reachable(node, what, centre); !reached.ok) return reached;
  act(centre);
  // The input is only queued until a frame runs; without this step the next verb would look at the
  // game before it had reacted.
  Frames(1);
  return VerbResult::Pass();
}

VerbResult Harness::ActOn(std::string_view path, const std::function<void(engine::Vec2)>& act) {
  engine::SceneNode* node = nullptr;
  if (VerbResult found = FindActive(path, node); !found.ok) return found;
  return ActOn(*node, std::string(path), act);
}

VerbResult Harness::Tap(std::string_view path) {
  return ActOn(path, [this](engine::Vec2 at) { host_->Ui().Input().Tap(at); });
}

VerbResult Harness::TapLabel(std::string_view path, std::string_view text) {
  engine::SceneNode* under = nullptr;
  if (VerbResult found = FindActive(path, under); !found.ok) return found;
  // Only the first match is tried: if its control turns out to be covered, the verb fails and does
  // not go on to a later label with the same text.
  const engine::SceneNode* label = LabelShowing(*under, text);
  if (label == nullptr)
    return VerbResult::Fail("nothing under " + std::string(path) + " shows \"" + std::string(text) +
                            "\"");
  const engine::SceneNode* control = label;
  // The climb includes `under` but stops above it, so a button that encloses `under` from outside
  // is never tapped. With `under` at Card and the label at Card/Send/Caption, a button on Send is
  // chosen.
  for (const engine::SceneNode* n = label; n != nullptr && IsWithin(n, *under); n = n->Parent()) {
    if (n->GetComponent<engine::Button>()) {
      control = n;
      break;
    }
  }
  // The tap lands on the middle of the button, not of the label, so it is the button's middle that
  // must be uncovered.
  return ActOn(*control, "the control showing \"" + std::string(text) + "\"",
               [this](engine::Vec2 at) { host_->Ui().Input().Tap(at); });
}

VerbResult Harness::Press(std::string_view path) {
  // No PointerUp follows, so the pointer stays down through later frames until Release.
  return ActOn(path, [this](engine::Vec2 at) { host_->Ui().Input().PointerDown(at); });
}

VerbResult Harness::Release(std::string_view path) {
  engine::SceneNode* node = nullptr;
  if (VerbResult found = FindActive(path, node); !found.ok) return found;
  // Unlike Press, this does not ask what is on top: a drag may end on a node that something else
  // covers.
  host_->Ui().LayoutNow();
  const engine::Vec2 centre = Middle(*node);
  // The move comes first so that whatever is being dragged is taken to this point before the
  // pointer lets go. Both are queued ahead of the same frame.
  host_->Ui().Input().PointerMove(centre);
  host_->Ui().Input().PointerUp(centre);
  Frames(1);
  return VerbResult::Pass();
}

void Harness::Key(engine::KeyCode key) {
  host_->Ui().Input().Key(key);
  Frames(1);
}

VerbResult Harness::Type(std::string_view path, std::string_view text) {
  engine::SceneNode* node = nullptr;
  if (VerbResult found = FindActive(path, node); !found.ok) return found;
  // Checked before the tap, so a wrong path fails without pressing anything.
  if (!node->GetComponent<engine::InputField>())
    return VerbResult::Fail(std::string(path) + " has no input field");
  // Text input names no node, so the field has to be tapped first to receive it. The tap runs a
  // frame that may destroy nodes, so `node` must not be used after it.
  if (VerbResult tapped = Tap(path); !tapped.ok) return tapped;
  host_->Ui().Input().TextInput(std::string(text));
  Frames(1);
  return VerbResult::Pass();
}

void Harness::Wait(double seconds) {
  // Rounds up to whole frames: 0.01 seconds is 0.6 of a frame and waits one. The small subtraction
  // keeps a quotient that rounding error leaves just above a whole number, such as 30.0000000001
  // for half a second, from costing an extra frame. Zero or less waits none.
  const int frames = static_cast<int>(std::ceil(seconds / kFrameStep - 1e-9));
  Frames(frames);
}

void Harness::Frames(int count) {
  for (int i = 0; i < count; ++i) host_->Step(kFrameStep);
}

VerbResult Harness::Restart() {
  if (!restarter_) return VerbResult::Fail("this game cannot be restarted from here");
  // Its pictures are the old game's assets.
  pictures_.reset();
  std::string error;
  GameHost* restarted = restarter_(error);
  if (!restarted) return VerbResult::Fail("the game did not start again: " + error);
  // From here every verb acts on the new game; references taken earlier from Host() or Engine() do
  // not follow and must be fetched again.
  host_ = restarted;
  return VerbResult::Pass();
}

VerbResult Harness::ExpectLog(engine::LogLevel level, std::string_view text) {
  // A match moves the search on, so expecting the same text twice needs two such lines.
  if (log_.FindNext(level, text)) return VerbResult::Pass();
  return VerbResult::Fail("no " + std::string(engine::LogLevelName(level)) + " line \"" +
                          std::string(text) + "\" was logged after the previous match");
}

VerbResult Harness::ExpectActive(std::string_view path) {
  engine::SceneNode* node = nullptr;
  return FindActive(path, node);
}

VerbResult Harness::ExpectInactive(std::string_view path) {
  engine::SceneNode* node = Find(path);
  // A missing node is a failure here, so a mistyped path cannot pass as inactive; ExpectAbsent is
  // the check for nodes that are gone.
  if (!node) return VerbResult::Fail("no node at " + std::string(path));
  if (node->ActiveInHierarchy()) return VerbResult::Fail(std::string(path) + " is active");
  return VerbResult::Pass();
}

VerbResult Harness::ExpectAbsent(std::string_view path) {
  if (Find(path)) return VerbResult::Fail("there is a node at " + std::string(path));
  return VerbResult::Pass();
}

VerbResult Harness::ExpectCount(std::string_view path, int children) {
  const engine::SceneNode* node = Find(path);
  if (!node) return VerbResult::Fail("no node at " + std::string(path));
  // Children waiting to be destroyed are still in the list but are left out: five children with
  // two of them going count as three. Inactive children do count.
  int staying = 0;
  for (const auto& child : node->Children())
    if (!child->IsDestroyRequested()) ++staying;
  if (staying != children)
    return VerbResult::Fail(std::string(path) + " has " + std::to_string(staying) +
                            " children, not " + std::to_string(children));
  return VerbResult::Pass();
}

VerbResult Harness::ExpectFile(std::string_view name, std::string_view text) {
  const std::filesystem::path file = host_->Settings().dataDir / std::string(name);
  const engine::ReadResult read = engine::ReadTextFile(file);
  if (!read.ok) {
    // Asked only after a failed read, to tell a file that is missing from one that is there but
    // unreadable.
    return VerbResult::Fail(std::filesystem::exists(file)
                                ? std::string(name) + " cannot be read: " + read.error
                                : "there is no " + std::string(name) + " in the data directory");
  }
  // The whole text must match, a final newline included.
  if (read.text != text)
    return VerbResult::Fail(std::string(name) + " holds " + read.text + ", not " +
                            std::string(text));
  return VerbResult::Pass();
}

VerbResult Harness::ExpectText(std::string_view path, std::string_view text) {
  // Find, not FindActive: the text of a hidden node can be checked too.
  engine::SceneNode* node = Find(path);
  if (!node) return VerbResult::Fail("no node at " + std::string(path));
  std::string shown;
  // On a node with both, the label is compared and the input field ignored.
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
  // An image without a picture compares as "no picture", so a script can expect exactly that.
  const std::string shown = image->picture ? image->picture->key : std::string("no picture");
  if (shown != key)
    return VerbResult::Fail(std::string(path) + " shows " + shown + ", not " + std::string(key));
  return VerbResult::Pass();
}

VerbResult Harness::ExpectPreference(std::string_view key, std::string_view value) {
  const engine::PreferenceEntries& entries = host_->Preferences().Entries();
  const auto found = entries.find(std::string(key));
  if (found == entries.end()) return VerbResult::Fail("no preference " + std::string(key));
  // All kinds are compared as text, so the value "2" matches a stored whole number 2 and a stored
  // string "2" alike.
  std::string stored;
  if (const auto* text = std::get_if<std::string>(&found->second)) {
    stored = *text;
  } else if (const auto* whole = std::get_if<std::int32_t>(&found->second)) {
    stored = std::to_string(*whole);
  } else {
    char buffer[32];
    const auto written =
        engine::FloatToChars(buffer, buffer + sizeof buffer, std::get<float>(found->second));
    // The end that the conversion returns sets the length; the rest of the buffer is
    // uninitialised.
    stored.assign(buffer, written.ptr);
  }
  if (stored != value)
    return VerbResult::Fail(std::string(key) + " holds " + stored + ", not " + std::string(value));
  return VerbResult::Pass();
}

VerbResult Harness::ExpectSounding(std::string_view path) {
  engine::SceneNode* node = Find(path);
  if (!node) return VerbResult::Fail("no node at " + std::string(path));
  const auto* source = node->GetComponent<engine::AudioSource>();
  if (!source) return VerbResult::Fail(std::string(path) + " has no audio source");
  // The player may be null, so it is tested before being asked for its one-shots.
  const engine::AudioPlayer* player = source->Player();
  if (source->IsPlaying() || (player != nullptr && player->SoundingOneShots() > 0))
    return VerbResult::Pass();
  return VerbResult::Fail(std::string(path) + " is silent");
}

VerbResult Harness::ExpectNoLog(engine::LogLevel level) {
  // Asks for the first line at this level, not the next, so it does not matter how far ExpectLog
  // has read.
  if (const std::optional<engine::LogEntry> first = log_.First(level))
    return VerbResult::Fail("the " + std::string(engine::LogLevelName(level)) + " line \"" +
                            first->text + "\" was logged");
  return VerbResult::Pass();
}

VerbResult Harness::LoadScene(std::string_view name) {
  // An unknown or broken scene is the engine's error line, and nothing changes.
  const std::shared_ptr<const engine::SceneLoad> load = host_->Engine().LoadSceneAsync(name);
  if (!load) return VerbResult::Fail("scene " + std::string(name) + " does not load");
  // A load finishes at the start of a later frame, whose first-active steps then run.
  constexpr int kMaxFrames = 600;
  // Stops at the first frame that finds the load done. The limit of 600 frames is ten seconds of
  // game time, after which the verb fails instead of hanging; the load itself is not cancelled.
  for (int i = 0; i < kMaxFrames && !load->IsDone(); ++i) Frames(1);
  if (!load->IsDone())
    return VerbResult::Fail("scene " + std::string(name) + " has not loaded after " +
                            std::to_string(kMaxFrames) + " frames");
  return VerbResult::Pass();
}

void Harness::Seed(std::uint64_t seed) {
  // The seed goes to the current game's engine, and Restart does not carry it over to the next
  // one.
  host_->Engine().Rng().Seed(seed);
}

void Harness::SetTimeScale(double scale) {
  host_->Engine().Clock().SetTimeScale(scale);
}

VerbResult Harness::Screenshot(const std::string& file) {
  engine::RenderSystem* render = host_->Render();
  // Without a renderer there is no drawn frame to capture, so one is laid out and drawn by hand
  // once offscreen rendering is on.
  if (!render) {
    render = &host_->EnableOffscreenRendering();
    host_->Ui().LayoutNow();
    render->DrawFrame();
  }
  if (!render->Screenshot(file)) return VerbResult::Fail("could not write " + file);
  return VerbResult::Pass();
}

engine::PictureCache* Harness::FramePictures() {
  if (engine::RenderSystem* render = host_->Render()) return &render->Drawer().Pictures();
  // Headless runs draw no frames; a check of one should not make every later frame drawn.
  if (!pictures_) pictures_ = std::make_unique<engine::OffscreenPictures>();
  return pictures_->Pictures();
}

void Harness::AtWindowScale(std::optional<engine::Vec2> window,
                            const std::function<void(float scale)>& read) {
  const engine::Vec2 canvas = host_->Ui().CanvasSize();
  engine::FontLibrary& fonts = engine::FontLibrary::Shared();
  // The font library is shared with the game itself, so its scale is remembered here and put back
  // at the end.
  const float drawnAt = fonts.OutputScale();
  // A canvas of 1000 by 2000 in a window of 500 by 1000 has a scale of 0.5.
  const float scale = window ? engine::CanvasViewport::Fit(canvas, *window).scale : drawnAt;
  // Laid out as that window lays it out (its faces set the lines), then as the game draws it.
  fonts.SetOutputScale(scale);
  host_->Ui().LayoutNow();
  engine::DrawListBuilder builder;
  builder.Build(host_->Engine(), canvas, frameList_, FramePictures());
  // Must run before the scale is put back: `read` measures text with the faces of this scale, the
  // ones frameList_ was built with.
  read(scale);
  fonts.SetOutputScale(drawnAt);
  host_->Ui().LayoutNow();
}

std::vector<engine::PlacedText> Harness::PlacedTexts(std::optional<engine::Vec2> window) {
  std::vector<engine::PlacedText> texts;
  AtWindowScale(
      window, [&](float scale) { texts = engine::PlaceTexts(frameList_, scale, FramePictures()); });
  return texts;
}

VerbResult Harness::ExpectCleanLayout(engine::Vec2 window) {
  std::vector<std::string> faults;
  // Both placing and judging happen inside the callback, while the fonts still have the window's
  // scale; only the fault lines are carried out.
  AtWindowScale(window, [&](float scale) {
    const std::vector<engine::PlacedText> texts =
        engine::PlaceTexts(frameList_, scale, FramePictures());
    faults = engine::FindTextPlacementFaults(texts, frameList_, FramePictures());
  });
  if (faults.empty()) return VerbResult::Pass();
  std::string message = std::to_string(faults.size()) + " layout fault(s):";
  for (const std::string& fault : faults) message += "\n  " + fault;
  return VerbResult::Fail(message);
}

VerbResult Harness::DumpTexts(const std::string& file, std::optional<engine::Vec2> window) {
  // PlacedTexts has restored the game's own layout by the time the JSON is written.
  const std::string json = engine::TextPlacementJson(PlacedTexts(window)) + "\n";
  if (!engine::WriteTextFileAtomic(file, json).ok)
    return VerbResult::Fail("could not write " + file);
  return VerbResult::Pass();
}

}  // namespace unread
