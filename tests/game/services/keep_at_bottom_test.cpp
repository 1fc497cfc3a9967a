/*
 * Checks by child order that a KeepAtBottom component moves its node to the end of its parent's
 * children. The fixture starts a scene with First and Typing, and each test adds siblings behind
 * Typing, then compares the names before or after a frame. The move needs both the node active and
 * the component enabled.
 */
#include "game/services/behaviours/keep_at_bottom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

std::vector<std::string> Order(const engine::SceneNode& list) {
  std::vector<std::string> names;
  for (const auto& child : list.Children()) names.push_back(child->Name());
  return names;
}

// A list with a typing indicator in it, as the chat has.
class KeepAtBottomTest : public test::GameTest {
 protected:
  KeepAtBottomTest() {
    Start([&](engine::Scene& scene) {
      list = &scene.CreateNode("List");
      list->CreateChild("First");
      indicator = &list->CreateChild("Typing");
      keeper = &indicator->AddComponent<KeepAtBottom>();
    });
  }

  engine::SceneNode* list = nullptr;
  engine::SceneNode* indicator = nullptr;
  KeepAtBottom* keeper = nullptr;
};

TEST_F(KeepAtBottomTest, StaysBelowWhatIsAddedAfterItFromTheNextFrame) {
  list->CreateChild("Second");
  list->CreateChild("Third");
  // New children are appended, so Typing is second of four until the component has had a frame.
  EXPECT_EQ(Order(*list), (std::vector<std::string>{"First", "Typing", "Second", "Third"}));
  Frame();
  EXPECT_EQ(Order(*list), (std::vector<std::string>{"First", "Second", "Third", "Typing"}));
}

TEST_F(KeepAtBottomTest, AnInactiveObjectKeepsItsPlaceAndTakesTheLastOneWhenShownAgain) {
  indicator->SetActive(false);
  list->CreateChild("Second");
  Frame();
  EXPECT_EQ(Order(*list), (std::vector<std::string>{"First", "Typing", "Second"}));

  indicator->SetActive(true);  // in place at once, before the frame is laid out and drawn
  EXPECT_EQ(Order(*list), (std::vector<std::string>{"First", "Second", "Typing"}));
}

TEST_F(KeepAtBottomTest, DisabledItDoesNothing) {
  // The node stays active here, so this tests the component's own switch: a frame passes and
  // Typing is still second of three.
  keeper->SetEnabled(false);
  list->CreateChild("Second");
  Frame();
  EXPECT_EQ(Order(*list), (std::vector<std::string>{"First", "Typing", "Second"}));
}

}  // namespace
}  // namespace game
