#include "game/services/behaviours/interact_with_first_child.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

class InteractWithFirstChildTest : public test::BehaviourTest {
 protected:
  // A queue node with the component and its own button, and `cards` children that each carry a
  // button on a grandchild (the card's own node has none), the second card hidden.
  void StartQueue(int cards) {
    Start([&](engine::Scene& scene) {
      engine::SceneNode& queue = scene.CreateNode("Queue");
      queue_ = queue;
      own_ = queue.AddComponent<engine::Button>();
      own_->interactable = false;
      queue.AddComponent<InteractWithFirstChild>();
      for (int i = 0; i < cards; ++i) {
        engine::SceneNode& card = queue.CreateChild("Card" + std::to_string(i));
        if (i == 1) card.SetActive(false);
        buttons_.push_back(card.CreateChild("Judge").AddComponent<engine::Button>());
      }
    });
  }
  std::vector<bool> Usable() const {
    std::vector<bool> usable;
    for (const auto& button : buttons_)
      if (button) usable.push_back(button->interactable);
    return usable;
  }

  engine::Ref<engine::SceneNode> queue_;
  engine::Ref<engine::Button> own_;
  std::vector<engine::Ref<engine::Button>> buttons_;
};

TEST_F(InteractWithFirstChildTest, OnlyTheFirstChildsButtonIsUsableHiddenChildrenIncluded) {
  StartQueue(3);
  EXPECT_EQ(Usable(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(own_->interactable) << "its own node's button is left alone";

  // Whatever else switches them on, the rule holds again by the next frame.
  for (const auto& button : buttons_) button->interactable = true;
  Frame();
  EXPECT_EQ(Usable(), (std::vector<bool>{true, false, false}));
}

TEST_F(InteractWithFirstChildTest, WhenTheFirstChildGoesTheNextOneTakesOverOnTheNextFrame) {
  StartQueue(3);
  Engine().Destroy(queue_->Child(0));
  Frame();  // destroyed at the end of this frame
  Frame();
  EXPECT_EQ(Usable(), (std::vector<bool>{true, false}));

  // Reordered: the card now in front is the one that can be acted on.
  queue_->Child(0).SetAsLastSibling();
  Frame();
  EXPECT_EQ(Usable(), (std::vector<bool>{false, true}));
}

TEST_F(InteractWithFirstChildTest, WithoutChildrenNothingChanges) {
  StartQueue(0);
  Frames(3);
  EXPECT_FALSE(own_->interactable);
}

TEST_F(InteractWithFirstChildTest, AButtonDeeperInTheFirstChildIsTheOneEnabled) {
  engine::Ref<engine::Button> front;
  engine::Ref<engine::Button> inner;
  Start([&](engine::Scene& scene) {
    engine::SceneNode& queue = scene.CreateNode("Queue");
    queue.AddComponent<InteractWithFirstChild>();
    engine::SceneNode& card = queue.CreateChild("Card");
    engine::SceneNode& body = card.CreateChild("Body");
    front = body.CreateChild("Open").AddComponent<engine::Button>();
    inner = body.CreateChild("More").AddComponent<engine::Button>();
  });
  EXPECT_TRUE(front->interactable);
  EXPECT_FALSE(inner->interactable);
}

}  // namespace
}  // namespace game
