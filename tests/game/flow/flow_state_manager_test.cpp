// The phone's screen state machine: the start on the title screen, what each of the eight
// states shows, hides and writes on entry and exit, the switch and its order, the apps screen's
// call that rings over a filled inbox, and the manager kept across scene loads.
#include "game/flow/flow_state_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/flow_phone.h"

namespace game::flow_test {
namespace {

using messaging_test::Line;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

class FlowStateManagerTest : public FlowTest {
 protected:
  // Welcome is listed from the start and asks Mia to call; FirstShift waits for it.
  std::vector<std::shared_ptr<const MessageSO>> Story() {
    welcome_ = story_.Conversation("Welcome", mia_, {Line("Hi")}, {},
                                   messaging_test::Story::Call{Clip("voice/A"), mia_});
    firstShift_ = story_.Conversation("FirstShift", mia_, {Line("Queue")}, {welcome_.get()});
    return {welcome_, firstShift_};
  }
  // Welcome played to its end in the chat, from its entry's tap in the inbox: the call is
  // queued.
  void CompleteWelcome() {
    FlowStateManager& flow = Flow();
    flow.SwitchState(flow.FlowInboxState);
    Frame();  // the entries' first frame on show: their taps are listened to from then on
    phone_.entries->Find("Welcome")->GetComponent<engine::Button>()->Press();
    flow.SwitchState(flow.FlowDialogueState);
    DevMode();
    Settle();
    ASSERT_TRUE(phone_.inbox->phoneCallQueued);
  }

  std::shared_ptr<const MessageSO> welcome_, firstShift_;
};

TEST_F(FlowStateManagerTest, TheFirstFrameShowsTheTitleScreenWithAnEmptyTitle) {
  Run().AddScene([&](engine::Scene& scene) {
    flow_ = AddFlowPhone(scene, Run(), templates_, {});
    flow_.screenText->text = "Written in the scene";
  });
  log_.capture.Clear();
  Frame();
  FlowStateManager& flow = *flow_.flow;
  EXPECT_EQ(FlowStateManager::Instance(GetEngine()), &flow);
  EXPECT_EQ(flow.Node().GetScene(), &GetEngine().PersistentScene()) << "kept across loads";
  EXPECT_EQ(flow.currentState, &flow.FlowTitleState);
  EXPECT_EQ(flow_.screenText->text, "");
  EXPECT_THAT(flow_.ShownPanels(), ElementsAre("titleScreen"));
  const std::vector<std::string> lines = log_.capture.Texts(engine::LogLevel::Info);
  const auto started = std::find(lines.begin(), lines.end(), "FlowStateManager Started");
  ASSERT_NE(started, lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Entered the Flow - Title State."), 1);
  EXPECT_EQ(*std::next(started), "Entered the Flow - Title State.");
}

// Each state's own steps, entered and left on their own: what entry shows when everything is
// hidden, what entry and exit hide when everything is shown, the title and the entry line.
TEST_F(FlowStateManagerTest, EachStateShowsHidesAndWritesWhatItsScreenNeeds) {
  StartPhone();
  FlowStateManager& flow = Flow();
  using Names = std::vector<std::string>;
  struct Case {
    FlowBaseState* state;
    const char* title;  // null: the title is left as it was
    const char* line;   // null: no entry line
    Names shownOnEnter, hiddenOnEnter, hiddenOnExit;
  };
  const Case cases[] = {
      {&flow.FlowTitleState,
       "",
       "Entered the Flow - Title State.",
       {"titleScreen"},
       {},
       {"titleScreen"}},
      {&flow.FlowAppsState,
       "",
       "Entered the Flow - Apps State.",
       {"appsScreen", "backButton"},
       {"titleScreen", "messageScreen", "inboxScreen"},
       {"appsScreen"}},
      {&flow.FlowInboxState,
       "Messages",
       "Entered the Flow - Inbox State.",
       {"inboxScreen", "backButton"},
       {},
       {"inboxScreen"}},
      {&flow.FlowDialogueState,
       nullptr,
       "Entered the Flow - Dialogue State.",
       {"messageScreen", "profilePicture"},
       {"backButton", "appsScreen"},
       {"messageScreen", "chat continue", "messageButtonContainer", "profilePicture"}},
      // The new game it starts hides the moderation continue control as well (the game's own
      // step); the state itself hides it only on exit.
      {&flow.FlowJudgeState,
       "Moderation",
       "Entered the Flow - Judge State.",
       {},
       {"moderation result", "backButton", "messageScreen", "appsScreen",
        "image-collected indicator", "moderation continue"},
       {"moderation continue"}},
      {&flow.FlowGalleryState,
       "Gallery",
       "Entered the Flow - Gallery State.",
       {"galleryScreen", "backButton"},
       {},
       {"galleryScreen"}},
      {&flow.FlowProfileState,
       "Profile",
       nullptr,
       {"backButton", "profileScreen"},
       {},
       {"profileScreen"}},
      {&flow.FlowSettingsState,
       "Settings",
       "Entered the Flow - Settings State.",
       {"settingsScreen"},
       {},
       {"settingsScreen"}},
  };
  Names everything;
  for (const auto& [name, node] : flow_.elements) everything.push_back(name);
  const auto without = [&](const Names& hidden) {
    Names rest;
    for (const std::string& name : everything)
      if (std::find(hidden.begin(), hidden.end(), name) == hidden.end()) rest.push_back(name);
    return rest;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "profile");
    flow_.SetAll(false);
    flow_.screenText->text = "Before";
    log_.capture.Clear();
    c.state->EnterState(flow);
    EXPECT_THAT(flow_.Active(), UnorderedElementsAreArray(c.shownOnEnter));
    EXPECT_EQ(flow_.screenText->text, c.title ? c.title : "Before");
    const Names lines = log_.capture.Texts(engine::LogLevel::Info);
    if (c.line) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), c.line);
    } else {
      EXPECT_THAT(lines, testing::Not(testing::Contains(testing::StartsWith("Entered"))));
    }

    flow_.SetAll(true);
    c.state->EnterState(flow);
    EXPECT_THAT(flow_.Active(), UnorderedElementsAreArray(without(c.hiddenOnEnter)));
    flow_.SetAll(true);
    c.state->ExitState(flow);
    EXPECT_THAT(flow_.Active(), UnorderedElementsAreArray(without(c.hiddenOnExit)));
  }
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning), IsEmpty());
}

TEST_F(FlowStateManagerTest, ASwitchExitsTheOldStateFirstAndTheSameStateRunsBothAgain) {
  StartPhone(Story());
  FlowStateManager& flow = Flow();
  flow.SwitchState(flow.FlowAppsState);
  EXPECT_FALSE(flow_.Element("titleScreen").ActiveSelf()) << "left by its exit and by the apps";
  flow.SwitchState(flow.FlowGalleryState);
  EXPECT_EQ(flow.currentState, &flow.FlowGalleryState);
  EXPECT_FALSE(flow_.Element("appsScreen").ActiveSelf()) << "the apps state's exit hid it";
  EXPECT_TRUE(flow_.Element("galleryScreen").ActiveSelf());

  // Switching to the apps screen while it is current fills the inbox again and rings the call
  // that was queued meanwhile.
  flow.SwitchState(flow.FlowAppsState);
  CompleteWelcome();
  log_.capture.Clear();
  flow.SwitchState(flow.FlowAppsState);
  EXPECT_TRUE(flow_.Element("appsScreen").ActiveSelf()) << "hidden by the exit, shown again";
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("FirstShift"));
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, "Phone call triggered."));
}

TEST_F(FlowStateManagerTest, ASwitchBeforeTheFirstFrameHasNothingToExit) {
  Run().AddScene([&](engine::Scene& scene) { flow_ = AddFlowPhone(scene, Run(), templates_, {}); });
  FlowStateManager& flow = *flow_.flow;
  ASSERT_EQ(flow.currentState, nullptr);
  flow.SwitchState(flow.FlowGalleryState);
  EXPECT_EQ(flow.currentState, &flow.FlowGalleryState);
  EXPECT_TRUE(flow_.Element("galleryScreen").ActiveSelf());
  Frame();  // its first-active step still starts the phone on the title screen
  EXPECT_EQ(flow.currentState, &flow.FlowTitleState);
}

TEST_F(FlowStateManagerTest, TheAppsScreenKeepsItsTitleEmptyEveryFrameAndTheOthersLeaveIt) {
  StartPhone();
  FlowStateManager& flow = Flow();
  flow.SwitchState(flow.FlowAppsState);
  flow_.screenText->text = "Somebody else's";
  Frame();
  EXPECT_EQ(flow_.screenText->text, "");

  // The chat keeps what the inbox wrote, and writes nothing every frame either.
  flow.SwitchState(flow.FlowInboxState);
  flow.SwitchState(flow.FlowDialogueState);
  Frame(3);
  EXPECT_EQ(flow_.screenText->text, "Messages");
}

TEST_F(FlowStateManagerTest, AQueuedCallRingsOverAFilledInboxAndARefreshedBadge) {
  StartPhone(Story());
  FlowStateManager& flow = Flow();
  flow.SwitchState(flow.FlowAppsState);
  CompleteWelcome();
  flow.SwitchState(flow.FlowInboxState);
  flow_.tracker->SetEnabled(false);  // the badge is refreshed by the apps screen all the same

  // What the player sees at the moment the call screen comes up.
  struct Seen {
    std::vector<std::string> entries;
    bool badge = false;
  } seen;
  class Witness : public engine::Component {
   public:
    std::function<void()> onShown;

   protected:
    void OnEnable() override { onShown(); }
  };
  auto& witness = phone_.callScreen->AddComponent<Witness>();
  witness.onShown = [&] {
    seen.entries = phone_.EntryNames();
    seen.badge = flow_.badge->ActiveSelf();
  };
  log_.capture.Clear();
  flow.SwitchState(flow.FlowAppsState);
  EXPECT_THAT(seen.entries, ElementsAre("FirstShift"));
  EXPECT_TRUE(seen.badge);
  const std::vector<std::string> lines = log_.capture.Texts(engine::LogLevel::Info);
  EXPECT_EQ(lines.front(), "Entered the Flow - Apps State.");
  EXPECT_THAT(
      std::vector<std::string>(lines.end() - 2, lines.end()),
      ElementsAre("Phone call triggered.", "Transitioning to Apps State and playing phone call."));
  EXPECT_FALSE(phone_.inbox->phoneCallQueued);

  // Answered and hung up: the next entry rings nothing.
  phone_.answer->Press();
  phone_.hangUp->Press();
  log_.capture.Clear();
  flow.SwitchState(flow.FlowAppsState);
  EXPECT_FALSE(phone_.callScreen->ActiveSelf());
  EXPECT_FALSE(log_.capture.ContainsFragment(engine::LogLevel::Info, "call"));
}

TEST_F(FlowStateManagerTest, StatesWhoseSingleInstancesAreMissingSkipThoseStepsWithAWarning) {
  // A bare scene: the panels and the manager, no inbox, chat, moderation game or gallery.
  engine::Ref<FlowStateManager> flowRef;
  engine::Ref<engine::SceneNode> apps;
  Run().AddScene([&](engine::Scene& scene) {
    FlowStateManager& flow = scene.CreateNode("Flow").AddComponent<FlowStateManager>();
    flow.appsScreen = apps = scene.CreateNode("Apps");
    flowRef = flow;
  });
  Frame();
  FlowStateManager& flow = *flowRef;
  log_.capture.Clear();
  for (FlowBaseState* state : {static_cast<FlowBaseState*>(&flow.FlowAppsState),
                               static_cast<FlowBaseState*>(&flow.FlowInboxState),
                               static_cast<FlowBaseState*>(&flow.FlowDialogueState),
                               static_cast<FlowBaseState*>(&flow.FlowJudgeState),
                               static_cast<FlowBaseState*>(&flow.FlowProfileState),
                               static_cast<FlowBaseState*>(&flow.FlowAppsState)})
    flow.SwitchState(*state);
  Frame();
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("FlowAppsState's inbox steps skipped: there is no Inbox.",
                          "FlowInboxState's inbox step skipped: there is no Inbox.",
                          "FlowDialogueState's chat step skipped: there is no Chat.",
                          "FlowJudgeState's moderation steps skipped: there is no Content.",
                          "FlowJudgeState's gallery step skipped: there is no GalleryManager.",
                          "FlowJudgeState's moderation steps skipped: there is no Content.",
                          "FlowProfileState's inbox step skipped: there is no Inbox.",
                          "FlowAppsState's inbox steps skipped: there is no Inbox."));
  EXPECT_TRUE(apps->ActiveSelf()) << "the other steps ran";
  EXPECT_EQ(flow.currentState, &flow.FlowAppsState);
}

TEST_F(FlowStateManagerTest, ALaterCopyWithItsOwnPanelsLeavesTheFirstManagerWhereItWas) {
  StartPhone();
  FlowStateManager& flow = Flow();
  flow.SwitchState(flow.FlowAppsState);
  flow.SwitchState(flow.FlowSettingsState);
  engine::Ref<FlowStateManager> copy;
  log_.capture.Clear();
  Run().AddScene([&](engine::Scene& scene) {
    copy = scene.CreateNode("Copy").AddComponent<FlowStateManager>();
    copy->titleScreen = scene.CreateNode("OtherTitle");
  });
  Frame();
  EXPECT_FALSE(copy);
  EXPECT_EQ(FlowStateManager::Instance(GetEngine()), &flow);
  EXPECT_EQ(flow.currentState, &flow.FlowSettingsState);
  EXPECT_EQ(flow.titleScreen.Get(), &flow_.Element("titleScreen")) << "its own are alive";
  EXPECT_FALSE(log_.capture.ContainsFragment(engine::LogLevel::Info, "Entered the Flow"));
}

TEST_F(FlowStateManagerTest, APhoneLoadedAgainStartsOnItsTitleScreenWithoutTheOldExit) {
  StartPhone(Story());
  FlowStateManager& flow = Flow();
  flow.SwitchState(flow.FlowAppsState);
  flow.SwitchState(flow.FlowSettingsState);
  Load("TitleScene");
  Frame(3);  // the kept manager's frames between two phones, its panels gone
  EXPECT_EQ(flow.currentState, &flow.FlowSettingsState);
  EXPECT_FALSE(flow.settingsScreen);

  log_.capture.Clear();
  Load("PlayScene");
  EXPECT_EQ(FlowStateManager::Instance(GetEngine()), &flow);
  EXPECT_EQ(flow.currentState, &flow.FlowTitleState);
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Info),
              testing::Contains("Entered the Flow - Title State.").Times(1));
  EXPECT_FALSE(log_.capture.ContainsFragment(engine::LogLevel::Info, "FlowStateManager Started"));
  EXPECT_THAT(flow_.ShownPanels(), ElementsAre("titleScreen"));
  EXPECT_EQ(flow.settingsScreen.Get(), &flow_.Element("settingsScreen")) << "the new panels";

  // And it works on them: the apps screen fills the new inbox list.
  flow.SwitchState(flow.FlowAppsState);
  EXPECT_TRUE(flow_.Element("appsScreen").ActiveSelf());
  EXPECT_FALSE(flow_.Element("titleScreen").ActiveSelf());
  const engine::SceneNode& list = *Inbox::Instance(GetEngine())->inboxParent;
  EXPECT_EQ(list.ChildCount(), 1u);
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error), IsEmpty());
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning), IsEmpty());
}

TEST_F(FlowStateManagerTest, TheSceneLoadingRoutineSwitchesOnceTheLoadIsDone) {
  StartPhone();
  FlowStateManager& flow = Flow();
  flow.LoadSceneAndSwitchState("PlayScene", flow.FlowGalleryState);
  EXPECT_EQ(flow.currentState, &flow.FlowTitleState) << "nothing before the load";
  Frame();
  EXPECT_EQ(flow.currentState, &flow.FlowGalleryState);
  EXPECT_TRUE(flow_.Element("galleryScreen").ActiveSelf()) << "on the new scene's panels";
}

}  // namespace
}  // namespace game::flow_test
