// The judge screen's template file and the bundled first queue, placed in a phone-sized scene
// and played with taps through the interface toolkit, as a player plays them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/preference_store.h"
#include "engine/ui/transition_components.h"
#include "engine/ui/transition_effect.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "game/content/content_loader.h"
#include "game/flow/flow_components.h"
#include "game/messaging/content.h"
#include "game/messaging/moderation_components.h"
#include "game/services/services_components.h"
#include "tests/game/messaging/moderation_test_scene.h"

namespace game {
namespace {

// Node() looks below Phone/Moderation, so these two names must stay. The panel's margin of 36
// matches the StatusBar's height and keeps the two apart.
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

// Runs the real content through the real loader and input. The declared order of the members
// matters: story_ is loaded from catalogue_ and preferences_ writes inside dir_, so each must come
// after what it uses.
class ModerationTemplateTest : public ::testing::Test {
 protected:
  ModerationTemplateTest()
      : catalogue_(engine::AssetCatalogue::Scan(std::string(UNREAD_SOURCE_DIR) + "/assets")),
        story_(LoadContent(catalogue_)),
        preferences_(dir_ / "preferences.json") {
    engine::RegisterUiComponents(registry_);
    engine::RegisterTransitionComponents(registry_);
    RegisterFlowComponents(registry_);
    RegisterModerationComponents(registry_);
    RegisterServicesComponents(registry_);  // the how-to card's HintToggle
    engine_.GetServices().Provide(&catalogue_);
    engine_.GetServices().Provide(&preferences_);
  }

  // Content errors are reported first, since a record that failed to load would otherwise show up
  // as a puzzling scene error.
  void Load() {
    ASSERT_TRUE(story_.Ok()) << story_.ErrorText();
    loader_ = std::make_unique<engine::SceneLoader>(registry_, catalogue_);
    const ContentLibrary* library = &story_.library;
    // Scene data refers to story records by name, and this turns a type and a name into the
    // record; it must be set before the text is loaded. Types other than these two resolve to
    // null. The captured library lives in story_, which is declared before loader_ and so outlives
    // it.
    loader_->SetContentResolver(
        {[library](std::type_index type, std::string_view name) -> std::shared_ptr<const void> {
           if (type == typeid(MessageSO)) return library->Find<MessageSO>(name);
           if (type == typeid(ImageSetSO)) return library->Find<ImageSetSO>(name);
           return nullptr;
         },
         {}});
    engine::SceneLoadResult result = loader_->LoadFromText(kScene, "moderation", "PlayScene");
    for (const auto& error : result.errors) ADD_FAILURE() << error.ToString();
    ASSERT_NE(result.scene, nullptr);
    engine_.AddScene(std::move(result.scene));
    Frame();
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(moderation_test::kFrame);
  }
  engine::SceneNode& Node(const std::string& path) {
    engine::SceneNode* node = engine_.FindNode("Phone/Moderation/" + path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  const std::string& TextAt(const std::string& path) {
    return Node(path).GetComponent<engine::Text>()->text;
  }
  // The layout is brought up to date first, because a panel shown or changed since the last frame
  // could still have old rectangles. The tap lands on the widget's centre and has to find the
  // button by position, unlike a direct Press(). The frame afterwards lets its effects run.
  void Tap(const std::string& path) {
    ui_.LayoutNow();
    const engine::Rect& r = Node(path).Rect().rect;
    ui_.Input().Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Frame();
  }
  // Judges the post on show through the thumbs, rightly or not, by the queue's own criteria.
  void JudgeShownPost(const ImageSetSO& queue, bool right) {
    // The post is recognised by its picture pointer, so the order in which the game shows the
    // queue does not matter, but each picture may appear in it only once.
    const engine::PictureAsset* shown = Node("Post").GetComponent<engine::Image>()->picture;
    for (std::size_t i = 0; i < queue.images.size(); ++i) {
      if (queue.images[i] != shown) continue;
      // A true criterion means the post should be kept. For a post that breaks the rule (false),
      // judging rightly gives false == true, so Down; judging wrongly gives false == false, so Up.
      Tap(queue.criteria[i] == right ? "Thumbs/Up" : "Thumbs/Down");
      return;
    }
    ADD_FAILURE() << "the post on show is not in the queue";
  }

  moderation_test::QuietLog log_;
  engine::testing::TempDir dir_;
  engine::AssetCatalogue catalogue_;
  ContentLoadResult story_;
  engine::PreferenceStore preferences_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::SceneLoader> loader_;  // outlives the scene: it owns the templates
  // The seed is fixed, so what the engine draws at random is the same in each run.
  engine::Engine engine_{4};
  engine::UiSystem ui_{engine_};
};

// Reads the library directly and needs no scene. The sum counts the posts to keep, and 5 of 10
// leaves as many to remove.
TEST_F(ModerationTemplateTest, TheBundledQueueHasTenPostsHalfOfWhichBreakTheRule) {
  std::shared_ptr<const ImageSetSO> queue = story_.library.Find<ImageSetSO>("FirstShiftQueue");
  ASSERT_NE(queue, nullptr);
  ASSERT_EQ(queue->images.size(), 10u);
  ASSERT_EQ(queue->criteria.size(), 10u);
  int keep = 0;
  for (bool criterion : queue->criteria) keep += criterion ? 1 : 0;
  EXPECT_EQ(keep, 5);
  for (const engine::PictureAsset* picture : queue->images) {
    ASSERT_NE(picture, nullptr);
    // rfind from position 0 can match only at the start, so this tests the key's prefix.
    EXPECT_EQ(picture->key.rfind("Moderation/", 0), 0u) << picture->key;
  }
}

TEST_F(ModerationTemplateTest, AGameIsPlayedWithTheThumbsAndAPassLeadsBackHome) {
  Load();
  Content* game = Content::Instance(engine_);
  ASSERT_NE(game, nullptr);
  // The game's node has moved out of the loaded scene into the persistent one, so it is reached
  // through Instance and not by a path under the panel.
  EXPECT_EQ(game->Node().GetScene(), &engine_.PersistentScene());
  EXPECT_FALSE(Node("Results").ActiveSelf());
  EXPECT_NE(TextAt("Rule/Hint").find("Remove threats, scams"), std::string::npos);

  game->ResetGame();  // entering the screen
  EXPECT_EQ(TextAt("Header/Counter/Text"), "1/10");
  const ImageSetSO& queue = *game->imageSet;

  // Everything on the screen sits inside the phone's canvas, and the thumbs are big targets.
  ui_.LayoutNow();
  // The panel's own rectangle is the limit, which already leaves out the status bar.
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

  // Only the fifth judgement is wrong: 9 of 10 gives 90%, and one mistake is within the two
  // allowed.
  for (int i = 0; i < 10; ++i) JudgeShownPost(queue, /*right=*/i != 4);
  EXPECT_TRUE(Node("Results").ActiveSelf());
  EXPECT_EQ(TextAt("Results/Card/Heading"), "Calculating Results...");
  EXPECT_EQ(TextAt("Results/Card/Button/Label"), "Calculating...");
  // The pass is stored as soon as the last post is judged, while the panel still says it is
  // calculating, so it does not depend on the count-up finishing.
  EXPECT_EQ(preferences_.GetInt("FirstShift"), 1);
  // Twelve frames of 0.1 s are 1.2 s, enough for the count-up to end and the heading and button to
  // change.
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
  // The first three judgements are wrong, one more than a pass allows, which leaves 7 of 10.
  for (int i = 0; i < 10; ++i) JudgeShownPost(queue, /*right=*/i >= 3);
  Frame(12);
  EXPECT_EQ(TextAt("Results/Card/Percent"), "70%");
  EXPECT_EQ(TextAt("Results/Card/Heading"), "Try Again!");
  // A failed game must leave no key at all, not a stored 0.
  EXPECT_FALSE(preferences_.HasKey("FirstShift"));

  // The button that leads home after a pass starts the game again here. Judging one more post
  // shows that the thumbs work after the replay and that the counter moves on from 1.
  Tap("Results/Card/Button");
  EXPECT_FALSE(Node("Results").ActiveSelf());
  EXPECT_EQ(TextAt("Header/Counter/Text"), "1/10");
  JudgeShownPost(queue, true);
  EXPECT_EQ(TextAt("Header/Counter/Text"), "2/10");
}

}  // namespace
}  // namespace game
