// The judge screen's template file and the bundled first queue, placed in a phone-sized scene
// and played with taps through the interface toolkit, as a player plays them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/preference_store.h"
#include "engine/ui/transition_effect.h"
#include "engine/ui/ui_system.h"
#include "game/messaging/content.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"

namespace game {
namespace {

// The node names here carry weight: Node() and Tap() put "Phone/Moderation/" before each path, so
// renaming either node breaks those lookups. The panel's margin of 36 matches the status bar's
// height, which keeps the two from overlapping.
constexpr const char* kScene = R"(
nodes:
  - name: Transition
    rect: {anchor: stretch}
    components: [{type: TransitionEffect}]
  # What the results panel's "Continue" switches at the transition's cut point.
  - name: FlowStateManager
    components: [{type: FlowStateManager}]
  - name: Phone
    rect: {anchor: stretch}
    components: [{type: Canvas}]
    children:
      - name: StatusBar
        rect: {anchor: stretch-top, size: [0, 36]}
      - template: ModerationPanel
        name: Moderation
        rect: {anchor: stretch, margin: [0, 36, 0, 0]}
)";

class ModerationTemplateTest : public ::testing::Test {
 protected:
  void Load() {
    if (run_.AddSceneText(kScene, "PlayScene") == nullptr) return;
    Frame();
  }
  void Frame(int frames = 1) { run_.Step(frames); }
  // Dereferences the lookup directly, so the path must exist below the panel.
  engine::SceneNode& Node(const std::string& path) {
    return *run_.Find("Phone/Moderation/" + path);
  }
  // Returns a reference into the live widget: one that is kept shows later changes, while a fresh
  // call reads the text of the moment.
  const std::string& TextAt(const std::string& path) {
    return Node(path).GetComponent<engine::Text>()->text;
  }
  void Tap(const std::string& path) { run_.Tap("Phone/Moderation/" + path); }
  // Judges the post on show through the thumbs, rightly or not, by the queue's own criteria.
  void JudgeShownPost(const ImageSetSO& queue, bool right) {
    // The post is recognised by its asset pointer, not by its position, so the queue may be shown
    // in another order than it is stored.
    const engine::PictureAsset* shown = Node("Post").GetComponent<engine::Image>()->picture;
    for (std::size_t i = 0; i < queue.images.size(); ++i) {
      if (queue.images[i] != shown) continue;
      // A criterion of true means thumbs up is right. For a criterion of false, right = true gives
      // false == true, so Down is tapped; right = false gives false == false, so Up is tapped, the
      // wrong answer on purpose.
      Tap(queue.criteria[i] == right ? "Thumbs/Up" : "Thumbs/Down");
      return;
    }
    // Nothing is tapped on this path, so the game stays on the same post and the test is marked as
    // failed.
    ADD_FAILURE() << "the post on show is not in the queue";
  }

  // Declaration order matters from here down: the run is built from the disk, and the references
  // after it are taken from the run, so each must follow what it uses.
  test::QuietLog log_;
  test::Disk disk_;
  test::GameRun run_{disk_, test::RunOptions().WithSeed(4).WithBundledAssets()};
  const ContentLibrary& library_ = run_.Content();
  engine::Engine& engine_ = run_.Engine();
  engine::UiSystem& ui_ = run_.Ui();
  engine::PreferenceStore& preferences_ = run_.Preferences();
};

TEST_F(ModerationTemplateTest, TheBundledQueueHasTenPostsHalfOfWhichBreakTheRule) {
  std::shared_ptr<const ImageSetSO> queue = library_.Find<ImageSetSO>("FirstShiftQueue");
  ASSERT_NE(queue, nullptr);
  ASSERT_EQ(queue->images.size(), 10u);
  ASSERT_EQ(queue->criteria.size(), 10u);
  int keep = 0;
  for (bool criterion : queue->criteria) keep += criterion ? 1 : 0;
  EXPECT_EQ(keep, 5);
  for (const engine::PictureAsset* picture : queue->images) {
    ASSERT_NE(picture, nullptr);
    // rfind with position 0 can only match at the very start, so this is a prefix test.
    EXPECT_EQ(picture->key.rfind("Moderation/", 0), 0u) << picture->key;
  }
}

TEST_F(ModerationTemplateTest, AGameIsPlayedWithTheThumbsAndAPassLeadsBackHome) {
  Load();
  Content* game = Content::Instance(engine_);
  ASSERT_NE(game, nullptr);
  // The game's node is found in the persistent scene, although its template was placed in
  // PlayScene.
  EXPECT_EQ(game->Node().GetScene(), &engine_.PersistentScene());
  EXPECT_FALSE(Node("Results").ActiveSelf());
  EXPECT_NE(TextAt("Rule/Hint").find("Remove threats, scams"), std::string::npos);

  game->ResetGame();  // entering the screen
  EXPECT_EQ(TextAt("Header/Counter/Text"), "1/10");
  const ImageSetSO& queue = *game->imageSet;

  // Everything on the screen sits inside the phone's canvas, and the thumbs are big targets.
  ui_.LayoutNow();
  // The bounds are those of the moderation panel itself, which begins below the status bar.
  const engine::Rect screen = engine_.FindNode("Phone/Moderation")->Rect().rect;
  for (const char* path :
       {"Header", "Rule", "Post", "Thumbs/Up", "Thumbs/Down", "Thumbs/UpLabel"}) {
    SCOPED_TRACE(path);
    const engine::Rect r = Node(path).Rect().rect;
    EXPECT_GE(r.x, screen.x);
    EXPECT_LE(r.x + r.width, screen.x + screen.width);
    EXPECT_LE(r.y + r.height, screen.y + screen.height);
  }
  EXPECT_GE(Node("Thumbs/Up").Rect().rect.height, 96.0f);

  // Only the fifth post (i = 4) is judged wrongly, so nine of ten are right and the result is 90%.
  for (int i = 0; i < 10; ++i) JudgeShownPost(queue, /*right=*/i != 4);
  EXPECT_TRUE(Node("Results").ActiveSelf());
  EXPECT_EQ(TextAt("Results/Card/Heading"), "Calculating Results...");
  EXPECT_EQ(TextAt("Results/Card/Button/Label"), "Calculating...");
  // The pass is already stored with the tenth judgement, while the panel still says it is
  // calculating, so leaving early would not lose it.
  EXPECT_EQ(preferences_.GetInt("FirstShift"), 1);
  Frame(12);
  EXPECT_EQ(TextAt("Results/Card/Percent"), "90%");
  EXPECT_EQ(TextAt("Results/Card/Heading"), "Congratulations!");
  EXPECT_EQ(TextAt("Results/Card/Button/Label"), "Continue");

  Tap("Results/Card/Button");
  ASSERT_NE(engine::TransitionEffect::Instance(engine_), nullptr);
  EXPECT_TRUE(engine::TransitionEffect::Instance(engine_)->IsPlaying());
  EXPECT_TRUE(log_.capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(ModerationTemplateTest, AFailedGameIsReplayedFromTheResultsButton) {
  Load();
  Content* game = Content::Instance(engine_);
  game->ResetGame();
  const ImageSetSO& queue = *game->imageSet;
  // The first three posts are judged wrongly and the other seven rightly, giving 70%, which is not
  // a pass.
  for (int i = 0; i < 10; ++i) JudgeShownPost(queue, /*right=*/i >= 3);
  Frame(12);
  EXPECT_EQ(TextAt("Results/Card/Percent"), "70%");
  EXPECT_EQ(TextAt("Results/Card/Heading"), "Try Again!");
  // HasKey is stricter than reading the value: a stored 0 would fail here too, so a failed game
  // must write nothing.
  EXPECT_FALSE(preferences_.HasKey("FirstShift"));

  Tap("Results/Card/Button");
  EXPECT_FALSE(Node("Results").ActiveSelf());
  EXPECT_EQ(TextAt("Header/Counter/Text"), "1/10");
  JudgeShownPost(queue, true);
  EXPECT_EQ(TextAt("Header/Counter/Text"), "2/10");
}

}  // namespace
}  // namespace game
