/*
 * Runs the typewriter on a label in a small scene and compares the label's text at chosen moments.
 * StartTyping builds the scene and TextAt advances to a time counted from that start, so the times
 * within one run must not go backwards. The expected times follow from 0.05 s a character, a 5 s
 * hold and a 1 s pause: a line of n one-unit characters takes 6 + 0.1n seconds before the next
 * begins. Tests that start several runs destroy the label's node in between, so an earlier
 * typewriter can't write on.
 */
#include "game/services/title/typewriter_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

constexpr const char* kTwenty = "abcdefghijklmnopqrst";  // 20 characters

class TypewriterEffectTest : public test::BehaviourTest {
 protected:
  // A label with the typewriter beside it; the typewriter's defaults unless changed by `edit`.
  engine::Ref<engine::Text> StartTyping(std::vector<std::string> messages, double step = kStep,
                                        const std::function<void(TypewriterEffect&)>& edit = {}) {
    // The scene function moves `messages` out, so it can serve one Start only. `edit` comes last
    // so that it can override the wiring above it, as the test without a label does by clearing
    // textDisplay.
    Start(
        [&](engine::Scene& scene) {
          engine::SceneNode& node = scene.CreateNode("Tagline");
          label_ = node.AddComponent<engine::Text>();
          label_->text = "authored";
          typewriter_ = node.AddComponent<TypewriterEffect>();
          typewriter_->textDisplay = label_;
          typewriter_->messages = std::move(messages);
          if (edit) edit(*typewriter_);
        },
        step);
    return label_;
  }

  // Advances the game first and reads afterwards, so even a call used just for its text moves time
  // on for the lines that follow.
  std::string TextAt(double seconds) {
    RunUntil(seconds);
    return label_->text;
  }

  engine::Ref<engine::Text> label_;
  engine::Ref<TypewriterEffect> typewriter_;
};

TEST_F(TypewriterEffectTest, ALineOfTwentyIsTypedHeldDeletedAndFollowedOnTheDefaultTimings) {
  struct Moment {
    double seconds;
    std::string shown;
  };
  // Both steps divide 0.05 s, so every wait ends exactly on its time.
  for (const double step : {1.0 / 60.0, 1.0 / 100.0}) {
    SCOPED_TRACE(step);
    // The first character comes at 0.0, so the twentieth comes at 19 x 0.05 = 0.95. Its own wait
    // ends at 1.0, the hold at 6.0 with the first deletion, the last deletion falls at 6.95, and
    // 7.0 plus the pause gives 8.0. The entries at `- step` look one frame earlier, to catch a
    // change that comes too soon.
    const std::vector<Moment> moments = {
        {0.0, "a"},
        {0.95 - step, "abcdefghijklmnopqrs"},
        {0.95, kTwenty},
        {6.0 - step, kTwenty},
        {6.0, "abcdefghijklmnopqrs"},
        {6.95 - step, "a"},
        {6.95, ""},
        {8.0 - step, ""},
        {8.0, "N"},
        {8.0 + 0.05, "Ne"},
    };
    StartTyping({kTwenty, "Next"}, step);
    for (const Moment& moment : moments) {
      SCOPED_TRACE(moment.seconds);
      EXPECT_EQ(TextAt(moment.seconds), moment.shown);
    }
    // Removes this pass's label and typewriter, with a frame to carry it out, before the next step
    // length starts afresh.
    Engine().Destroy(label_->Node());
    Frame();
  }
}

TEST_F(TypewriterEffectTest, TheLinesComeInOrderAndTheFirstFollowsTheLast) {
  // 2 characters: typed by 0.1 s, held to 5.1, deleted by 5.2, the next at 6.2.
  StartTyping({"ab", "cd", "ef"});
  EXPECT_EQ(TextAt(0.05), "ab");
  EXPECT_EQ(TextAt(6.25), "cd");
  EXPECT_EQ(typewriter_->currentMessageIndex, 1);
  // Two characters make a cycle of 6.2 s, so the third line begins at 12.4 and the first again at
  // 18.6; each look comes 0.05 s later, when the second character is there.
  EXPECT_EQ(TextAt(12.45), "ef");
  EXPECT_EQ(TextAt(18.65), "ab");
  EXPECT_EQ(typewriter_->currentMessageIndex, 0);
}

TEST_F(TypewriterEffectTest, ASingleLineIsRetypedForEver) {
  StartTyping({"ab"});
  for (int cycle = 0; cycle < 3; ++cycle) {
    // 0.1 s typing, 5 s hold, 0.1 s deleting and 1 s pause. With one line the next index is the
    // same line again.
    const double begin = cycle * 6.2;
    EXPECT_EQ(TextAt(begin), "a") << cycle;
    EXPECT_EQ(TextAt(begin + 5.0), "ab") << cycle;
    EXPECT_EQ(TextAt(begin + 5.2), "") << cycle;
  }
}

TEST_F(TypewriterEffectTest, AnEmptyLineLeavesTheLabelEmptyForTheHoldAndThePause) {
  StartTyping({"", "x"});
  EXPECT_EQ(TextAt(0.0), "") << "the authored text is cleared at once";
  // No characters means no typing or deleting time, so hold and pause alone put the next line at 5
  // + 1 = 6.0 s.
  EXPECT_EQ(TextAt(6.0 - Step()), "");
  EXPECT_EQ(TextAt(6.0), "x");
}

TEST_F(TypewriterEffectTest, AWholeCharacterIsTypedAtATimeAndOneTakingTwoUnitsTakesTwice) {
  // "é" is one 16-bit unit in two bytes; the rocket takes two units in four bytes.
  StartTyping({"é\U0001F680!"});
  EXPECT_EQ(TextAt(0.0), "é");
  EXPECT_EQ(TextAt(0.05), "é\U0001F680");
  // The rocket appears at 0.05 and its two units cost 0.1 s, so the exclamation mark has to wait
  // until 0.15.
  EXPECT_EQ(TextAt(0.15 - Step()), "é\U0001F680");
  EXPECT_EQ(TextAt(0.15), "é\U0001F680!");
  // Four units are typed by 0.2 s and held to 5.2, when the exclamation mark goes. The rocket
  // follows at 5.25 and again costs 0.1 s, which leaves the last letter until 5.35.
  EXPECT_EQ(TextAt(5.2), "é\U0001F680") << "deleted from the end, a character at a time";
  EXPECT_EQ(TextAt(5.25), "é");
  EXPECT_EQ(TextAt(5.35 - Step()), "é");
  EXPECT_EQ(TextAt(5.35), "");
}

TEST_F(TypewriterEffectTest, NothingMovesWhileTheGameStandsStill) {
  StartTyping({kTwenty});
  EXPECT_EQ(TextAt(0.1), "abc");
  Engine().Clock().SetTimeScale(0.0);
  Frames(120);
  EXPECT_EQ(label_->text, "abc");
  Engine().Clock().SetTimeScale(1.0);
  // The frozen frames add nothing to the game's time, so typing resumes from 0.1 s and the fourth
  // character comes at 0.15.
  EXPECT_EQ(TextAt(0.15), "abcd");
}

TEST_F(TypewriterEffectTest, DeactivatedItStopsWhereItIsAndDoesNotStartAgain) {
  StartTyping({kTwenty});
  EXPECT_EQ(TextAt(0.1), "abc");
  typewriter_->Node().SetActive(false);
  Frames(60);
  EXPECT_EQ(label_->text, "abc");
  // Activating the node again must not resume the old line or begin a new one; the long run of
  // frames would show either.
  typewriter_->Node().SetActive(true);
  Frames(600);
  EXPECT_EQ(label_->text, "abc");
}

TEST_F(TypewriterEffectTest, WithoutALabelOrLinesItSaysSoAndStaysIdle) {
  struct Case {
    bool label;
    std::vector<std::string> messages;
    const char* error;
  };
  const std::vector<Case> cases = {
      {false, {"hello"}, "TypewriterEffect: No TextLabel assigned!"},
      {true, {}, "TypewriterEffect: No messages assigned!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The check below compares the whole list of errors, so those of the previous case have to go
    // first.
    log_.capture.Clear();
    StartTyping(c.messages, kStep, [&](TypewriterEffect& typewriter) {
      if (!c.label) typewriter.textDisplay = nullptr;
    });
    Frames(30);
    // Exactly one entry after 30 frames: the error is reported once, not on each update.
    EXPECT_EQ(log_.capture.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
    EXPECT_EQ(label_->text, "authored");
    EXPECT_EQ(Engine().Routines().ActiveCount(), 0u);
    Engine().Destroy(label_->Node());
    Frame();
  }
}

TEST_F(TypewriterEffectTest, WithReducedMotionWholeLinesStandAndGoAtOnce) {
  Preferences().SetInt("ReducedMotion", 1);
  StartTyping({kTwenty, "Next"});
  EXPECT_EQ(TextAt(0.0), kTwenty);
  // Whole lines need no typing time, so the hold runs from 0.0 to 5.0 and the pause to 6.0.
  EXPECT_EQ(TextAt(5.0 - Step()), kTwenty);
  EXPECT_EQ(TextAt(5.0), "");
  EXPECT_EQ(TextAt(6.0 - Step()), "");
  EXPECT_EQ(TextAt(6.0), "Next");
  // Turned off, "Next" is deleted a character at a time (11.0 to 11.2) and the next line typed.
  Preferences().SetInt("ReducedMotion", 0);
  // "Next" has stood since 6.0, so its hold ends at 11.0. The changed preference applies to the
  // line already showing: four deletions take it to 11.2, and the pause to 12.2.
  EXPECT_EQ(TextAt(11.0), "Nex");
  EXPECT_EQ(TextAt(12.2), "a");
}

TEST_F(TypewriterEffectTest, AStartingIndexOutsideTheLinesStartsAtTheFirst) {
  // Index 5 lies past the two lines, so it must be replaced before it is used to pick one.
  StartTyping({"ab", "cd"}, kStep, [](TypewriterEffect& t) { t.currentMessageIndex = 5; });
  EXPECT_EQ(TextAt(0.05), "ab");
}

}  // namespace
}  // namespace game
