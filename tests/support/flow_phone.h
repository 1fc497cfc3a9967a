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
#include "tests/support/judge_scene.h"
#include "tests/support/messaging_test.h"

namespace game::flow_test {

// What a test reaches besides the messaging phone.
struct FlowPhone {
  messaging_test::Phone phone;
  messaging_test::JudgeScreen judge;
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

// The screens as the play scene arranges them at start-up: the title screen shown, the others
// hidden until their state enters.
FlowPhone AddFlowPhone(engine::Scene& scene, const test::GameRun& run,
                       const messaging_test::Templates& templates,
                       const std::vector<std::shared_ptr<const MessageSO>>& messages);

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
