/*
 * Feeds made-up SDL events to an SdlWindow and checks both things a pump yields: the input events
 * queued for the interface and the flags returned to the frame loop. Small builders make the
 * events, Pump pushes and processes them, and Input drains the queue into short lines that tables
 * can compare. A last test needs a real display and follows who starts and stops SDL's video when
 * a check comes before the window.
 */
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/input_event.h"

namespace engine {
namespace {

// The window of a phone's canvas, 400 x 800, on SDL's dummy video driver: no display is needed,
// and the output is exactly the window's size, so canvas positions read straight off the test.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video starts, so it must be set before the window opens. It
    // stays set afterwards, which is why the display test below clears it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window_ = SdlWindow::Open("test", 400, 800, WindowMode::Windowed, {400, 800}, error);
    // Skipping in SetUp also keeps the test body from running, so the tests can use window_
    // without a null check. TearDown still runs, and resetting an empty pointer does nothing.
    if (!window_) GTEST_SKIP() << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window said
  }
  void TearDown() override { window_.reset(); }

  // Pushes the events as the platform would, then pumps them as the frame loop does.
  WindowEvents Pump(std::vector<SDL_Event> events) {
    // SDL copies the event into its own queue, so the vector need not outlive the call.
    for (SDL_Event& event : events) SDL_PushEvent(&event);
    return window_->PumpEvents(input_, 0.0);
  }
  // What reached the interface, one line an event.
  std::vector<std::string> Input() {
    std::vector<std::string> lines;
    // Taking the events must also empty the queue, since the table tests reuse one queue and
    // compare each row with its own events alone.
    for (const InputEvent& event : input_.Take()) {
      // Positions are cut to whole canvas points, which keeps the expected lines short. Wheel,
      // text and key lines carry no position.
      const std::string at = " " + std::to_string(static_cast<int>(event.position.x)) + "," +
                             std::to_string(static_cast<int>(event.position.y));
      switch (event.type) {
        case InputEventType::PointerDown: lines.push_back("down" + at); break;
        case InputEventType::PointerMove: lines.push_back("move" + at); break;
        case InputEventType::PointerUp: lines.push_back("up" + at); break;
        case InputEventType::Wheel: lines.push_back("wheel"); break;
        case InputEventType::TextInput: lines.push_back("text " + event.text); break;
        case InputEventType::Key:
          lines.push_back(event.key == KeyCode::Back     ? "key Back"
                          : event.key == KeyCode::Escape ? "key Escape"
                                                         : "key other");
          break;
      }
    }
    return lines;
  }

  std::unique_ptr<SdlWindow> window_;
  InputQueue input_;
};

// SDL gives finger positions as fractions of the window, so 0.25 and 0.5 on the 400 x 800 window
// become 100,400.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Unlike fingers, the mouse is placed in window coordinates. Motion and button events use
// different members of the SDL_Event union, so the type decides which is filled. Passing
// SDL_TOUCH_MOUSEID as the device marks an event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event Of(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// The event field is a Uint8, hence the cast from the enum.
SDL_Event WindowChange(SDL_WindowEventID change) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(change);
  return event;
}

TEST_F(SdlWindowTest, TouchAndMouseDriveTheOnePointerAndBothBackKeysAreBack) {
  // The rows run in order on one window, which has to remember the finger that steers. Each
  // gesture therefore lifts what it put down, or the next row would start with a pointer already
  // held.
  const struct {
    const char* story;
    std::vector<SDL_Event> events;
    std::vector<std::string> input;
  } cases[] = {
      {"a tap of one finger, in canvas points",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)},
       {"down 100,400", "up 100,400"}},
      {"a drag",
       {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.9f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 7, 0.5f, 0.1f)},
       {"down 200,720", "move 200,400", "up 200,80"}},
      {"a second finger neither moves nor lifts the pointer",
       {Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f),
        Finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f), Finger(SDL_FINGERUP, 2, 0.75f, 0.75f),
        Finger(SDL_FINGERUP, 1, 0.25f, 0.25f)},
       {"down 100,200", "up 100,200"}},
      {"the next finger down steers once the first has lifted",
       {Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f), Finger(SDL_FINGERUP, 1, 0.25f, 0.25f),
        Finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f), Finger(SDL_FINGERUP, 2, 0.75f, 0.75f)},
       {"down 100,200", "up 100,200", "down 300,600", "up 300,600"}},
      {"a click of the mouse",
       {Mouse(SDL_MOUSEBUTTONDOWN, 40, 80), Mouse(SDL_MOUSEMOTION, 50, 90),
        Mouse(SDL_MOUSEBUTTONUP, 50, 90)},
       {"down 40,80", "move 50,90", "up 50,90"}},
      {"mouse events the system makes from a touch are not a second tap",
       {Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 100, 400, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEMOTION, 100, 400, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEBUTTONUP, 100, 400, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 3, 0.25f, 0.5f)},
       {"down 100,400", "up 100,400"}},
      {"Android's back key and Escape", {Key(SDLK_AC_BACK), Key(SDLK_ESCAPE)},
       {"key Back", "key Escape"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.story);
    const WindowEvents events = Pump(c.events);
    EXPECT_EQ(Input(), c.input);
    EXPECT_TRUE(events.needsRedraw);
    // Input must not touch the life cycle flags: even the back key only reaches the interface as a
    // key and does not ask to quit.
    EXPECT_FALSE(events.wentToBackground || events.cameToForeground || events.quit);
  }
}

TEST_F(SdlWindowTest, TheApplicationsLifeReachesTheLoop) {
  // The order within one pump matters. Away then back sets both flags, so the loop can do its work
  // for each; back then away leaves just wentToBackground, because the app ends up behind.
  const struct {
    const char* story;
    std::vector<SDL_Event> events;
    bool wentToBackground;
    bool cameToForeground;
    bool quit;
  } cases[] = {
      {"Android pauses the activity",
       {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)}, true, false, false},
      {"only the later of the two", {Of(SDL_APP_DIDENTERBACKGROUND)}, true, false, false},
      {"Android resumes it",
       {Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND)}, false, true, false},
      {"about to come back is not back yet", {Of(SDL_APP_WILLENTERFOREGROUND)}, false, false, false},
      {"away and back within one pump",
       {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND),
        Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND)},
       true, true, false},
      {"back and away again within one pump",
       {Of(SDL_APP_DIDENTERFOREGROUND), Of(SDL_APP_WILLENTERBACKGROUND)}, true, false, false},
      {"the desktop window minimised", {WindowChange(SDL_WINDOWEVENT_MINIMIZED)}, true, false, false},
      {"and restored", {WindowChange(SDL_WINDOWEVENT_RESTORED)}, false, true, false},
      {"the system ends the app", {Of(SDL_APP_TERMINATING)}, false, false, true},
      {"the window is closed", {Of(SDL_QUIT)}, false, false, true},
  };
  // The rows share one window too. The second starts where the first left off, already in the
  // background, and a lone DIDENTERBACKGROUND must still be told.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.story);
    const WindowEvents events = Pump(c.events);
    EXPECT_EQ(events.wentToBackground, c.wentToBackground);
    EXPECT_EQ(events.cameToForeground, c.cameToForeground);
    EXPECT_EQ(events.quit, c.quit);
    // None of these events may show up as input for the interface.
    EXPECT_TRUE(Input().empty());
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// On a real display (run under a virtual one to see it), the check that a window can be shown
// starts SDL's video for the window that follows, which then owns it: closed, the window leaves
// video stopped, as a window opened without the check does.
TEST(SdlWindowOnDisplayTest, TheCheckHandsItsVideoStartToTheWindowAndClosingStopsIt) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // Copied because the pointer from getenv may not survive the unsetenv below. With the dummy
  // driver still chosen, SDL would pass over the real display.
  const std::string kept = asked ? asked : "";
  unsetenv("SDL_VIDEODRIVER");
  std::string why;
  const bool shows = SdlWindow::CanShowWindow(why);
  if (!shows) {
    // Put back before the skip, which returns from the test at once.
    if (!kept.empty()) setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    GTEST_SKIP() << why;
  }
  // SDL_WasInit returns the bits of the asked subsystems that are running, so anything but 0 means
  // the check left video started.
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "kept for the window";
  {
    std::string error;
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open("test", 400, 800, WindowMode::Windowed, {400, 800}, error);
    ASSERT_NE(window, nullptr) << error;
  }
  // SDL counts the starts of a subsystem and stops it at the last matching quit. Had the window
  // added a start of its own without taking over the check's, one would remain and video would
  // still be running.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  {
    std::string error;
    // Opened with no check before it, this window has to start video itself. It shows that the
    // earlier handover is used up and not counted again.
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open("test", 400, 800, WindowMode::Windowed, {400, 800}, error);
    ASSERT_NE(window, nullptr) << error;
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  if (!kept.empty()) setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
}

}  // namespace
}  // namespace engine
