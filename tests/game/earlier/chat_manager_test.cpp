/*
 * Plays whole dialogues through the chat runner on simulated game time. Start builds the scene and
 * runs one frame, Play hands over a dialogue and restarts the runner, and RunUntil steps frames
 * until the transcript, the typing indicator or the continue control reaches a wanted state. The
 * game times it returns are then compared with the expected bounds of typing and pauses. Some
 * effects are checked with no frame run in between, because they have to happen inside the call
 * itself. The last test leaves the runner out and sets up a choice widget directly.
 */
#include "game/earlier/chat_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/earlier/choice_controller.h"
#include "game/media/gallery_manager.h"
#include "tests/game/earlier/earlier_records.h"
#include "tests/support/earlier_scene.h"
#include "tests/support/quiet_log.h"

namespace game::earlier_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A millionth of a second absorbs rounding when clock times are subtracted, yet is too small to
// hide a wait that is a whole frame off.
constexpr double kSlack = 1e-6;

class ChatManagerTest : public ::testing::Test {
 protected:
  // The chat with the game's options (for the chat speed), audio and gallery beside it.
  ChatRig Start(float chatSpeed = 2.0f) {
    ChatRig rig;
    run_.AddScene([&](engine::Scene& scene) {
      audio_ = test::AddAudioObject(scene, run_);
      options_ = test::AddOptions(scene, chatSpeed);
      gallery_ = scene.CreateNode("Gallery").AddComponent<GalleryManager>();
      rig = AddChat(scene, templates_);
    });
    run_.Frame(kStep);
    options_->chatSpeed = chatSpeed;  // the stored speed was read on creation
    return rig;
  }

  void Play(const ChatRig& rig, std::shared_ptr<const DialogueSO> dialogue) {
    rig.chat->currentDialogue = std::move(dialogue);
    rig.chat->ResetDialogue();
  }

  double Now() const { return run_.Engine().Clock().Time(); }

  // Runs frames until `done` holds (checked after each frame, and before the first) and
  // returns the game time of that frame; nullopt after `limit` seconds.
  std::optional<double> RunUntil(const std::function<bool()>& done, double limit = 10.0) {
    const double end = Now() + limit;
    while (!done()) {
      // The deadline is tested only after the condition, so a condition met on the last frame
      // still counts. It is game time, so a condition that never holds ends the loop after a fixed
      // number of frames, however slow the machine is.
      if (Now() > end) return std::nullopt;
      run_.Frame(kStep);
    }
    return Now();
  }

  // One-shots sounding on the message source: a message sound is 0.2 s long.
  std::size_t MessageSounds() const {
    const engine::AudioPlayer* player = audio_.manager->messageAudioSource->Player();
    // A source without a player counts as silent.
    return player != nullptr ? player->SoundingOneShots() : 0;
  }

  QuietLog log_;
  Disk disk_;
  // Built over disk_, which therefore has to be declared before it and is destroyed after it.
  GameRun run_{disk_};
  BubbleTemplates templates_;
  test::AudioObject audio_;
  engine::Ref<GameManager> options_;
  engine::Ref<GalleryManager> gallery_;
};

TEST_F(ChatManagerTest, TypingPausesStayWithinTheirBoundsAtEachSpeed) {
  struct Case {
    float speed;
    double shortest;
    double longest;
  };
  // Expected typing bounds in seconds. Speeds 1.0 and 2.0 share the same pair, so going above 1.0
  // does not shorten the pause any further.
  const Case cases[] = {{0.0f, 5.0, 7.0}, {0.5f, 3.0, 4.5}, {1.0f, 1.0, 2.0}, {2.0f, 1.0, 2.0}};
  const ChatRig rig = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE("chat speed " + std::to_string(c.speed));
    options_->chatSpeed = c.speed;
    // Both start at extremes that the first measured pause replaces.
    double low = 1e9;
    double high = 0.0;
    for (int seed = 1; seed <= 30; ++seed) {
      // A fixed seed for each round keeps the measured pauses the same from run to run, while
      // thirty different seeds spread them over the range.
      run_.Engine().Rng().Seed(static_cast<std::uint64_t>(seed));
      const double start = Now();
      Play(rig, Dialogue({Line("hi")}));
      EXPECT_TRUE(rig.typing->ActiveSelf());
      // This relies on Play having emptied the transcript at once. If the bubble of the previous
      // round still counted, the wait would end before its first frame and the pause would measure
      // zero.
      const std::optional<double> shown = RunUntil([&] { return !Transcript(rig).empty(); });
      ASSERT_TRUE(shown);
      EXPECT_FALSE(rig.typing->ActiveSelf());
      low = std::min(low, *shown - start);
      high = std::max(high, *shown - start);
    }
    // A wait ends on the first frame at or after its end.
    EXPECT_GE(low, c.shortest - kSlack);
    EXPECT_LT(high, c.longest + kStep + kSlack);
    // The samples must reach the outer quarters of the range, not just stay inside it. At speed 0
    // the quarter is (7 - 5) / 4 = 0.5, so the shortest pause must be under 5.5 s and the longest
    // over 6.5 s.
    const double quarter = (c.longest - c.shortest) / 4.0;
    EXPECT_LT(low, c.shortest + quarter) << "the pauses do not reach down to their bound";
    EXPECT_GT(high, c.longest - quarter) << "the pauses do not reach up to their bound";
  }
}

TEST_F(ChatManagerTest, ADialogueWithoutLinesCompletesAtOnceWithoutTyping) {
  const ChatRig rig = Start();
  int completed = 0;
  // Added before Play, since an empty dialogue completes inside that call and a later listener
  // would miss it.
  rig.chat->OnDialogueComplete.Add([&completed] { ++completed; });
  Play(rig, Dialogue({}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(rig.continueControl->ActiveSelf());
  EXPECT_FALSE(rig.typing->ActiveSelf());
  EXPECT_THAT(log_.capture.Texts(), IsEmpty()) << "completion logs nothing";
}

TEST_F(ChatManagerTest, TwoTextLinesTypeShowPauseAndTypeAgain) {
  const ChatRig rig = Start(2.0f);
  const double start = Now();
  Play(rig, Dialogue({Line("first"), Line("second")}));

  const std::optional<double> first = RunUntil([&] { return Transcript(rig).size() == 1; });
  ASSERT_TRUE(first);
  EXPECT_GE(*first - start, 1.0 - kSlack);
  EXPECT_LT(*first - start, 2.0 + kStep);
  // Checked on the very frame the bubble appears, because the short sound would be over a few
  // frames later.
  EXPECT_EQ(MessageSounds(), 1u);
  EXPECT_FALSE(rig.typing->ActiveSelf());

  const std::optional<double> typing = RunUntil([&] { return rig.typing->ActiveSelf(); });
  ASSERT_TRUE(typing);
  // The bubble's routine takes a frame; the pause between lines never ends in its own frame.
  EXPECT_GE(*typing - *first, 2 * kStep - kSlack);
  // The pause between lines is at most 0.75 s; the two extra frames are the bubble's own and the
  // one on which the end of the pause is noticed.
  EXPECT_LT(*typing - *first, 0.75 + 2 * kStep + kSlack);

  const std::optional<double> second = RunUntil([&] { return Transcript(rig).size() == 2; });
  ASSERT_TRUE(second);
  EXPECT_GE(*second - *typing, 1.0 - kSlack);
  EXPECT_LT(*second - *typing, 2.0 + kStep + kSlack);
  EXPECT_THAT(Transcript(rig), ElementsAre("first", "second"));
  // The typing indicator sits in the same list, so the last child shows that the new bubble was
  // placed after it.
  EXPECT_EQ(rig.list->Child(rig.list->ChildCount() - 1).Name(), "TextBubble(Clone)");
  // The last line does not complete the dialogue in its own frame; the control follows within the
  // next second.
  EXPECT_FALSE(rig.continueControl->ActiveSelf());
  EXPECT_TRUE(RunUntil([&] { return rig.continueControl->ActiveSelf(); }, 1.0));
}

TEST_F(ChatManagerTest, AVoiceLineShowsNothingAndTheNextLineFollowsAfterAShortPause) {
  const ChatRig rig = Start(2.0f);
  const double start = Now();
  Play(rig, Dialogue({VoiceLine(), Line("after the voice note")}));
  EXPECT_FALSE(rig.typing->ActiveSelf()) << "no typing before a voice line";
  const std::optional<double> typing = RunUntil([&] { return rig.typing->ActiveSelf(); });
  ASSERT_TRUE(typing);
  // One frame of allowance instead of the two after a text line, as a voice line makes no bubble
  // whose frame has to pass first.
  EXPECT_LT(*typing - start, 0.75 + kStep + kSlack);
  EXPECT_THAT(Transcript(rig), IsEmpty());
  ASSERT_TRUE(RunUntil([&] { return !Transcript(rig).empty(); }));
  EXPECT_THAT(Transcript(rig), ElementsAre("after the voice note"));
}

TEST_F(ChatManagerTest, AJumpToTheEndCompletesRightAfterItsLineWithoutAPause) {
  const ChatRig rig = Start(2.0f);
  int completed = 0;
  rig.chat->OnDialogueComplete.Add([&completed] { ++completed; });
  Play(rig, Dialogue({JumpLine("bye", 2), Line("never shown")}));
  const std::optional<double> shown = RunUntil([&] { return !Transcript(rig).empty(); });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(rig.continueControl->ActiveSelf());
  run_.Frame(kStep);  // the bubble's own frame
  EXPECT_TRUE(rig.continueControl->ActiveSelf());
  EXPECT_EQ(completed, 1);
  EXPECT_THAT(Transcript(rig), ElementsAre("bye"));
}

TEST_F(ChatManagerTest, AChoiceShowsTwoButtonsAndTheAnswerBecomesThePlayersBubble) {
  const ChatRig rig = Start(2.0f);
  Play(rig, Dialogue({ChoiceLine("Who is this?", 2, "", 3), Line("skipped"), Line("a friend."),
                      Line("goodnight.")}));
  std::vector<engine::Button*> answers = rig.AnswerButtons();
  ASSERT_EQ(answers.size(), 2u) << "an empty second answer still gets its button";
  EXPECT_EQ(Label(*answers[0]), "Who is this?");
  EXPECT_EQ(Label(*answers[1]), "");
  EXPECT_FALSE(rig.typing->ActiveSelf());
  run_.Advance(1.0, kStep);  // the waiting lasts as long as the player likes
  EXPECT_EQ(rig.chat->currentMessageIndex, 0);

  // The press does everything before it returns: the buttons go, the player's bubble appears, the
  // index jumps and typing begins. No frame is run before these checks.
  answers[0]->Press();
  EXPECT_THAT(rig.AnswerButtons(), IsEmpty());
  EXPECT_THAT(Transcript(rig), ElementsAre("me: Who is this?"));
  EXPECT_EQ(MessageSounds(), 0u) << "the player's own bubble makes no sound";
  EXPECT_EQ(rig.chat->currentMessageIndex, 2);
  EXPECT_TRUE(rig.typing->ActiveSelf());

  ASSERT_TRUE(RunUntil([&] { return rig.continueControl->ActiveSelf(); }));
  EXPECT_THAT(Transcript(rig), ElementsAre("me: Who is this?", "a friend.", "goodnight."));
}

TEST_F(ChatManagerTest, AnswersLeftFromAResetDialogueCannotDriveTheNextOne) {
  const ChatRig rig = Start(2.0f);
  Play(rig, Dialogue({ChoiceLine("Yes", 1, "No", 1), Line("old dialogue")}));
  // Kept by reference now, because after the reset the button is no longer among the open answers.
  const engine::Ref<engine::Button> oldAnswer = rig.AnswerButtons().at(0);

  Play(rig, Dialogue({Line("new dialogue")}));
  EXPECT_THAT(rig.AnswerButtons(), IsEmpty());
  oldAnswer->Press();  // still there until the frame ends
  // Had the old answer still counted, the player's "Yes" would stand here and the index would have
  // moved to 1.
  EXPECT_THAT(Transcript(rig), IsEmpty());
  EXPECT_EQ(rig.chat->currentMessageIndex, 0);
  run_.Frame(kStep);
  EXPECT_EQ(rig.choices->ChildCount(), 0u);
  ASSERT_TRUE(RunUntil([&] { return rig.continueControl->ActiveSelf(); }));
  EXPECT_THAT(Transcript(rig), ElementsAre("new dialogue"));
}

TEST_F(ChatManagerTest, TwoAnswersInOneFrameAreTakenOnce) {
  const ChatRig rig = Start(2.0f);
  Play(rig, Dialogue({ChoiceLine("A", 1, "B", 2), Line("after A"), Line("after B")}));
  const std::vector<engine::Button*> answers = rig.AnswerButtons();
  answers[0]->Press();
  answers[1]->Press();
  ASSERT_TRUE(RunUntil([&] { return rig.continueControl->ActiveSelf(); }));
  EXPECT_THAT(Transcript(rig), ElementsAre("me: A", "after A", "after B"));
}

TEST_F(ChatManagerTest, PicturesAreShownAndThoseMarkedForTheGalleryAreCollected) {
  const ChatRig rig = Start(2.0f);
  Play(rig, Dialogue({PictureLine(run_.Picture("GalleryImages/Office"), true),
                      PictureLine(run_.Picture("GalleryImages/TeamPhoto"), false)}));
  ASSERT_TRUE(RunUntil([&] { return !Transcript(rig).empty(); }));
  EXPECT_EQ(MessageSounds(), 1u);
  ASSERT_TRUE(RunUntil([&] { return rig.continueControl->ActiveSelf(); }));
  EXPECT_THAT(Transcript(rig), ElementsAre("[picture Office]", "[picture TeamPhoto]"));
  EXPECT_THAT(gallery_->galleryData.collectedImageNames, ElementsAre("Office"));
  // The saved file is compared as exact text, so key order and spacing matter as much as the
  // values.
  EXPECT_EQ(disk_.SaveFile("galleryData.json"),
            R"({"collectedImageNames":["Office"],"newImageCount":0})");
}

TEST_F(ChatManagerTest, BubblesMadeWhileTheChatIsHiddenAreFilled) {
  const ChatRig rig = Start(2.0f);
  rig.list->Parent()->SetActive(false);
  Play(rig, Dialogue({Line("while you were away")}));
  // Three seconds outlast the longest typing pause at this speed, 2 s, so the bubble is made while
  // its parent is inactive.
  run_.Advance(3.0, kStep);
  rig.list->Parent()->SetActive(true);
  EXPECT_THAT(Transcript(rig), ElementsAre("while you were away"));
}

TEST_F(ChatManagerTest, AResetClearsTheBubblesButNotTheIndicatorAndStartsOver) {
  const ChatRig rig = Start(2.0f);
  Play(rig, Dialogue({Line("one"), Line("two")}));
  ASSERT_TRUE(RunUntil([&] { return Transcript(rig).size() == 1; }));
  // Waiting for the second line to start typing makes the reset interrupt a wait in progress. If
  // that wait survived, "two" would turn up in the final transcript.
  ASSERT_TRUE(RunUntil([&] { return rig.typing->ActiveSelf(); }));

  Play(rig, Dialogue({Line("again")}));
  EXPECT_EQ(rig.chat->currentMessageIndex, 0);
  run_.Frame(kStep);
  EXPECT_THAT(Transcript(rig), IsEmpty());
  EXPECT_EQ(rig.list->ChildCount(), 1u);
  // Addresses are compared, so it must be the same indicator node and not a fresh copy.
  EXPECT_EQ(&rig.list->Child(0), rig.typing.Get());
  ASSERT_TRUE(RunUntil([&] { return rig.continueControl->ActiveSelf(); }));
  EXPECT_THAT(Transcript(rig), ElementsAre("again"));
}

TEST_F(ChatManagerTest, TheHeaderShowsWhoWrites) {
  const ChatRig rig = Start();
  rig.chat->SetProfileInformation(run_.Picture("Profiles/Mia"), "Mia");
  EXPECT_EQ(rig.headerName->text, "Mia");
  EXPECT_EQ(rig.headerPicture->picture, run_.Picture("Profiles/Mia"));
}

TEST_F(ChatManagerTest, AChoiceWidgetSetUpTwiceReportsToBothCallbacks) {
  ChoiceController* controller = nullptr;
  engine::Ref<engine::Button> a;
  engine::Ref<engine::Button> b;
  run_.AddScene([&](engine::Scene& scene) {
    engine::SceneNode& node = scene.CreateNode("Choice");
    controller = &node.AddComponent<ChoiceController>();
    a = node.CreateChild("A").AddComponent<engine::Button>();
    b = node.CreateChild("B").AddComponent<engine::Button>();
    a->Node().CreateChild("Label").AddComponent<engine::Text>();
    b->Node().CreateChild("Label").AddComponent<engine::Text>();
    controller->answerButtonA = a;
    controller->answerButtonB = b;
  });
  std::vector<std::string> calls;
  PlayerChoice first;
  first.answerA = "Stay";
  first.answerB = "Go";
  first.nextIndexA = 3;
  first.nextIndexB = 4;
  // Only answer A differs between the two choices; B keeps its label "Go" and its index 4.
  PlayerChoice second = first;
  second.answerA = "Wait";
  second.nextIndexA = 7;
  controller->Setup(first,
                    [&](std::int32_t next) { calls.push_back("first " + std::to_string(next)); });
  // The second setup overwrites the labels but adds its callback to the first one instead of
  // replacing it.
  controller->Setup(second,
                    [&](std::int32_t next) { calls.push_back("second " + std::to_string(next)); });
  EXPECT_EQ(Label(*a), "Wait");
  EXPECT_EQ(Label(*b), "Go");
  a->Press();
  // Each callback keeps the index of its own choice, hence 3 and then 7, in the order of the
  // setups.
  EXPECT_THAT(calls, ElementsAre("first 3", "second 7"));
  calls.clear();
  b->Press();
  EXPECT_THAT(calls, ElementsAre("first 4", "second 4"));
}

}  // namespace
}  // namespace game::earlier_test
