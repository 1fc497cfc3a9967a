/*
 * Plays the picture-judging game through its widgets and checks scoring, the stored pass, the
 * animated result and restarts. A test usually builds a judge screen on a seeded run, starts a
 * game on a set, judges each picture with a chosen number of mistakes and then steps the clock
 * through the count-up. The score and the stored key are settled when the last picture is judged;
 * the heading, star colour and button follow only after the count-up. Disk, log and pictures
 * belong to the fixture, while each run belongs to its test, so saved preferences can be read back
 * independently of the run.
 */
#include "game/messaging/content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/flow/flow_state_manager.h"
#include "tests/support/judge_scene.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr engine::Color kWhite = engine::Color::White();

class ContentTest : public ::testing::Test {
 protected:
  // What a fresh start would read of the preference store: only what was flushed.
  bool StoredOnDisk(const std::string& key, int value) {
    // A second store opened on the same file cannot see values that the run holds only in memory.
    engine::PreferenceStore fresh(disk_.PreferenceFile());
    return fresh.HasKey(key) && fresh.GetInt(key) == value;
  }
  // Lets the count-up run to its end.
  static void FinishCountUp(GameRun& run) { run.Step(12); }
  // The judge screen entered: a new game on `set`, its passes counted in raised_.
  JudgeScreen StartGame(
      GameRun& run, std::shared_ptr<const ImageSetSO> set,
      std::shared_ptr<const MessageSO> conversation = Conversation("FirstShift")) {
    JudgeScreen screen = StartJudge(run, std::move(set), std::move(conversation));
    // The listener is added before ResetGame so that no pass can be missed. It captures the
    // fixture, which outlives the run because runs are local to the test bodies.
    screen.game->OnAllImagesViewedSuccessfully.Add([this] { ++raised_; });
    screen.game->ResetGame();
    return screen;
  }

  int raised_ = 0;

  QuietLog log_;
  test::Disk disk_;
  // Declared after disk_ because it is built from it, and members are initialised in order of
  // declaration.
  Pictures pictures_{disk_, 100};
};

TEST_F(ContentTest, EightOfTenRightPassesStoresTheKeyAndFlushesItAsTheGameEnds) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(10);
  JudgeScreen screen = StartGame(run, set);
  // The last argument is the number of wrong judgements, here two, the most a pass allows.
  PlayGame(screen, *set, 2);

  // Recorded at the moment the game ends, before the count-up has shown anything.
  EXPECT_TRUE(StoredOnDisk("FirstShift", 1));
  EXPECT_EQ(raised_, 1);
  EXPECT_THAT(log_.capture.Texts(), ElementsAre("Saving completion for: FirstShift"));
  // The accuracy is final already, while the label still shows the start of the count-up.
  EXPECT_FLOAT_EQ(screen.game->accuracy, 80.0f);
  EXPECT_EQ(screen.result->text, "0%");

  FinishCountUp(run);
  EXPECT_EQ(screen.result->text, "80%");
  EXPECT_FLOAT_EQ(screen.star->fillAmount, 0.8f);
  EXPECT_EQ(screen.star->color, Content::kPassedStarColor);
  EXPECT_EQ(screen.heading->text, "Congratulations!");
  EXPECT_EQ(screen.buttonLabel->text, "Continue");
  EXPECT_TRUE(screen.resultsButton->interactable);
  // Still one: the end of the count-up must not announce the pass a second time.
  EXPECT_EQ(raised_, 1);
}

// Three mistakes are one too many. A failed game must leave no trace in memory, on disk or in the
// log, and its button must start a new round instead of leaving the screen.
TEST_F(ContentTest, SevenOfTenFailsStoresNothingAndReplayStartsANewOrder) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(10);
  JudgeScreen screen = StartGame(run, set);
  const std::vector<int> first = PlayGame(screen, *set, 3);
  FinishCountUp(run);

  EXPECT_EQ(screen.result->text, "70%");
  EXPECT_EQ(screen.star->color, kWhite);
  EXPECT_EQ(screen.heading->text, "Try Again!");
  EXPECT_EQ(screen.buttonLabel->text, "Replay");
  // Both places are checked, since a key set but not flushed would show up only in the run's own
  // store.
  EXPECT_FALSE(run.Preferences().HasKey("FirstShift"));
  EXPECT_FALSE(StoredOnDisk("FirstShift", 1));
  EXPECT_EQ(raised_, 0);
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());

  screen.resultsButton->Press();
  EXPECT_FALSE(screen.panel->ActiveSelf());
  EXPECT_FALSE(screen.result->Node().ActiveSelf());
  EXPECT_EQ(screen.index->text, "1/10");
  EXPECT_TRUE(screen.up->interactable);
  EXPECT_TRUE(screen.down->interactable);
  const std::vector<int> second = PlayGame(screen, *set, 0);
  // The replay shuffles again instead of repeating the first order. The seeded run keeps this
  // comparison repeatable.
  EXPECT_NE(second, first);
  // Ten distinct indices from a set of ten mean that the new order leaves out and repeats no
  // picture.
  EXPECT_EQ(std::set<int>(second.begin(), second.end()).size(), 10u);
  FinishCountUp(run);
  EXPECT_EQ(screen.heading->text, "Congratulations!");
  EXPECT_TRUE(StoredOnDisk("FirstShift", 1));
}

// The verdict depends on the number of mistakes, not on the percentage: two wrong out of two
// passes with 0%, while 53 right out of 100 fails. The label drops the fraction, so 2 x 100 / 3 =
// 66.67 shows as 66%.
TEST_F(ContentTest, ThePassRuleAllowsTwoWrongWhateverTheSizeAndThePercentIsExact) {
  struct Case {
    int images;
    int wrong;
    bool passes;
    const char* label;
  };
  const std::vector<Case> cases = {
      {10, 2, true, "80%"},
      {10, 3, false, "70%"},
      {3, 1, true, "66%"},
      {2, 2, true, "0%"},
      {1, 1, true, "0%"},
      {1, 0, true, "100%"},
      // right x 100 / total: dividing first would give 52.999996 and show 52%.
      {100, 47, false, "53%"},
      {100, 0, true, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.images - c.wrong) + " of " + std::to_string(c.images));
    // Each case needs a disk of its own, because a key stored by an earlier pass would make a
    // failing case look passed.
    test::Disk disk;
    Pictures pictures(disk, 100);
    GameRun run(disk, Seeded());
    auto set = pictures_.Set(c.images);
    JudgeScreen screen = StartGame(run, set);
    PlayGame(screen, *set, c.wrong);
    FinishCountUp(run);
    EXPECT_EQ(screen.result->text, c.label);
    EXPECT_EQ(screen.heading->text, c.passes ? "Congratulations!" : "Try Again!");
    EXPECT_EQ(run.Preferences().HasKey("FirstShift"), c.passes);
  }
}

TEST_F(ContentTest, TheCounterGoesFromOneToTheEndAndEachPictureIsShownOnce) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(10);
  JudgeScreen screen = StartGame(run, set);
  std::multiset<const engine::PictureAsset*> shown;
  // The checks come before the judgement, so the counter names the picture on show, and the
  // results panel must still be hidden even at 10/10.
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(screen.index->text, std::to_string(i) + "/10");
    EXPECT_FALSE(screen.panel->ActiveSelf());
    shown.insert(screen.picture->picture);
    Judge(screen, *set, true);
  }
  // The multiset holds one entry per round, so only its reduction to a set shows whether a picture
  // came up twice.
  EXPECT_EQ(std::set<const engine::PictureAsset*>(shown.begin(), shown.end()).size(), 10u);
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_TRUE(screen.panel->ActiveSelf());
  EXPECT_TRUE(screen.game->isJudgingComplete);
  EXPECT_FALSE(screen.up->interactable);
  EXPECT_FALSE(screen.down->interactable);
}

TEST_F(ContentTest, TheResultCountsUpOverOneSecondOfGameTime) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(10);
  JudgeScreen screen = StartGame(run, set);
  PlayGame(screen, *set, 2);

  // The frame the game ends in: an empty white star and 0%, the button waiting.
  EXPECT_EQ(screen.result->text, "0%");
  EXPECT_FLOAT_EQ(screen.star->fillAmount, 0.0f);
  EXPECT_EQ(screen.star->color, kWhite);
  EXPECT_EQ(screen.heading->text, "Calculating Results...");
  EXPECT_EQ(screen.buttonLabel->text, "Calculating...");
  EXPECT_FALSE(screen.resultsButton->interactable);

  // Half way: the ease-out curve is at 0.75, so 80 x 0.75.
  run.Step(5);
  EXPECT_EQ(screen.result->text, "60%");
  EXPECT_FLOAT_EQ(screen.star->fillAmount, 0.6f);

  // A paused game holds the count-up where it is.
  run.Engine().Clock().SetTimeScale(0.0);
  // Twenty frames would be more than enough to finish the count if it ran on unscaled time.
  run.Step(20);
  EXPECT_EQ(screen.result->text, "60%");
  run.Engine().Clock().SetTimeScale(1.0);

  // One second in, the count shows the result but the verdict waits for the next frame.
  run.Step(5);
  EXPECT_EQ(screen.result->text, "80%");
  EXPECT_EQ(screen.heading->text, "Calculating Results...");
  EXPECT_FALSE(screen.resultsButton->interactable);
  run.Step();
  EXPECT_EQ(screen.heading->text, "Congratulations!");
  EXPECT_EQ(screen.star->color, Content::kPassedStarColor);
  EXPECT_TRUE(screen.resultsButton->interactable);
}

// Both seed-3 runs use the same disk, and the second finds the pass stored by the first, so the
// order must come from the seed and not from saved state. The orders are lists of indices into the
// set, which makes them comparable between separately built sets.
TEST_F(ContentTest, TheSeedFixesTheOrderOfTheQueue) {
  auto orderWith = [this](std::uint64_t seed) {
    GameRun run(disk_, Seeded(seed));
    auto set = pictures_.Set(10);
    JudgeScreen screen = StartGame(run, set);
    return PlayGame(screen, *set, 0);
  };
  EXPECT_EQ(orderWith(3), orderWith(3));
  EXPECT_NE(orderWith(3), orderWith(4));
}

TEST_F(ContentTest, PassingButtonLeadsBackThroughTheTransitionAndAFailedGameDoesNot) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(4);
  JudgeScreen screen;
  // The scene is put together by hand because Continue needs a transition effect and a flow
  // manager beside the judge screen.
  auto scene = std::make_unique<engine::Scene>("PlayScene");
  scene->CreateNode("Transition").AddComponent<engine::TransitionEffect>();
  scene->CreateNode("Flow").AddComponent<FlowStateManager>();  // what switches at the cut point
  screen = AddJudgeScreen(*scene, set, Conversation("X"));
  run.Engine().AddScene(std::move(scene));
  run.Step();
  engine::TransitionEffect* effect = engine::TransitionEffect::Instance(run.Engine());
  ASSERT_NE(effect, nullptr);

  screen.game->ResetGame();
  // Three wrong out of four is a fail, so the button becomes Replay.
  PlayGame(screen, *set, 3);
  FinishCountUp(run);
  screen.resultsButton->Press();  // Replay
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(screen.index->text, "1/4");

  PlayGame(screen, *set, 0);
  // A press during the count-up must do nothing, or it could act before the verdict has decided
  // what the button means.
  screen.resultsButton->Press();  // still counting: the button does not react
  EXPECT_FALSE(effect->IsPlaying());
  FinishCountUp(run);
  // One listener after two finished games shows that the Replay action was replaced. If it were
  // still attached, Continue would also start a new game.
  EXPECT_EQ(screen.resultsButton->onClick.ListenerCount(), 1u);
  screen.resultsButton->Press();  // Continue
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_TRUE(screen.game->isJudgingComplete) << "Continue leaves the screen, it starts nothing";
}

// The conversation's name is the key a pass is stored under, so without one nothing can be saved
// or logged, but the pass itself still counts for listeners.
TEST_F(ContentTest, WithoutAConversationAPassStoresNothingButTellsItsListeners) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(3);
  JudgeScreen screen = StartGame(run, set, nullptr);
  PlayGame(screen, *set, 0);
  EXPECT_EQ(raised_, 1);
  EXPECT_TRUE(run.Preferences().Entries().empty());
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(ContentTest, AGameStartedBeforeAnySetWasGivenTakesTheScenesOwnSet) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(5);
  JudgeScreen screen = StartJudge(run, set);
  // Building the screen starts no game: the count stays 0 until ResetGame picks up the set that
  // the scene supplies.
  EXPECT_EQ(screen.game->maxImages, 0);
  EXPECT_FALSE(screen.panel->ActiveSelf());
  screen.game->ResetGame();
  EXPECT_EQ(screen.game->maxImages, 5);
  EXPECT_EQ(screen.index->text, "1/5");
  EXPECT_NE(screen.picture->picture, nullptr);
  PlayGame(screen, *set, 0);
  FinishCountUp(run);
  EXPECT_EQ(screen.result->text, "100%");
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error), IsEmpty());
}

// A missing set and an empty one must behave alike: one error, no picture and disabled thumbs. The
// game must not count as finished either, as zero pictures viewed out of zero might suggest.
TEST_F(ContentTest, WithoutAUsableSetTheScreenSaysSoAndNothingCanBeJudged) {
  struct Case {
    const char* what;
    std::shared_ptr<const ImageSetSO> set;
  };
  const std::vector<Case> cases = {{"no set", nullptr}, {"an empty set", pictures_.Set(0, {})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuietLog log;
    test::Disk disk;
    Pictures pictures(disk, 100);
    GameRun run(disk, Seeded());
    JudgeScreen screen = StartJudge(run, c.set);
    screen.game->ResetGame();
    EXPECT_THAT(log.capture.Texts(), ElementsAre("ImageSetSO is not assigned or has no images."));
    EXPECT_EQ(screen.picture->picture, nullptr);
    EXPECT_FALSE(screen.up->interactable);
    EXPECT_FALSE(screen.down->interactable);
    screen.game->OnThumbsUpPressed();  // a bound call reaching past the disabled button
    screen.game->OnThumbsDownPressed();
    EXPECT_FALSE(screen.panel->ActiveSelf());
    EXPECT_FALSE(screen.game->isJudgingComplete);
  }
}

// Two criteria for three pictures leave the third without an answer, so neither thumb can be right
// for it, and the best possible result is 2 x 100 / 3, shown as 66%.
TEST_F(ContentTest, APictureWithoutACriterionCountsAsWrong) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(3, {true, false});  // the third picture has no right answer
  JudgeScreen screen = StartGame(run, set);
  for (int i = 0; i < 3; ++i) {
    const int shown = ShownIndex(screen, *set);
    // The order is shuffled, so the answer is looked up by the picture on show. The bound keeps
    // index 2 from reading past the two criteria; the thumb pressed for that picture does not
    // matter.
    const bool up = shown < 2 ? set->criteria[static_cast<std::size_t>(shown)] : (i % 2 == 0);
    (up ? screen.up : screen.down)->Press();
  }
  EXPECT_EQ(screen.game->correctCount, 2);
  FinishCountUp(run);
  EXPECT_EQ(screen.result->text, "66%");
}

TEST_F(ContentTest, ASetGivenInCodeStartsAGameAndAnUnusableOneChangesNothing) {
  GameRun run(disk_, Seeded());
  JudgeScreen screen = StartJudge(run, nullptr);
  auto set = pictures_.Set(4);
  // SetImageSet starts the game by itself, with no ResetGame needed.
  screen.game->SetImageSet(set);
  EXPECT_EQ(screen.game->maxImages, 4);
  EXPECT_EQ(screen.index->text, "1/4");
  screen.game->SetHint("Remove threats.");
  EXPECT_EQ(screen.hint->text, "Remove threats.");

  screen.game->SetImageSet(pictures_.Set(0, {}));
  EXPECT_THAT(log_.capture.Texts(), ElementsAre("ImageSetSO is not assigned or has no images."));
  // The game in progress survives the refused set, still on the first of its four pictures.
  EXPECT_EQ(screen.game->maxImages, 4);
  EXPECT_EQ(screen.game->imagesViewed, 1);
}

// Late input is tried both through the button and by calling the handler directly. Either one
// getting through could change the score or save the pass a second time.
TEST_F(ContentTest, JudgementsAfterTheEndChangeNothing) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(3);
  JudgeScreen screen = StartGame(run, set);
  PlayGame(screen, *set, 0);
  screen.up->Press();
  screen.game->OnThumbsDownPressed();
  FinishCountUp(run);
  EXPECT_EQ(screen.game->correctCount, 3);
  EXPECT_EQ(screen.result->text, "100%");
  EXPECT_THAT(log_.capture.Texts(), ElementsAre("Saving completion for: FirstShift"));
}

TEST_F(ContentTest, EnteringAgainAfterAFinishedGameStartsAFreshOne) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(6);
  JudgeScreen screen = StartGame(run, set);
  PlayGame(screen, *set, 0);
  run.Step(3);  // left while counting up
  // Switched on by hand so that the check below proves ResetGame hides it, whatever its state was
  // before.
  screen.continueObject->SetActive(true);
  screen.game->ResetGame();
  EXPECT_FALSE(screen.panel->ActiveSelf());
  EXPECT_FALSE(screen.result->Node().ActiveSelf());
  EXPECT_FALSE(screen.continueObject->ActiveSelf());
  EXPECT_FALSE(screen.game->isJudgingComplete);
  EXPECT_EQ(screen.index->text, "1/6");
  const std::string heading = screen.heading->text;
  // These frames would carry a surviving count-up to its verdict, which would overwrite the new
  // game's heading.
  FinishCountUp(run);
  EXPECT_EQ(screen.heading->text, heading) << "the old count-up was stopped";
  EXPECT_TRUE(screen.up->interactable);
}

// The first scene's Content moves to the persistent scene and outlives the reload. The copy that
// comes with the second scene is destroyed, and the kept one has to take over that scene's
// widgets.
TEST_F(ContentTest, APlaySceneLoadedAgainPlaysOnItsOwnWidgets) {
  GameRun run(disk_, Seeded());
  auto set = pictures_.Set(4);
  std::vector<JudgeScreen> scenes;
  // The builder runs on each load, so scenes collects one set of widgets per load, in order.
  run.Scenes().builders["PlayScene"] = [&](engine::Scene& scene) {
    scenes.push_back(AddJudgeScreen(scene, set, Conversation("FirstShift")));
  };
  ASSERT_TRUE(run.Engine().LoadSceneAsync("PlayScene"));
  run.Step(2);
  Content* first = Content::Instance(run.Engine());
  ASSERT_EQ(first, scenes[0].game.Get());
  EXPECT_EQ(first->Node().GetScene(), &run.Engine().PersistentScene());

  ASSERT_TRUE(run.Engine().LoadSceneAsync("PlayScene"));
  run.Step(2);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_FALSE(scenes[1].game) << "the newcomer's object is destroyed";
  EXPECT_EQ(Content::Instance(run.Engine()), first);
  // Bound only after the second load, since adding an entry to the vector can move the earlier
  // ones.
  const JudgeScreen& now = scenes[1];
  // The test does not call ResetGame here; the counter of the new scene must already show a game
  // ready to play.
  EXPECT_EQ(now.index->text, "1/4");
  // The new scene's thumbs reach the kept game (their scene binding names the departed copy).
  PlayGame(now, *set, 0);
  FinishCountUp(run);
  EXPECT_EQ(now.result->text, "100%");
  EXPECT_EQ(now.heading->text, "Congratulations!");
}

}  // namespace
}  // namespace game::messaging_test
