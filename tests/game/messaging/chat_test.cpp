// The chat's runner: typing pauses on the game clock, skip, jumps, completion, resets.
#include "game/messaging/chat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/messaging/typing_pause.h"
#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Over speeds 0 to 2 the lower bound falls from 4.0 to 0.1 seconds and the upper from 4.5 to 0.2.
// A quarter of the way along, at 0.5, that gives 4.0 - 3.9 / 4 = 3.025 and 4.5 - 4.3 / 4 = 3.425.
// Speeds outside the range take the nearer end, and NaN, which no comparison would clamp, has to
// give the slowest pause.
TEST(TypingPauseTest, TheRangeFallsLinearlyWithTheChatSpeedAndStopsAtItsEnds) {
  struct Case {
    float speed;
    float lower;
    float upper;
  };
  const Case cases[] = {
      {0.0f, 4.0f, 4.5f},
      {1.0f, 2.05f, 2.35f},
      {2.0f, 0.1f, 0.2f},
      {0.5f, 3.025f, 3.425f},
      {-1.0f, 4.0f, 4.5f},
      {3.0f, 0.1f, 0.2f},
      {std::numeric_limits<float>::quiet_NaN(), 4.0f, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const TypingPauseRange range = TypingPauseFor(c.speed);
    EXPECT_NEAR(range.lower, c.lower, 1e-5);
    EXPECT_NEAR(range.upper, c.upper, 1e-5);
  }
}

class ChatTest : public MessagingTest {
 protected:
  std::shared_ptr<const MessageSO> Lines(int count) {
    std::vector<Message> lines;
    for (int i = 0; i < count; ++i) lines.push_back(Line("Line " + std::to_string(i)));
    // The numbered texts let a transcript show which line played, and the name "Lines" is what the
    // chat's warning quotes in the test where the bubble list is destroyed.
    return story_.Conversation("Lines", mia_, lines);
  }

  // Plays `count` lines at `speed` in steps of `step` seconds and gives, for each line, the
  // game time from its typing indicator appearing to its bubble.
  std::vector<double> TypingTimes(float speed, int count, double step) {
    // The speed has to be set before Open, because the first line is already typing when Open
    // returns.
    phone_.options->chatSpeed = speed;
    const engine::GameClock& clock = GetEngine().Clock();
    Open(Lines(count));
    std::vector<double> times;
    // The first pause begins inside Open, so its start is taken here; the loop below sees only
    // later starts.
    double shownAt = clock.Time();
    bool typing = phone_.typing->ActiveSelf();
    // The loop ends only when enough bubbles have appeared, so each line of the conversation must
    // produce one and the clock must be running.
    while (static_cast<int>(times.size()) < count) {
      const std::size_t before = phone_.Bubbles().size();
      Step(step);
      // The finished line is timed before shownAt can move on to the next one. This works because
      // the indicator is off for at least one step between two lines, which gives the check below
      // an edge to catch.
      if (phone_.Bubbles().size() > before) times.push_back(clock.Time() - shownAt);
      if (phone_.typing->ActiveSelf() && !typing) shownAt = clock.Time();
      typing = phone_.typing->ActiveSelf();
    }
    return times;
  }
};

TEST_F(ChatTest, EachLineWaitsARandomPauseWithinItsSpeedsBoundsWithTheCharacterTyping) {
  Start();
  // The step bounds the measuring error: a pause is seen to end up to one step late, so a fine
  // step keeps the measured times close to the drawn ones.
  constexpr double kFineStep = 1.0 / 240.0;
  struct Case {
    float speed;
    double lower;
    double upper;
  };
  for (const Case c : {Case{0.0f, 4.0, 4.5}, Case{1.0f, 2.05, 2.35}, Case{2.0f, 0.1, 0.2}}) {
    SCOPED_TRACE(c.speed);
    const std::vector<double> times = TypingTimes(c.speed, 8, kFineStep);
    std::set<long> distinct;
    for (double time : times) {
      EXPECT_GE(time, c.lower - 1e-6);
      EXPECT_LT(time, c.upper + kFineStep);  // the pause ends on the first frame past it
      // Times are compared as whole steps, so floating-point noise cannot make equal pauses look
      // different. Even the narrowest range, 0.1 to 0.2 seconds, spans 24 steps, which leaves room
      // for eight draws to differ.
      distinct.insert(std::lround(time / kFineStep));
    }
    EXPECT_GE(distinct.size(), 4u) << "drawn anew for every line";
  }
  EXPECT_EQ(phone_.typingText->text, "Mia is typing...");
}

// A skip must cut short one pause only. If it stayed set, the second line would follow at once
// instead of after its own four seconds or more.
TEST_F(ChatTest, ASkipEndsTheRunningPauseWithinAFrameAndTheNextLineGetsItsFullPause) {
  Start();
  Open(Lines(2));
  Frame(5);  // half a second into a pause of at least four
  EXPECT_TRUE(phone_.typing->ActiveSelf());
  phone_.skip->Press();
  Frame();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Line 0"));
  EXPECT_FALSE(phone_.typing->ActiveSelf());

  Frame();  // the next line's typing starts
  EXPECT_TRUE(phone_.typing->ActiveSelf());
  // 39 frames of a tenth of a second make 3.9 seconds, just under the shortest pause at this
  // speed.
  Frame(39);
  EXPECT_EQ(phone_.Bubbles().size(), 1u) << "four seconds at least";
}

// A press made between two pauses must not be saved up: the start of the next typing drops it, so
// a player tapping while reading does not lose the following pause.
TEST_F(ChatTest, ASkipPressedWhileNoPauseRunsIsForgottenWhenTheNextTypingStarts) {
  Start();
  Open(Lines(2));
  phone_.skip->Press();
  Frame();  // consumed by the first pause
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Line 0"));
  phone_.skip->Press();  // the player reads the line; no pause is running
  Frame();
  EXPECT_TRUE(phone_.typing->ActiveSelf());
  Frame(39);
  EXPECT_EQ(phone_.Bubbles().size(), 1u);
}

TEST_F(ChatTest, AnEmptyDialogueCompletesAtOnceWithoutTyping) {
  Start();
  int raised = 0;
  phone_.chat->OnDialogueComplete.Add([&] {
    ++raised;
    engine::Log::Info("Listener");
  });
  log_.capture.Clear();
  Open(story_.Conversation("Empty", mia_, {}));
  // No frame is stepped by the test itself, so the completion has to have happened by the time
  // Open returns.
  EXPECT_EQ(raised, 1);
  // The order matters: the listeners run first, then the completion is logged, and the
  // conversation is marked as completed last.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Listener", "Dialogue completed.", "Marked message as completed: Empty"));
  EXPECT_TRUE(phone_.continueControl->ActiveSelf());
  EXPECT_FALSE(phone_.typing->ActiveSelf());
  EXPECT_THAT(phone_.Bubbles(), IsEmpty());
}

TEST_F(ChatTest, WithDevModeTheLinesFollowEachOtherAFrameApartAndNoTypingShows) {
  Start();
  DevMode();
  Open(Lines(5));
  // The first bubble is there as soon as Open returns, so the count equals the frame number before
  // each step: 1, 2, 3, 4, and the fifth after the loop.
  for (std::size_t frame = 1; frame <= 4; ++frame) {
    EXPECT_EQ(phone_.Bubbles().size(), frame);
    EXPECT_FALSE(phone_.typing->ActiveSelf());
    Frame();
  }
  EXPECT_EQ(phone_.Bubbles().size(), 5u);
  // The last line also takes its frame, so completion comes one frame after the fifth bubble and
  // not together with it.
  EXPECT_FALSE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
  Frame();
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
}

TEST_F(ChatTest, JumpsAndLinesOfUnknownTypesLeadThroughTheDialogueToItsEnd) {
  Start();
  DevMode();
  Message odd = Line("hidden");
  // The cast makes a value outside the named message types. Such a line must neither show its text
  // nor stop the dialogue.
  odd.messageType = static_cast<MessageType>(7);
  struct Case {
    const char* what;
    std::vector<Message> lines;
    std::vector<std::string> transcript;
  };
  const Case cases[] = {
      {"forward over a line, then to the end",
       {JumpLine("A", 2), Line("skipped"), JumpLine("C", 4), Line("never")},
       {"Mia: A", "Mia: C"}},
      {"a type this game does not know is passed over",
       {Line("A"), odd, Line("B")},
       {"Mia: A", "Mia: B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.capture.Clear();
    Open(story_.Conversation("Paths", mia_, c.lines));
    Settle();
    EXPECT_EQ(phone_.Transcript(), c.transcript);
    EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
  }
}

TEST_F(ChatTest, AnAnswerThatLeadsBackReplaysTheLinesEachWithTyping) {
  Start();
  DevMode();
  Open(story_.Conversation("Loop", mia_,
                           {Line("Ready?"), ChoiceLine("Again", 0, "Go", 2), Line("Off we go.")}));
  Settle();
  phone_.AnswerButtons()[0]->Press();
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Ready?", "Alex: Again", "Mia: Ready?"));
  // Exactly two buttons means the answers of the first pass were removed before the question was
  // asked again.
  ASSERT_EQ(phone_.AnswerButtons().size(), 2u);
  phone_.AnswerButtons()[1]->Press();
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Ready?", "Alex: Again", "Mia: Ready?",
                                               "Alex: Go", "Mia: Off we go."));
  EXPECT_TRUE(phone_.continueControl->ActiveSelf());
}

TEST_F(ChatTest, AResetDuringAPauseStopsTheOldDialogueUncompletedAndStartsAgainAtLineZero) {
  Start();
  DevMode();
  const auto conversation = Lines(3);
  Open(conversation);
  Frame();
  EXPECT_EQ(phone_.Bubbles().size(), 2u);
  DevMode(false);
  Frame(10);  // a second into the third line's pause
  EXPECT_TRUE(phone_.typing->ActiveSelf());

  Open(conversation);
  EXPECT_THAT(phone_.Bubbles(), IsEmpty());
  EXPECT_TRUE(phone_.typing->ActiveSelf()) << "line 0 types again";
  Frame(39);
  EXPECT_THAT(phone_.Bubbles(), IsEmpty());
  Frame(6);
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Line 0"));
  EXPECT_FALSE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
}

TEST_F(ChatTest, AResetClearsTheOldAnswersAndIndicatorAndAnOldAnswerNoLongerActs) {
  Start();
  DevMode();
  Open(story_.Conversation("Asks", mia_, {ChoiceLine("Yes", 1, "No", 1), Line("Fine.")}));
  ASSERT_EQ(phone_.AnswerButtons().size(), 2u);
  // The Ref reads as empty once its button is destroyed, which the last check relies on; a plain
  // pointer could not be tested that way.
  engine::Ref<engine::Button> oldAnswer(phone_.AnswerButtons()[0]);

  DevMode(false);
  Open(Lines(1));  // typing
  EXPECT_TRUE(phone_.typing->ActiveSelf());
  // The empty conversation adds no bubbles or typing of its own, so whatever is left on the screen
  // afterwards would come from the two earlier ones.
  Open(story_.Conversation("Nothing", mia_, {}));
  EXPECT_FALSE(phone_.typing->ActiveSelf());
  EXPECT_THAT(phone_.AnswerButtons(), IsEmpty());
  oldAnswer->Press();  // still there until the frame ends
  Frame(3);
  EXPECT_THAT(phone_.Transcript(), IsEmpty());
  EXPECT_FALSE(oldAnswer);
}

TEST_F(ChatTest, AConversationWhoseScreenIsGoneStopsUncompleted) {
  Start();
  DevMode();
  Open(Lines(4));
  GetEngine().Destroy(*phone_.list);  // the chat screen's scene is unloaded
  // Six frames would be enough for all four lines in dev mode, so the missing completion is due to
  // the destroyed list and not to too short a wait.
  Frame(6);
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Warning,
                                    "The chat's bubble list is gone; Lines stops where it is."));
  EXPECT_FALSE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
  // Completion would be written to the save file, so no file at all shows that nothing was
  // recorded.
  EXPECT_EQ(disk_.SaveFile("messageData.json"), std::nullopt);
}

// Unlike a target equal to the line count, which ends the dialogue normally, a negative one is an
// error: the jumping line itself still shows, but no completion follows and the continue control
// stays hidden.
TEST_F(ChatTest, ANegativeTargetStopsTheDialogueWithAnErrorAndLeavesItUncompleted) {
  Start();
  DevMode();
  Open(story_.Conversation("Broken", mia_, {JumpLine("A", -3), Line("B")}));
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: A"));
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Error,
                                    "The dialogue of Broken has no line -3; it stops there."));
  EXPECT_FALSE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
  EXPECT_FALSE(phone_.continueControl->ActiveSelf());
}

}  // namespace
}  // namespace game::messaging_test
