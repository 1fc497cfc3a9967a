#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/harness/game_host.h"
#include "app/harness/playthrough_log.h"
#include "engine/core/log.h"
#include "engine/render/offscreen_pictures.h"
#include "engine/render/text_placement.h"
#include "engine/ui/input_event.h"

namespace unread {

// The outcome of one playthrough verb: a failed expectation says what was found instead.
struct VerbResult {
  bool ok = true;
  std::string message;
  static VerbResult Pass() { return {}; }
  static VerbResult Fail(std::string why) { return {false, std::move(why)}; }
};

// Drives a game the way a player would, one verb at a time, at a fixed frame step: taps and
// typing go through the same input queue as the window's mouse and keyboard. Used by the
// headless runner's scripts and by tests.
class Harness {
 public:
  static constexpr double kFrameStep = 1.0 / 60.0;

  // Quits the game and starts it again, as a player restarting it would: returns the new
  // game, or null with `error` saying why it did not start.
  using Restarter = std::function<GameHost*(std::string& error)>;

  explicit Harness(GameHost& host, Restarter restarter = {});

  GameHost& Host() { return *host_; }
  engine::Engine& Engine() { return host_->Engine(); }
  // Every line logged since the harness was made, unless the log was bounded.
  const engine::LogCapture& Log() const { return log_.All(); }
  // Keeps, from now on, only what expectations of the `wanted` lines and expect-no-log need
  // (see PlaythroughLog): a long playthrough then runs in bounded memory.
  void BoundLog(PlaythroughLog::Wanted wanted) { log_.Bound(std::move(wanted)); }

  VerbResult Tap(std::string_view path);
  // Taps the control under `path` (itself included) that holds a text label showing `text`:
  // the label's nearest button, or the label itself when no button holds it.
  VerbResult TapLabel(std::string_view path, std::string_view text);
  VerbResult Type(std::string_view path, std::string_view text);
  // A press held over frames, as a finger on a slider: Press puts the pointer down on the
  // middle of the node, Release moves it to the middle of another (or the same) and lets go.
  VerbResult Press(std::string_view path);
  VerbResult Release(std::string_view path);
  void Key(engine::KeyCode key);
  void Wait(double seconds);  // unscaled seconds, so a paused game still moves on
  void Frames(int count);
  // The log is read on across the restart: lines of both runs are there, in order.
  VerbResult Restart();
  VerbResult ExpectLog(engine::LogLevel level, std::string_view text);
  VerbResult ExpectActive(std::string_view path);
  VerbResult ExpectInactive(std::string_view path);
  VerbResult ExpectAbsent(std::string_view path);
  VerbResult ExpectCount(std::string_view path, int children);
  // `name` is a plain file name in the game's data directory.
  VerbResult ExpectFile(std::string_view name, std::string_view text);
  VerbResult ExpectText(std::string_view path, std::string_view text);
  VerbResult ExpectPicture(std::string_view path, std::string_view key);
  // The preference store holds `value` under `key`: a number as the shortest text that reads
  // back the same ("1.5", "2"), a text as it stands.
  VerbResult ExpectPreference(std::string_view key, std::string_view value);
  // The audio source at `path` plays its clip, or a sound played once over it is sounding.
  VerbResult ExpectSounding(std::string_view path);
  // Nothing at `level` has been logged since the game started (restarts included).
  VerbResult ExpectNoLog(engine::LogLevel level);
  void SetTimeScale(double scale);
  VerbResult Screenshot(const std::string& file);
  // The labels of the frame as it stands, with their lines set as a window of `window` pixels
  // sets them (the canvas scaled to fit it), or at the scale the game draws at now when not
  // given: where each shows and the card or button it sits on (engine/render/text_placement.h).
  std::vector<engine::PlacedText> PlacedTexts(std::optional<engine::Vec2> window = {});
  // No label overlaps another, leaves its card or button or breaks a word; the failure lists
  // every fault, one a line.
  VerbResult ExpectCleanLayout(engine::Vec2 window);
  // Writes PlacedTexts as JSON to `file`.
  VerbResult DumpTexts(const std::string& file, std::optional<engine::Vec2> window = {});
  // Replaces the loaded scenes with `name` and runs frames until its first frame has run.
  VerbResult LoadScene(std::string_view name);
  void Seed(std::uint64_t seed);

  // The node at a path from the top of a loaded scene.
  engine::SceneNode* Find(std::string_view path) const;

 private:
  VerbResult FindActive(std::string_view path, engine::SceneNode*& out) const;
  // The middle of the node, which must be on top there (`what` names it in the failure).
  VerbResult Reachable(const engine::SceneNode& node, const std::string& what,
                       engine::Vec2& centre);
  // Reaches the control (as Reachable), gives it `act` at its middle, and runs a frame; the
  // path's node must be active.
  VerbResult ActOn(const engine::SceneNode& node, const std::string& what,
                   const std::function<void(engine::Vec2)>& act);
  VerbResult ActOn(std::string_view path, const std::function<void(engine::Vec2)>& act);
  // Lays the frame out as a window of `window` pixels would and lists it in frameList_, calls
  // `read` with that window's scale, then lays it out again as the game draws it.
  void AtWindowScale(std::optional<engine::Vec2> window,
                     const std::function<void(float scale)>& read);
  // The pictures the frame is drawn with, or a cache of the harness's own when none draws.
  engine::PictureCache* FramePictures();

  engine::DrawList frameList_;
  std::unique_ptr<engine::OffscreenPictures> pictures_;

  GameHost* host_;
  Restarter restarter_;
  PlaythroughLog log_;  // expect-log looks at lines after the last one it matched
};

}  // namespace unread
