#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/platform/date_time.h"
#include "engine/ui/text.h"

namespace game {

// The phone's status-bar clock: the time ("9:07", the 12-hour dial without AM or PM) and the
// date ("Tuesday, 3"), refreshed every frame from the device's local clock. When that clock
// cannot be read at start it runs a simulated one instead, from 12:00 on Monday 1 January of
// year 1, moving with game time (so it stands still while the game is paused); the choice is
// made once and never revisited. A scene whose story happens at a time of its own sets
// `startTime` ("23:40", see ParseStoryStart): the simulated clock then runs from that moment,
// whatever the device's clock says, so the phone shows night while the story says night. An
// ordinary component of its scene.
class ClockDisplay final : public engine::Component {
 public:
  // Set in the scene; without a time label the label on the clock's own object is taken.
  engine::Ref<engine::Text> clockText;
  engine::Ref<engine::Text> dateText;
  // Empty: the device's clock. Otherwise the story's first moment; a text that is not one is
  // reported once and the device's clock is used.
  std::string startTime;

  // Kept by the code.
  bool systemClockAvailable = true;
  engine::DateTime simulatedTime;

  // The story has moved on to `moment` (a later night, the morning after): the clock runs on
  // from there, as a simulated clock, and shows it at once. A moment before the time shown is
  // ignored, so a clock never runs backwards.
  void JumpTo(const engine::DateTime& moment);

  static constexpr std::string_view kTimePattern = "h:mm";
  static constexpr std::string_view kDatePattern = "dddd, d";

  // The moment this clock shows: the story's (from `startTime` even before the first frame) or
  // the device's; empty when neither can be read.
  std::optional<engine::DateTime> Now() const;
  // The phone's clock, for what is stamped with the time it happened (a conversation's
  // arrival, the chat's day-and-time marker): the first active clock of the loaded scenes.
  // Empty without one.
  static std::optional<engine::DateTime> PhoneNow(const engine::Engine& engine);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  // The labels show minutes: the next one is due when the minute turns.
  double NextUpdateDue() const override;

 private:
  // The local clock from the engine's LocalClock service, or the device's without one.
  std::optional<engine::DateTime> ReadLocalClock() const;
  void Disable(std::string_view error);

  bool started_ = false;
};

}  // namespace game
