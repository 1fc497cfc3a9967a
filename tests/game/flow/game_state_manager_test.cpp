/*
 * Runs the scene-level state machine on a real engine whose scenes are built in code, and reads
 * the result from the current state, the clock's time scale and the captured log. Each scene that
 * GameScenes builds brings its own manager, so a second load puts a newcomer beside the manager
 * the engine already keeps. A test that uses StartIn calls it before anything else on the manager,
 * because Instance gives one only after the frame that shows the scene. A load is only asked for
 * by LoadSceneAndSwitchState; the new scene and state are read after a further Step.
 */
#include "game/flow/game_state_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/ui_system.h"
#include "game/flow/flow_components.h"
#include "game/flow/switch_state.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Length of one frame in real seconds. The clock is expected to advance by this times the time
// scale, so by 1/60 s in play and by nothing while paused.
constexpr double kFrame = 1.0 / 60.0;

// "TitleScene" and "PlayScene" as the game's scene files have them: each holds its own
// GameStateManager, and a screen node named after the scene.
class GameScenes : public engine::SceneSource {
 public:
  // An entry stays in the list after its manager is destroyed but then tests false, so size()
  // counts the managers built and not those still alive.
  std::vector<engine::Ref<GameStateManager>> managers;  // every one built, in order
  // Runs on each new scene before it is handed to the engine.
  std::function<void(engine::Scene&)> extra;

  // For an unknown name the result is null and the reason goes into error, which the engine logs
  // word for word.
  std::unique_ptr<engine::Scene> BuildScene(std::string_view name, std::string& error) override {
    if (name != "TitleScene" && name != "PlayScene") {
      error = "Scene '" + std::string(name) + "' does not exist.";
      return nullptr;
    }
    auto scene = std::make_unique<engine::Scene>(std::string(name));
    engine::SceneNode& node = scene->CreateNode("GameStateManager");
    managers.emplace_back(node.AddComponent<GameStateManager>());
    scene->CreateNode(std::string(name) + "Screen");
    // Runs last, so the hook can find the nodes made above, as the second-manager test does with
    // "GameStateManager".
    if (extra) extra(*scene);
    return scene;
  }
};

class GameStateManagerTest : public ::testing::Test {
 protected:
  GameStateManagerTest() {
    // The console switch is static and would carry over into later tests, so the destructor turns
    // it back on.
    engine::Log::SetConsoleEnabled(false);
    engine_.SetSceneSource(&scenes_);
  }
  ~GameStateManagerTest() override { engine::Log::SetConsoleEnabled(true); }

  // Loads the first scene as the program does and runs the frame that shows it.
  GameStateManager& StartIn(std::string_view sceneName) {
    // EXPECT rather than ASSERT, because the ASSERT macros leave with a bare return and this
    // function has to return a reference.
    EXPECT_TRUE(engine_.LoadSceneAsync(sceneName));
    engine_.Step(kFrame);
    EXPECT_NE(GameStateManager::Instance(engine_), nullptr);
    return *GameStateManager::Instance(engine_);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
  }
  // Gives an empty string when no scene is active, so a comparison fails with a readable message
  // instead of following a null pointer.
  std::string ActiveSceneName() const {
    return engine_.ActiveScene() ? engine_.ActiveScene()->Name() : std::string();
  }

  // Declared before the engine, which holds its address as the scene source, so it is destroyed
  // after the engine.
  GameScenes scenes_;
  engine::Engine engine_;
  // Not tied to engine_: the first test reads the lines of its own local engines from it.
  engine::LogCapture log_;
};

// The state does not follow from the scene: a manager that starts in PlayScene enters the title
// state too.
TEST_F(GameStateManagerTest, StartsInTheTitleStateWhicheverSceneItStartsIn) {
  for (const char* first : {"TitleScene", "PlayScene"}) {
    SCOPED_TRACE(first);
    engine::Engine engine;
    engine.SetSceneSource(&scenes_);
    // Set away from 1 so that the 1.0 read below can only come from entering the state.
    engine.Clock().SetTimeScale(0.5);
    log_.Clear();
    ASSERT_TRUE(engine.LoadSceneAsync(first));
    engine.Step(kFrame);
    GameStateManager* manager = GameStateManager::Instance(engine);
    ASSERT_NE(manager, nullptr);
    // The scene source is shared by both passes and its list keeps growing, so the manager of this
    // pass is the last one.
    EXPECT_EQ(manager, scenes_.managers.back().Get());
    EXPECT_THAT(log_.Texts(), ElementsAre("GameStateManager Started", "Entered the Title State."));
    EXPECT_EQ(manager->currentState, &manager->TitleState);
    EXPECT_EQ(engine.Clock().TimeScale(), 1.0);
    // Living in the persistent scene is what lets the manager outlast the scene it was loaded
    // with.
    EXPECT_EQ(manager->Node().GetScene(), &engine.PersistentScene());
  }
  engine::Engine other;
  EXPECT_EQ(GameStateManager::Instance(other), nullptr) << "each engine has its own";
}

// The newcomer has to go within the frame that shows its scene, without logging a start or
// entering the title state, which would undo the switch to play.
TEST_F(GameStateManagerTest, ASecondManagerFromALoadedSceneRemovesItsObjectAndTheFirstGoesOn) {
  engine::Ref<engine::SceneNode> secondObject;
  GameStateManager& first = StartIn("TitleScene");
  // Taken while the scene is being built, since the object is already gone by the time the step
  // returns.
  scenes_.extra = [&](engine::Scene& scene) { secondObject = scene.Find("GameStateManager"); };
  log_.Clear();
  first.LoadSceneAndSwitchState("PlayScene", first.PlayState);
  Step();
  ASSERT_EQ(scenes_.managers.size(), 2u);
  const engine::Ref<GameStateManager> second = scenes_.managers[1];
  EXPECT_FALSE(second);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(GameStateManager::Instance(engine_), &first);
  EXPECT_EQ(first.currentState, &first.PlayState);
  EXPECT_EQ(ActiveSceneName(), "PlayScene");
  EXPECT_NE(engine_.FindNode("PlaySceneScreen"), nullptr);
  EXPECT_THAT(log_.Texts(), ElementsAre("Entered the Play State."));
  // Three more frames show that no late start or second entry follows.
  Step(3);
  EXPECT_THAT(log_.Texts(), ElementsAre("Entered the Play State."));
}

// After the old manager is gone Instance gives null and not a stale pointer, and the next one
// loaded makes a full start of its own instead of taking over the old state.
TEST_F(GameStateManagerTest, ADestroyedManagerNoLongerCountsAndANewOneTakesOver) {
  GameStateManager& first = StartIn("TitleScene");
  engine_.Destroy(first.Node());
  Step();
  EXPECT_EQ(GameStateManager::Instance(engine_), nullptr);
  log_.Clear();
  ASSERT_TRUE(engine_.LoadSceneAsync("PlayScene"));
  Step();
  ASSERT_NE(GameStateManager::Instance(engine_), nullptr);
  EXPECT_EQ(GameStateManager::Instance(engine_), scenes_.managers.back().Get());
  EXPECT_THAT(log_.Texts(), ElementsAre("GameStateManager Started", "Entered the Title State."));
}

// A handler component standing in for the navigation controls: asks for a scene during its
// own frame, as a click handler would.
class LoadOnUpdate : public engine::Component {
 public:
  std::string sceneName;
  // Keeps the request to a single one, and tells the test that the handler's frame has run.
  bool asked = false;

 protected:
  void OnUpdate() override {
    if (asked) return;
    asked = true;
    // Needs a manager that has already started; the test calls StartIn before it adds this
    // component.
    GameStateManager& manager = *GameStateManager::Instance(GetEngine());
    manager.LoadSceneAndSwitchState(sceneName, manager.PlayState);
  }
};

TEST_F(GameStateManagerTest, TheSwitchComesInTheFirstFrameAfterTheLoadWasStarted) {
  GameStateManager& manager = StartIn("TitleScene");
  auto& handler = engine_.ActiveScene()->CreateNode("Handler").AddComponent<LoadOnUpdate>();
  handler.sceneName = "PlayScene";
  log_.Clear();
  Step();  // the handler's first frame: it asks, and nothing has switched yet
  // The handler lives in the title scene, so it is read before the next step replaces that scene.
  ASSERT_TRUE(handler.asked);
  EXPECT_EQ(manager.currentState, &manager.TitleState);
  EXPECT_EQ(ActiveSceneName(), "TitleScene");
  EXPECT_THAT(log_.Texts(), IsEmpty());
  Step();
  EXPECT_EQ(ActiveSceneName(), "PlayScene");
  EXPECT_EQ(manager.currentState, &manager.PlayState);
  EXPECT_THAT(log_.Texts(), ElementsAre("Entered the Play State."));
}

// Asking for the scene and state that are already current is not skipped: the scene is built anew
// and the state's entry is logged again.
TEST_F(GameStateManagerTest, LoadingTheCurrentStatesSceneExitsAndEntersItAgain) {
  GameStateManager& manager = StartIn("TitleScene");
  log_.Clear();
  manager.LoadSceneAndSwitchState("TitleScene", manager.TitleState);
  Step();
  EXPECT_EQ(manager.currentState, &manager.TitleState);
  EXPECT_THAT(log_.Texts(), ElementsAre("Entered the Title State."));
  EXPECT_EQ(scenes_.managers.size(), 2u);  // the new scene's own manager left again
  EXPECT_EQ(GameStateManager::Instance(engine_), &manager);
}

TEST_F(GameStateManagerTest, AnUnknownSceneIsTheEnginesErrorAndTheStateStays) {
  GameStateManager& manager = StartIn("TitleScene");
  log_.Clear();
  manager.LoadSceneAndSwitchState("NoSuchScene", manager.PlayState);
  // Several frames, so that a switch left waiting for the failed load would show up.
  Step(3);
  EXPECT_THAT(log_.Texts(), ElementsAre("Scene 'NoSuchScene' does not exist."));
  EXPECT_EQ(log_.Entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(manager.currentState, &manager.TitleState);
  EXPECT_EQ(ActiveSceneName(), "TitleScene");
}

// The rows share one manager and run in order, so each row leaves the state of the row before it,
// and the last one enters the title state from itself.
TEST_F(GameStateManagerTest, EachStateSetsTheTimeScaleAndLogsOnEntry) {
  GameStateManager& manager = StartIn("TitleScene");
  const struct {
    GameBaseState* state;
    const char* line;
    double timeScale;
  } cases[] = {
      {&manager.PauseState, "Entered the Pause State.", 0.0},
      {&manager.PlayState, "Entered the Play State.", 1.0},
      {&manager.PauseState, "Entered the Pause State.", 0.0},
      {&manager.TitleState, "Entered the Title State.", 1.0},
      {&manager.TitleState, "Entered the Title State.", 1.0},  // no check for the same state
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A value that no state sets, so the scale checked below must have been written by this row's
    // entry.
    engine_.Clock().SetTimeScale(0.5);
    log_.Clear();
    manager.SwitchState(*c.state);
    EXPECT_EQ(manager.currentState, c.state);
    EXPECT_THAT(log_.Texts(), ElementsAre(c.line));
    EXPECT_EQ(engine_.Clock().TimeScale(), c.timeScale);
    // Only the difference counts, since time runs on from the earlier rows. A paused row gives
    // 1/60 * 0 = 0, the others 1/60.
    const double before = engine_.Clock().Time();
    Step();
    EXPECT_DOUBLE_EQ(engine_.Clock().Time() - before, kFrame * c.timeScale);
  }
}

TEST_F(GameStateManagerTest, TheTitleStateShowsThePointerEveryFrameAndThePlayStateLeavesIt) {
  engine::UiSystem ui(engine_);
  GameStateManager& manager = StartIn("TitleScene");
  for (int frame = 0; frame < 3; ++frame) {
    ui.SetPointerVisible(false);  // something else hid it
    Step();
    EXPECT_TRUE(ui.PointerVisible()) << "frame " << frame;
  }
  manager.SwitchState(manager.PlayState);
  // Hidden after the switch, so only a frame spent in the play state could bring the pointer back.
  ui.SetPointerVisible(false);
  Step(2);
  EXPECT_FALSE(ui.PointerVisible());
}

// No UiSystem is made for this engine, so the title state's work in each frame has to cope with
// finding none.
TEST_F(GameStateManagerTest, WithoutTheInterfaceToolkitTheTitleStateHasNoPointerToShow) {
  GameStateManager& manager = StartIn("TitleScene");
  Step(2);
  EXPECT_EQ(manager.currentState, &manager.TitleState);
}

// The program's start-up: a scene file names the manager, which registration makes known.
TEST(FlowComponentsTest, ASceneFileNamingTheManagerStartsTheTitleState) {
  engine::Log::SetConsoleEnabled(false);
  engine::ComponentRegistry registry;
  // Has to come before the load, because the loader finds the type named in the text through this
  // registry.
  RegisterFlowComponents(registry);
  const engine::AssetCatalogue catalogue;
  engine::SceneLoader loader(registry, catalogue);
  engine::SceneLoadResult loaded = loader.LoadFromText(
      "nodes:\n  - name: Managers\n    components:\n      - type: GameStateManager\n",
      "TitleScene.yaml", "TitleScene");
  ASSERT_TRUE(loaded.scene) << ::testing::PrintToString(loaded.errors.size());
  // Capturing begins after the load, so the lines compared below come from adding the scene and
  // its first frame.
  engine::LogCapture log;
  engine::Engine engine;
  engine.AddScene(std::move(loaded.scene));
  engine.Step(kFrame);
  EXPECT_THAT(log.Texts(), ElementsAre("GameStateManager Started", "Entered the Title State."));
  ASSERT_NE(GameStateManager::Instance(engine), nullptr);
  // The node's name shows that the manager is the one from the text.
  EXPECT_EQ(GameStateManager::Instance(engine)->Node().Name(), "Managers");
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(GameStateManagerTest, SceneHandlersRunTheClockAtOnceAndSwitchStateWhenTheLoadIsDone) {
  // Set before StartIn so that the title scene gets a handler as well as the play scene loaded
  // later.
  scenes_.extra = [](engine::Scene& scene) {
    scene.CreateNode("Navigation").AddComponent<SwitchState>();
  };
  GameStateManager& manager = StartIn("TitleScene");
  Step();
  // Stopped as the pause state leaves it, so that the handler's own change of the scale can be
  // seen.
  engine_.Clock().SetTimeScale(0.0);
  auto* handlers = engine_.FindFirst<SwitchState>();
  ASSERT_NE(handlers, nullptr);
  handlers->SwitchToPlayScene();
  EXPECT_EQ(engine_.Clock().TimeScale(), 1.0);  // before the play scene has loaded
  EXPECT_EQ(manager.currentState, &manager.TitleState);
  Step();
  EXPECT_EQ(ActiveSceneName(), "PlayScene");
  EXPECT_EQ(manager.currentState, &manager.PlayState);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Entered the Play State."));

  // Looked up again, because the handler found earlier belonged to the title scene and went with
  // it.
  engine_.FindFirst<SwitchState>()->SwitchToTitleScene();
  Step();
  EXPECT_EQ(ActiveSceneName(), "TitleScene");
  EXPECT_EQ(manager.currentState, &manager.TitleState);
}

TEST(SwitchStateTest, WithoutTheSceneLevelMachineTheSceneHandlersWarnAndDoNothing) {
  engine::LogCapture log;
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine;
  engine.Clock().SetTimeScale(0.0);
  SwitchState& handlers =
      engine.CreateScene("TitleScene").CreateNode("Navigation").AddComponent<SwitchState>();
  handlers.SwitchToPlayScene();
  handlers.SwitchToTitleScene();
  engine.Step(kFrame);
  EXPECT_THAT(log.Texts(),
              ElementsAre("SwitchToPlayScene skipped: there is no GameStateManager.",
                          "SwitchToTitleScene skipped: there is no GameStateManager."));
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
  // Still stopped: without a manager the handler leaves before it touches the clock.
  EXPECT_EQ(engine.Clock().TimeScale(), 0.0);
  EXPECT_EQ(engine.ActiveScene()->Name(), "TitleScene");
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game
