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

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The device's clock as a test sets it; empty reads fail.
class FakeClock final : public engine::LocalClock {
 public:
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
    engine::Log::SetConsoleEnabled(false);
    engine_.GetServices().Provide<engine::LocalClock>(&clock_);
  }
  ~ClockDisplayTest() override { engine::Log::SetConsoleEnabled(true); }

  ClockDisplay& Build(bool timeLabel = true, bool dateLabel = true) {
    engine::Scene& scene = engine_.CreateScene("PlayScene");
    engine::SceneNode& bar = scene.CreateNode("StatusBar");
    engine::SceneNode& time = bar.CreateChild("Time");
    if (timeLabel) time_ = time.AddComponent<engine::Text>();
    date_ = bar.CreateChild("Date").AddComponent<engine::Text>();
    date_->text = "unchanged";
    ClockDisplay& display = time.AddComponent<ClockDisplay>();
    if (dateLabel) display.dateText = date_;
    return display;
  }
  void Step(double delta = 1.0 / 60.0, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(delta);
  }
  std::vector<std::string> Labels() const { return {time_->text, date_->text}; }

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
  Step(60.0, 10);
  EXPECT_THAT(Labels(), ElementsAre("12:01", "Monday, 1"));
  engine_.Clock().SetTimeScale(1.0);
  Step(3600.0, 12);
  EXPECT_THAT(Labels(), ElementsAre("12:01", "Tuesday, 2"));
  EXPECT_EQ(log_.Texts().size(), 1u);
}

TEST_F(ClockDisplayTest, AMissingLabelIsReportedOnceAndSwitchesTheClockOff) {
  struct Case {
    bool timeLabel, dateLabel;
    const char* error;
  };
  const Case cases[] = {
      {false, true, "ClockDisplay: No TextLabel component assigned for time."},
      {true, false, "ClockDisplay: No TextLabel component assigned for date."},
      {false, false, "ClockDisplay: No TextLabel component assigned for time."},
  };
  clock_.now = engine::DateTime{2024, 9, 3, 9, 7, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    log_.Clear();
    ClockDisplay& display = Build(c.timeLabel, c.dateLabel);
    Step(1.0 / 60.0, 3);
    EXPECT_THAT(log_.Texts(), ElementsAre(c.error));
    EXPECT_FALSE(display.Enabled());
    EXPECT_EQ(date_->text, "unchanged");
  }
}

}  // namespace
}  // namespace game
