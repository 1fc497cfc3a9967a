// The navigation handlers: a transition handler switches the screen at the transition's cut
// point and not before, the back rule from every screen, several taps before one cut point,
// the handlers that switch at once, a transition played as a cut for reduced motion, and what
// a handler does without the effect or the screen state machine.
#include "game/flow/switch_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/options/display_options.h"
#include "tests/support/flow_phone.h"

namespace game::flow_test {
namespace {

using ::testing::ElementsAre;

// Each test starts from SetUp's StartPhone, which builds the play scene and runs one frame, so
// flow_ already holds live references to the effect, the navigation component and the screens. The
// tests call a handler, run frames, then compare flow.currentState by address with a state object
// that the manager itself holds.
class NavigationHandlersTest : public FlowTest {
 protected:
  void SetUp() override { StartPhone(); }
  SwitchState& Navigation() { return *flow_.navigation; }
  // Reads through flow_.effect, so it works only while that effect exists; the last test destroys
  // it and counts through TransitionEffect::Instance instead.
  std::size_t Subscriptions() const { return flow_.effect->cutPoint.Count(); }
  // Keeps the state entries in log order and drops other Info lines. It sees everything captured
  // since the last Clear, so a test clears the capture just before the switches it wants to list.
  std::vector<std::string> Entries() const {
    std::vector<std::string> lines;
    for (const std::string& line : log_.capture.Texts(engine::LogLevel::Info))
      if (line.starts_with("Entered the Flow")) lines.push_back(line);
    return lines;
  }
};

TEST_F(NavigationHandlersTest, ATransitionHandlerSwitchesAtTheCutPointAndLeavesNoSubscription) {
  FlowStateManager& flow = Flow();
  using Handler = void (SwitchState::*)();
  // A handler is held as a member function pointer and run on the navigation component, so one
  // loop body covers every row. The name is there for the failure trace.
  struct Case {
    const char* handler;
    Handler transition;
    FlowBaseState* target;
  };
  // The last row expects the apps screen although its name also offers the judge: the phone has no
  // image set on a message, so that handler falls back.
  const Case cases[] = {
      {"TransitionToAppState", &SwitchState::TransitionToAppState, &flow.FlowAppsState},
      {"TransitionToGalleryState", &SwitchState::TransitionToGalleryState, &flow.FlowGalleryState},
      {"TransitionToInboxState", &SwitchState::TransitionToInboxState, &flow.FlowInboxState},
      {"TransitionToProfileState", &SwitchState::TransitionToProfileState, &flow.FlowProfileState},
      {"TransitionToJudgeState", &SwitchState::TransitionToJudgeState, &flow.FlowJudgeState},
      {"TransitionToDialogueState", &SwitchState::TransitionToDialogueState,
       &flow.FlowDialogueState},
      {"TransitionToSettingsState", &SwitchState::TransitionToSettingsState,
       &flow.FlowSettingsState},
      {"TransitionToJudgeStateOrAppState", &SwitchState::TransitionToJudgeStateOrAppState,
       &flow.FlowAppsState},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // Every row starts on the title screen, which is no row's target; otherwise the check that the
    // screen has not changed before the cut point would prove nothing.
    flow.SwitchState(flow.FlowTitleState);
    (Navigation().*c.transition)();
    EXPECT_TRUE(flow_.effect->IsPlaying());
    // The test never assigned an effect to the component, so the handler found it and recorded it
    // by itself.
    EXPECT_EQ(Navigation().transitionEffect.Get(), flow_.effect.Get());
    EXPECT_EQ(Subscriptions(), 1u);
    // Frames are 0.1 s long, so two of them reach 0.2 s, short of the cut point at 0.3 s.
    Frame(2);  // covering: the screen has not changed yet
    EXPECT_EQ(flow.currentState, &flow.FlowTitleState);
    Frame();  // the cut point, 0.3 s in
    EXPECT_EQ(flow.currentState, c.target);
    // The handler takes its subscription off as it switches. A leftover would make the next row
    // count 2 after its tap and would switch to this row's target again.
    EXPECT_EQ(Subscriptions(), 0u);
    // The uncovering half must end before the next row, because a playing effect refuses a new
    // transition and the frames would then be counted from the wrong start.
    FinishTransition();
    EXPECT_FALSE(flow_.effect->IsPlaying());
  }
}

TEST_F(NavigationHandlersTest, BackLeavesTheAppsAndSettingsScreensForTheTitleAndTheRestForTheApps) {
  FlowStateManager& flow = Flow();
  struct Case {
    FlowBaseState* from;
    FlowBaseState* to;
  };
  // Only the first two rows lead to the title. The title itself falls under the general rule, so
  // back from there opens the apps screen.
  const Case cases[] = {
      {&flow.FlowAppsState, &flow.FlowTitleState},
      {&flow.FlowSettingsState, &flow.FlowTitleState},
      {&flow.FlowInboxState, &flow.FlowAppsState},
      {&flow.FlowGalleryState, &flow.FlowAppsState},
      {&flow.FlowProfileState, &flow.FlowAppsState},
      {&flow.FlowDialogueState, &flow.FlowAppsState},
      {&flow.FlowJudgeState, &flow.FlowAppsState},
      {&flow.FlowTitleState, &flow.FlowAppsState},
  };
  for (const Case& c : cases) {
    // Places the row's start screen directly, without the effect, so only the back step plays a
    // transition.
    flow.SwitchState(*c.from);
    Navigation().TransitionBack();
    FinishTransition();
    // c refers into the array itself, so the pointer difference is the row's index.
    EXPECT_EQ(flow.currentState, c.to) << "row " << (&c - cases);
  }
}

TEST_F(NavigationHandlersTest,
       TwoTapsBeforeOneCutPointEnterTheTargetTwiceAndLeaveNothingSubscribed) {
  FlowStateManager& flow = Flow();
  Navigation().TransitionToGalleryState();
  // Puts the second tap 0.1 s into the first transition, well before the cut point at 0.3 s.
  Frame();
  Navigation().TransitionToGalleryState();  // refused by the playing effect, still subscribed
  // The same handler subscribed twice counts twice; the subscriptions are not merged.
  EXPECT_EQ(Subscriptions(), 2u);
  log_.capture.Clear();
  FinishTransition();
  // Each of the two subscriptions runs once at the single cut point, so the gallery is entered
  // again while already shown.
  EXPECT_THAT(Entries(), ElementsAre("Entered the Flow - Gallery State.",
                                     "Entered the Flow - Gallery State."));
  EXPECT_EQ(flow.currentState, &flow.FlowGalleryState);
  EXPECT_EQ(Subscriptions(), 0u);
  EXPECT_FALSE(flow_.effect->IsPlaying()) << "the second tap played nothing of its own";
}

TEST_F(NavigationHandlersTest, TwoDifferentTapsBeforeOneCutPointSwitchInTheirOrder) {
  FlowStateManager& flow = Flow();
  Navigation().TransitionToInboxState();
  // Tapped in the same frame as the inbox. The effect is already playing for the first tap, but
  // this handler still waits for the same cut point.
  Navigation().TransitionToSettingsState();
  log_.capture.Clear();
  FinishTransition();
  // Subscribers run in the order they were added, so the inbox is entered and left within one cut
  // and the last tap decides the screen that stays.
  EXPECT_THAT(Entries(),
              ElementsAre("Entered the Flow - Inbox State.", "Entered the Flow - Settings State."));
  EXPECT_EQ(flow.currentState, &flow.FlowSettingsState);
  EXPECT_EQ(Subscriptions(), 0u);
}

TEST_F(NavigationHandlersTest, TheJudgeOrAppsHandlersAlwaysEndOnTheAppsScreen) {
  FlowStateManager& flow = Flow();
  log_.capture.Clear();
  Navigation().TransitionToJudgeStateOrAppState();
  // Checked before any frame runs: the missing image set is noticed at the tap, not at the cut
  // point, and nothing has been entered yet.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("No image set found on message. Transitioning to App State."));
  FinishTransition();
  EXPECT_EQ(flow.currentState, &flow.FlowAppsState);

  // Attached to a control directly: through the judge screen, whose exit hides the game's
  // continue control, to the apps screen, at once.
  flow_.judge.continueObject->SetActive(true);
  log_.capture.Clear();
  Navigation().SwitchToJudgeStateOrAppState();
  EXPECT_THAT(Entries(),
              ElementsAre("Entered the Flow - Judge State.", "Entered the Flow - Apps State."));
  // It was switched on just above, so finding it off shows that the judge state was really left
  // and not skipped.
  EXPECT_FALSE(flow_.judge.continueObject->ActiveSelf());
  EXPECT_EQ(flow.currentState, &flow.FlowAppsState);
  EXPECT_EQ(Subscriptions(), 0u);
}

TEST_F(NavigationHandlersTest, HandlersAttachedToControlsDirectlySwitchAtOnce) {
  FlowStateManager& flow = Flow();
  // A second component on the same node that has never started a transition, so its
  // transitionEffect is still unset when its switch handlers run.
  SwitchState& fresh = flow_.navigation->Node().AddComponent<SwitchState>();
  fresh.SwitchToProfileState();  // no effect recorded on it: nothing to remove
  EXPECT_EQ(flow.currentState, &flow.FlowProfileState);
  // Follows the same back rule as TransitionBack, but without the effect: from the profile screen
  // to the apps screen at once.
  fresh.BackButtonPressed();
  EXPECT_EQ(flow.currentState, &flow.FlowAppsState);

  log_.capture.Clear();
  fresh.SwitchToTitleState();
  EXPECT_EQ(flow.currentState, &flow.FlowTitleState);
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Switching to title state...", "Entered the Flow - Title State."));
  EXPECT_FALSE(flow_.effect->IsPlaying());
}

TEST_F(NavigationHandlersTest, ACutPointOfAnotherComponentsTransitionRemovesNothingOfThisOne) {
  FlowStateManager& flow = Flow();
  SwitchState& other = flow_.navigation->Node().AddComponent<SwitchState>();
  Navigation().TransitionToInboxState();
  // Both components now wait on one cut point. If the first one's switch cleared more than its own
  // subscription, this one would be lost and the inbox would stay.
  other.TransitionToGalleryState();  // refused, subscribed to the same cut point
  FinishTransition();
  EXPECT_EQ(flow.currentState, &flow.FlowGalleryState);
  EXPECT_EQ(Subscriptions(), 0u);
  // The effect is recorded even though it refused to play for this component, which is what lets
  // the component unsubscribe later.
  EXPECT_EQ(other.transitionEffect.Get(), flow_.effect.Get());
}

TEST_F(NavigationHandlersTest, WithReducedMotionTheTransitionIsACut) {
  FlowStateManager& flow = Flow();
  Run().Preferences().SetInt(std::string(DisplayOptions::ReducedMotionKey), 1);
  Navigation().TransitionToSettingsState();
  // No frame has run since the tap, so the cut point fires while the transition is being started.
  // A handler must therefore subscribe before it plays the effect, or it would miss the cut.
  EXPECT_EQ(flow.currentState, &flow.FlowSettingsState) << "switched within the tap";
  EXPECT_FALSE(flow_.effect->IsPlaying());
  EXPECT_EQ(Subscriptions(), 0u);
  EXPECT_EQ(flow_.effect->Coverage(), 0.0f) << "nothing covers the screen";
}

TEST_F(NavigationHandlersTest, WithoutTheEffectOrTheScreenMachineAHandlerWarnsAndChangesNothing) {
  FlowStateManager& flow = Flow();
  // From the apps screen either handler below would change the state, to the gallery or to the
  // title, so a switch that went through would show.
  flow.SwitchState(flow.FlowAppsState);
  GetEngine().Destroy(flow_.effect->Node());
  Frame();
  log_.capture.Clear();
  Navigation().TransitionToGalleryState();
  Navigation().TransitionBack();
  FinishTransition();
  EXPECT_EQ(flow.currentState, &flow.FlowAppsState);
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("TransitionToGalleryState skipped: there is no TransitionEffect.",
                          "TransitionBack skipped: there is no TransitionEffect."));
  EXPECT_EQ(log_.capture.Entries()[0].level, engine::LogLevel::Warning);

  // An effect but no screen state machine: the effect is not played for nothing, and a
  // cut-point handler attached directly only warns.
  Run().AddScene([](engine::Scene& scene) {
    // flow_.effect still refers to the destroyed effect, so the checks on this new one go through
    // Instance.
    scene.CreateNode("Transition2").AddComponent<engine::TransitionEffect>();
  });
  // The local reference flow must not be used after this.
  GetEngine().Destroy(flow.Node());
  Frame();
  ASSERT_EQ(FlowStateManager::Instance(GetEngine()), nullptr);
  log_.capture.Clear();
  Navigation().TransitionToInboxState();
  Navigation().SwitchToInboxState();
  Navigation().SwitchToTitleState();
  EXPECT_FALSE(engine::TransitionEffect::Instance(GetEngine())->IsPlaying());
  EXPECT_EQ(engine::TransitionEffect::Instance(GetEngine())->cutPoint.Count(), 0u);
  // The title handler writes its notice before it looks for the manager, so it logs two lines
  // where the inbox handler logs one.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("TransitionToInboxState skipped: there is no FlowStateManager.",
                          "SwitchToInboxState skipped: there is no FlowStateManager.",
                          "Switching to title state...",
                          "SwitchToTitleState skipped: there is no FlowStateManager."));
}

}  // namespace
}  // namespace game::flow_test
