#pragma once

// The phone of the messaging tests with its screens under the screen state machine: a panel per
// screen, the top bar's title label and back control, the new-messages badge, the judge screen
// of the moderation tests, the transition effect and one navigation handler component. Made in
// code on the media tests' game run, so a scene can be loaded again.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/transition_components.h"
#include "engine/ui/transition_effect.h"
#include "game/content/image_set_so.h"
#include "game/flow/flow_components.h"
#include "game/flow/flow_state_manager.h"
#include "game/flow/switch_state.h"
#include "game/messaging/messaging_components.h"
#include "game/messaging/moderation_components.h"
#include "game/services/status/new_messages_tracker.h"
#include "tests/game/messaging/messaging_test_support.h"
#include "tests/game/messaging/moderation_test_scene.h"

namespace game::flow_test {

// What a test reaches besides the messaging phone.
struct FlowPhone {
  messaging_test::Phone phone;
  moderation_test::JudgeScreen judge;
  engine::Ref<FlowStateManager> flow;
  engine::Ref<engine::Text> screenText;
  engine::Ref<engine::SceneNode> badge;
  engine::Ref<NewMessagesTracker> tracker;
  engine::Ref<engine::TransitionEffect> effect;
  engine::Ref<SwitchState> navigation;
  // Everything a screen state shows or hides, by the name the tables use.
  std::map<std::string, engine::Ref<engine::SceneNode>> elements;

  engine::SceneNode& Element(const std::string& name) const {
    const auto found = elements.find(name);
    EXPECT_NE(found, elements.end()) << name;
    return *found->second;
  }
  void SetAll(bool active) const {
    for (const auto& [name, node] : elements) node->SetActive(active);
  }
  std::vector<std::string> Active() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : elements)
      if (node->ActiveSelf()) names.push_back(name);
    return names;
  }
  // The eight screens' own panels that are shown.
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> names;
    for (const std::string& name : Active())
      if (name.ends_with("Screen")) names.push_back(name);
    return names;
  }
};

// The judge screen's queue: two pictures of the media tests' disk.
inline std::shared_ptr<const ImageSetSO> Queue(const test::GameRun& run) {
  auto set = std::make_shared<ImageSetSO>();
  set->name = "Queue";
  set->images = {run.Picture("Moderation/Sunset"), run.Picture("Moderation/Office")};
  set->criteria = {true, false};
  return set;
}

// The screens as the play scene arranges them at start-up: the title screen shown, the others
// hidden until their state enters.
inline FlowPhone AddFlowPhone(engine::Scene& scene, const test::GameRun& run,
                              const messaging_test::Templates& templates,
                              const std::vector<std::shared_ptr<const MessageSO>>& messages) {
  FlowPhone f;
  f.phone = messaging_test::AddPhone(scene, run, templates, messages);
  f.judge = moderation_test::AddJudgeScreen(scene, Queue(run), moderation_test::Conversation("Q"));
  f.effect = scene.CreateNode("Transition").AddComponent<engine::TransitionEffect>();
  f.navigation = scene.CreateNode("Navigation").AddComponent<SwitchState>();

  engine::SceneNode& screens = scene.CreateNode("Screens");
  const auto panel = [&](const char* name, bool shown) -> engine::SceneNode& {
    engine::SceneNode& node = screens.CreateChild(name);
    node.SetActive(shown);
    f.elements[name] = node;
    return node;
  };
  panel("titleScreen", true);
  panel("settingsScreen", false);
  engine::SceneNode& apps = panel("appsScreen", false);
  panel("galleryScreen", false);
  panel("profileScreen", false);
  engine::SceneNode& bar = screens.CreateChild("TopBar");
  f.screenText = bar.CreateChild("Title").AddComponent<engine::Text>();
  f.elements["backButton"] = bar.CreateChild("Back");

  // The chat and the inbox are the messaging phone's own screens.
  engine::SceneNode& chatScreen = *f.phone.list->Parent();
  chatScreen.SetActive(false);
  f.elements["messageScreen"] = chatScreen;
  f.elements["profilePicture"] = f.phone.headerPicture->Node();
  f.elements["messageButtonContainer"] = chatScreen.CreateChild("Overlay");
  f.elements["chat continue"] = f.phone.continueControl;
  engine::SceneNode& inboxScreen = *f.phone.entries->Parent();
  inboxScreen.SetActive(false);
  f.elements["inboxScreen"] = inboxScreen;
  f.elements["moderation result"] = f.judge.result->Node();
  f.elements["moderation continue"] = f.judge.continueObject;
  engine::SceneNode& collected = screens.CreateChild("ImageCollected");
  f.phone.gallery->imageCollectedObject = collected;
  f.elements["image-collected indicator"] = collected;

  engine::SceneNode& badge = apps.CreateChild("Badge");
  badge.SetActive(false);
  f.badge = badge;
  NewMessagesTracker& tracker = apps.AddComponent<NewMessagesTracker>();
  tracker.inboxObject = f.phone.entries;
  tracker.notification = badge;
  f.tracker = tracker;

  FlowStateManager& flow = scene.CreateNode("Flow").AddComponent<FlowStateManager>();
  flow.profilePicture = f.elements["profilePicture"];
  flow.titleScreen = f.elements["titleScreen"];
  flow.settingsScreen = f.elements["settingsScreen"];
  flow.messageScreen = f.elements["messageScreen"];
  flow.appsScreen = f.elements["appsScreen"];
  flow.galleryScreen = f.elements["galleryScreen"];
  flow.inboxScreen = f.elements["inboxScreen"];
  flow.profileScreen = f.elements["profileScreen"];
  flow.backButton = f.elements["backButton"];
  flow.messageButtonContainer = f.elements["messageButtonContainer"];
  flow.chatManager = f.phone.chat;
  flow.newMessagesTracker = tracker;
  flow.inboxManager = f.phone.inbox;
  flow.screenText = f.screenText;
  f.flow = flow;
  return f;
}

// The flow phone on the messaging tests' game (whose registry, as the game's, knows every
// component type, so a scene loaded again gives its references to the kept managers).
class FlowTest : public messaging_test::MessagingTest {
 protected:
  FlowPhone& StartPhone(std::vector<std::shared_ptr<const MessageSO>> messages = {}) {
    messages_ = std::move(messages);
    Run().Scenes().builders["PlayScene"] = [this](engine::Scene& scene) {
      flow_ = AddFlowPhone(scene, Run(), templates_, messages_);
    };
    Run().Scenes().builders["TitleScene"] = [](engine::Scene&) {};
    Run().AddScene(Run().Scenes().builders["PlayScene"]);
    phone_ = flow_.phone;
    Frame();
    return flow_;
  }
  // Loads a scene by name as a navigation handler would, and runs the frame that shows it.
  void Load(const char* name) {
    ASSERT_TRUE(GetEngine().LoadSceneAsync(name));
    Frame();
    if (std::string_view(name) == "PlayScene") phone_ = flow_.phone;
  }
  FlowStateManager& Flow() { return *FlowStateManager::Instance(GetEngine()); }
  // Frames until the transition effect has finished, at most two seconds of them.
  void FinishTransition() {
    for (int i = 0; i < 20 && flow_.effect && flow_.effect->IsPlaying(); ++i) Frame();
  }

  std::vector<std::shared_ptr<const MessageSO>> messages_;
  FlowPhone flow_;
};

}  // namespace game::flow_test
