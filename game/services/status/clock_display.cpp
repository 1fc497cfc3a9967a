/*
 * Formats the current moment into two labels, taking it from the device's clock or from a
 * simulated one. systemClockAvailable is the switch that OnUpdate, NextUpdateDue and Now read;
 * while it is false, simulatedTime holds the moment, advanced by OnUpdate and moved by JumpTo.
 * OnStart settles the switch, and JumpTo can only turn it off, so a clock that has become
 * simulated stays so.
 */
#include "game/services/status/clock_display.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/local_clock.h"
#include "game/services/status/story_start.h"

namespace game {

namespace {

// 12:00:00 on 1 January of year 1, a Monday.
constexpr engine::DateTime kSimulatedStart{1, 1, 1, 12, 0, 0, 0.0};

// Only a changed text is written: a label lays itself out again when its text changes.
void Show(engine::Text& label, std::string text) {
  if (label.text != text) label.text = std::move(text);
}

bool Later(const engine::DateTime& a, const engine::DateTime& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second, a.fraction) >
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second, b.fraction);
}

}  // namespace

void ClockDisplay::OnStart() {
  started_ = true;
  // The time label has a fallback on this object, the date label has none. Without either, the
  // component switches itself off before a time source is chosen.
  if (!clockText) clockText = GetComponent<engine::Text>();
  if (!clockText) {
    Disable("ClockDisplay: No TextLabel component assigned for time.");
    return;
  }
  if (!dateText) {
    Disable("ClockDisplay: No TextLabel component assigned for date.");
    return;
  }
  if (!startTime.empty()) {
    if (const std::optional<engine::DateTime> start = ParseStoryStart(startTime)) {
      systemClockAvailable = false;
      simulatedTime = *start;
      return;
    }
    engine::Log::Warning("ClockDisplay: startTime \"" + startTime +
                         "\" is not a time such as 23:40 or 2026-11-06 23:40; showing the "
                         "device's clock.");
  }
  // This read only tests the clock; its value is dropped and OnUpdate reads again.
  if (!ReadLocalClock()) {
    systemClockAvailable = false;
    simulatedTime = kSimulatedStart;
    engine::Log::Warning("ClockDisplay: System clock not available, starting from 12:00.");
  }
}

void ClockDisplay::OnUpdate() {
  engine::DateTime now;
  if (systemClockAvailable) {
    // A read that fails after a good start leaves the labels as they are for this frame.
    const std::optional<engine::DateTime> local = ReadLocalClock();
    if (!local) return;
    now = *local;
  } else {
    simulatedTime = simulatedTime.AddSeconds(GetEngine().Clock().DeltaTime());
    now = simulatedTime;
  }
  if (clockText) Show(*clockText, engine::FormatDateTime(now, kTimePattern));
  if (dateText) Show(*dateText, engine::FormatDateTime(now, kDatePattern));
}

void ClockDisplay::JumpTo(const engine::DateTime& moment) {
  // The order check binds only a simulated clock: at 23:40 a jump to 23:10 the same day is
  // ignored, while a clock on device time takes any moment.
  if (!systemClockAvailable && !Later(moment, simulatedTime)) return;
  systemClockAvailable = false;
  simulatedTime = moment;
  if (clockText) Show(*clockText, engine::FormatDateTime(moment, kTimePattern));
  if (dateText) Show(*dateText, engine::FormatDateTime(moment, kDatePattern));
}

double ClockDisplay::NextUpdateDue() const {
  engine::DateTime now = simulatedTime;
  double scale = 1.0;
  if (systemClockAvailable) {
    const std::optional<engine::DateTime> local = ReadLocalClock();
    // Zero makes the update due at once, so the read is tried again without waiting.
    if (!local) return 0.0;
    now = *local;
  } else {
    scale = GetEngine().Clock().TimeScale();
    // A stopped game clock never reaches the next minute, and a zero scale must not reach the
    // division below.
    if (scale <= 0.0) return kNothingDue;
  }
  const double intoMinute = static_cast<double>(now.second) + now.fraction;
  // At 9:07:45.5 there are 14.5 clock seconds left; at time scale 2 they pass in 7.25 real
  // seconds.
  return std::max(0.0, 60.0 - intoMinute) / scale;
}

std::optional<engine::DateTime> ClockDisplay::ReadLocalClock() const {
  // Why a read failed is not shown: the labels fall back to the simulated clock either way.
  if (const engine::LocalClock* clock = GetEngine().Service<engine::LocalClock>())
    return clock->Now(nullptr);
  return engine::ReadLocalDateTime();
}

std::optional<engine::DateTime> ClockDisplay::Now() const {
  // Until OnStart has run the switch holds its default, so the story's time is parsed here instead
  // of answering with the device's clock.
  if (!started_ && !startTime.empty())
    if (const std::optional<engine::DateTime> start = ParseStoryStart(startTime)) return start;
  if (!systemClockAvailable) return simulatedTime;
  return ReadLocalClock();
}

std::optional<engine::DateTime> ClockDisplay::PhoneNow(const engine::Engine& engine) {
  const ClockDisplay* clock = engine.FindFirst<ClockDisplay>();
  if (clock == nullptr || !clock->IsActiveAndEnabled()) return std::nullopt;
  return clock->Now();
}

void ClockDisplay::Disable(std::string_view error) {
  engine::Log::Error(error);
  SetEnabled(false);
}

}  // namespace game
