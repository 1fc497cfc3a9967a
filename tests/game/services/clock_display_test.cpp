/*
 * Checks what ClockDisplay writes to the time and date labels from its three sources of time: the
 * device's clock, a story start, and a simulated clock that begins at noon when the device has
 * none. The fixture provides a fake device clock and builds a small status bar. Tests set the
 * clock or the start time before the first step, then step the engine and compare the labels. The
 * captured log shows whether a source or a label was reported as unusable.
 */
#include "game/services/status/clock_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/local_clock.h"
#include "engine/ui/text.h"
#include "game/services/status/story_start.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The device's clock as a test sets it; empty reads fail.
class FakeClock final : public engine::LocalClock {
 public:
  // Empty until a test fills it, so a test that leaves it alone runs on a device without a clock.
  std::optional<engine::DateTime> now;
  std::optional<engine::DateTime> Now(std::string* error) const override {
    if (!now && error != nullptr) *error = "no clock";
    return now;
  }
};

// The status bar: the clock on the time label's own object, the date label beside it.
class ClockDisplayTest : public ::testing::Test {
 protected:
  ClockDisplayTest() {
    // The console switch is static and outlasts the fixture, so the destructor has to turn it back
    // on for the tests that follow.
    engine::Log::SetConsoleEnabled(false);
    engine_.GetServices().Provide<engine::LocalClock>(&clock_);
  }
  ~ClockDisplayTest() override { engine::Log::SetConsoleEnabled(true); }

  // Each call creates a new scene and points date_ at its label. Without a time label time_ is
  // left as it was, possibly empty, so Labels() must not be used after such a build.
  ClockDisplay& Build(bool timeLabel = true, bool dateLabel = true) {
    engine::Scene& scene = engine_.CreateScene("PlayScene");
    engine::SceneNode& bar = scene.CreateNode("StatusBar");
    engine::SceneNode& time = bar.CreateChild("Time");
    if (timeLabel) time_ = time.AddComponent<engine::Text>();
    date_ = bar.CreateChild("Date").AddComponent<engine::Text>();
    // A marker that no clock would write, so a test can tell whether the label was touched.
    date_->text = "unchanged";
    ClockDisplay& display = time.AddComponent<ClockDisplay>();
    if (dateLabel) display.dateText = date_;
    return display;
  }
  // Steps of equal length: Step(60.0, 25) passes 25 minutes of game time in 25 frames.
  void Step(double delta = 1.0 / 60.0, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(delta);
  }
  std::vector<std::string> Labels() const { return {time_->text, date_->text}; }

  // Declared before the engine, which holds its address, and so destroyed after it.
  FakeClock clock_;
  engine::Engine engine_;
  engine::LogCapture log_;
  engine::Ref<engine::Text> time_;
  engine::Ref<engine::Text> date_;
};

TEST_F(ClockDisplayTest, TheLocalClockShowsOnTheTwelveHourDialWithTheWeekdayAndDay) {
  struct Case {
    engine::DateTime local;
    const char* time;
    const char* date;
  };
  // Hours carry no leading zero but minutes do, and seconds are dropped: 0:30:59 reads 12:30. Noon
  // and midnight both read 12:00, while 13:05 becomes 1:05.
  const Case cases[] = {
      {{2024, 9, 3, 9, 7, 0}, "9:07", "Tuesday, 3"},
      {{2024, 9, 3, 12, 0, 0}, "12:00", "Tuesday, 3"},
      {{2024, 9, 4, 0, 0, 0}, "12:00", "Wednesday, 4"},
      {{2024, 9, 4, 0, 30, 59}, "12:30", "Wednesday, 4"},
      {{2023, 7, 7, 13, 5, 0}, "1:05", "Friday, 7"},
  };
  clock_.now = cases[0].local;
  ClockDisplay& display = Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // The same display serves all cases, so a new reading has to reach the labels within one step.
    clock_.now = c.local;
    Step();
    EXPECT_THAT(Labels(), ElementsAre(c.time, c.date));
  }
  EXPECT_TRUE(display.systemClockAvailable);
  EXPECT_EQ(display.clockText, time_) << "taken from its own object";
  EXPECT_THAT(log_.Texts(), IsEmpty());
}

TEST_F(ClockDisplayTest, WithoutALocalClockItRunsFromNoonOnAMondayWithGameTime) {
  ClockDisplay& display = Build();
  // The first step counts as well: 0.5 s here and 118 more halves make 59.5 s, and one more
  // reaches 60 s exactly. Halves add up without rounding error, so the minute turns on the
  // expected frame.
  Step(0.5);
  EXPECT_THAT(log_.Texts(engine::LogLevel::Warning),
              ElementsAre("ClockDisplay: System clock not available, starting from 12:00."));
  EXPECT_FALSE(display.systemClockAvailable);
  EXPECT_THAT(Labels(), ElementsAre("12:00", "Monday, 1"));
  Step(0.5, 118);  // 59.5 s
  EXPECT_THAT(Labels(), ElementsAre("12:00", "Monday, 1"));
  Step(0.5);
  EXPECT_THAT(Labels(), ElementsAre("12:01", "Monday, 1"));
  Step(0.5, 60);  // 90 s
  EXPECT_THAT(Labels(), ElementsAre("12:01", "Monday, 1"));

  // Paused, it stands still; a clock that comes back later changes nothing.
  engine_.Clock().SetTimeScale(0.0);
  clock_.now = engine::DateTime{2024, 9, 3, 9, 7, 0};
  // Ten minutes of frames at time scale zero add no game time.
  Step(60.0, 10);
  EXPECT_THAT(Labels(), ElementsAre("12:01", "Monday, 1"));
  engine_.Clock().SetTimeScale(1.0);
  // Twelve hours on from 90 s past noon is 0:01:30 the next day: the dial reads 12:01 again and
  // only the date shows the change.
  Step(3600.0, 12);
  EXPECT_THAT(Labels(), ElementsAre("12:01", "Tuesday, 2"));
  EXPECT_EQ(log_.Texts().size(), 1u);
}

TEST_F(ClockDisplayTest, AStoryStartRunsTheClockFromItsOwnMomentWhateverTheDeviceSays) {
  struct Case {
    const char* startTime;
    const char* time;
    const char* date;
    const char* later;  // after 25 minutes of game time
    const char* laterDate;
  };
  // A start without a date falls on Friday, 6. Adding 25 minutes to 23:40 gives 0:05, shown as
  // 12:05 with the next day's date, and the last case starts on a leap day.
  const Case cases[] = {
      {"23:40", "11:40", "Friday, 6", "12:05", "Saturday, 7"},
      {"2026-11-07 23:52", "11:52", "Saturday, 7", "12:17", "Sunday, 8"},
      {"9:05", "9:05", "Friday, 6", "9:30", "Friday, 6"},
      {"2024-02-29 00:00", "12:00", "Thursday, 29", "12:25", "Thursday, 29"},
  };
  // The device would show "12:00" with "Tuesday, 3", a pair that no case expects, so a display
  // that followed it would fail.
  clock_.now = engine::DateTime{2024, 9, 3, 12, 0, 0};  // midday on the device
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startTime);
    ClockDisplay& display = Build();
    display.startTime = c.startTime;
    Step();
    EXPECT_THAT(Labels(), ElementsAre(c.time, c.date));
    Step(60.0, 25);
    EXPECT_THAT(Labels(), ElementsAre(c.later, c.laterDate));
    // Paused, the story's clock stands still as the simulated one does.
    engine_.Clock().SetTimeScale(0.0);
    Step(600.0, 3);
    EXPECT_THAT(Labels(), ElementsAre(c.later, c.laterDate));
    // The engine is shared by all cases; left paused, the next story's clock would not move.
    engine_.Clock().SetTimeScale(1.0);
    // False although the fake clock would answer: the flag tells whether the device's clock is in
    // use.
    EXPECT_FALSE(display.systemClockAvailable);
  }
  EXPECT_THAT(log_.Texts(), IsEmpty()) << "a story's clock is no failure of the device's";
}

TEST_F(ClockDisplayTest, AStartThatIsNoTimeIsReportedAndTheDeviceClockShows) {
  // The ranges of hour, minute and calendar day are checked, and the whole text has to match: a
  // "T" between date and time or a trailing space is enough to refuse it.
  for (const char* bad : {"25:00", "23:60", "2026-02-30 23:40", "tonight", "23.40", "-1:00",
                          "2026-11-06T23:40", "23:40 "}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseStoryStart(bad), std::nullopt);
  }
  clock_.now = engine::DateTime{2024, 9, 3, 9, 7, 0};
  ClockDisplay& display = Build();
  display.startTime = "25:00";
  Step();
  EXPECT_THAT(Labels(), ElementsAre("9:07", "Tuesday, 3"));
  EXPECT_TRUE(display.systemClockAvailable);
  EXPECT_THAT(log_.Texts(engine::LogLevel::Warning),
              ElementsAre("ClockDisplay: startTime \"25:00\" is not a time such as 23:40 or "
                          "2026-11-06 23:40; showing the device's clock."));
}

TEST_F(ClockDisplayTest, AMissingLabelIsReportedOnceAndSwitchesTheClockOff) {
  struct Case {
    bool timeLabel, dateLabel;
    const char* error;
  };
  // With both labels missing, the time label is the one reported and the date label is not
  // mentioned.
  const Case cases[] = {
      {false, true, "ClockDisplay: No TextLabel component assigned for time."},
      {true, false, "ClockDisplay: No TextLabel component assigned for date."},
      {false, false, "ClockDisplay: No TextLabel component assigned for time."},
  };
  clock_.now = engine::DateTime{2024, 9, 3, 9, 7, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Drops the previous case's error, so the exact match below sees this case alone.
    log_.Clear();
    ClockDisplay& display = Build(c.timeLabel, c.dateLabel);
    // Three frames, so an error repeated on each frame would show up as extra entries.
    Step(1.0 / 60.0, 3);
    EXPECT_THAT(log_.Texts(), ElementsAre(c.error));
    EXPECT_FALSE(display.Enabled());
    // In the first case the date label is assigned and still stays untouched: one missing label
    // stops both from being written.
    EXPECT_EQ(date_->text, "unchanged");
  }
}

}  // namespace
}  // namespace game
