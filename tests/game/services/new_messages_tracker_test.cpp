#include "game/services/status/new_messages_tracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The home screen's badge and the inbox list, as a scene file places them; the tracker sits
// on an object of its own so that a test can switch it off.
constexpr const char* kScene = R"(
nodes:
  - name: Home
    children:
      - name: Badge
        active: false
  - name: Inbox
    children:
      - name: List
  - name: Tracker
    components:
      - type: NewMessagesTracker
        inboxObject: {node: Inbox/List}
        notification: {node: Home/Badge}
)";

class NewMessagesTrackerTest : public test::GameTest {
 protected:
  void Load(const std::string& text) {
    scene_ = Run().AddSceneText(text, "PlayScene");
    ASSERT_NE(scene_, nullptr);
  }
  engine::SceneNode& Node(const char* path) { return *scene_->Find(path); }
  bool BadgeShown() { return Node("Home/Badge").ActiveSelf(); }

  engine::Scene* scene_ = nullptr;
};

TEST_F(NewMessagesTrackerTest, TheBadgeFollowsTheNumberOfEntriesEveryFrame) {
  Load(kScene);
  Frame();
  EXPECT_FALSE(BadgeShown());
  // Any child counts, hidden or not.
  engine::SceneNode& entry = Node("Inbox/List").CreateChild("Welcome");
  entry.SetActive(false);
  Frame();
  EXPECT_TRUE(BadgeShown());
  // The last entry removed: it still counts in its own frame, and the badge hides on the next.
  Engine().Destroy(entry);
  Frame();
  EXPECT_TRUE(BadgeShown());
  Frame();
  EXPECT_FALSE(BadgeShown());
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(NewMessagesTrackerTest, AnInactiveTrackerIsStillRefreshedOnRequest) {
  Load(kScene);
  Frame();
  Node("Tracker").SetActive(false);
  Node("Inbox/List").CreateChild("Welcome");
  Frame();
  EXPECT_FALSE(BadgeShown()) << "no frames of its own while inactive";
  Node("Tracker").GetComponent<NewMessagesTracker>()->CheckInboxMessages();
  EXPECT_TRUE(BadgeShown());
}

TEST_F(NewMessagesTrackerTest, AMissingReferenceIsReportedOnEveryFrameAndCall) {
  std::string text = kScene;
  text.erase(text.find("        notification: {node: Home/Badge}\n"));
  Load(text);
  Frame();
  Frame();
  Node("Tracker").GetComponent<NewMessagesTracker>()->CheckInboxMessages();
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error),
              ElementsAre("InboxSceneNode or NewMessagesIndicator is not assigned.",
                          "InboxSceneNode or NewMessagesIndicator is not assigned.",
                          "InboxSceneNode or NewMessagesIndicator is not assigned."));
  EXPECT_FALSE(BadgeShown());
}

}  // namespace
}  // namespace game
