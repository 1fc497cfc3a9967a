#include "game/services/status/new_messages_tracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "game/services/services_components.h"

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

class NewMessagesTrackerTest : public ::testing::Test {
 protected:
  NewMessagesTrackerTest() {
    engine::Log::SetConsoleEnabled(false);
    RegisterServicesComponents(registry_);
  }
  ~NewMessagesTrackerTest() override { engine::Log::SetConsoleEnabled(true); }

  void Load(const std::string& text) {
    engine::SceneLoadResult result = loader_.LoadFromText(text, "tracker.yaml", "PlayScene");
    for (const auto& error : result.errors) ADD_FAILURE() << error.ToString();
    ASSERT_NE(result.scene, nullptr);
    scene_ = &engine_.AddScene(std::move(result.scene));
  }
  engine::SceneNode& Node(const char* path) { return *scene_->Find(path); }
  bool BadgeShown() { return Node("Home/Badge").ActiveSelf(); }
  void Step() { engine_.Step(1.0 / 60.0); }

  engine::ComponentRegistry registry_;
  engine::AssetCatalogue catalogue_;
  engine::SceneLoader loader_{registry_, catalogue_};
  engine::Engine engine_;
  engine::LogCapture log_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(NewMessagesTrackerTest, TheBadgeFollowsTheNumberOfEntriesEveryFrame) {
  Load(kScene);
  Step();
  EXPECT_FALSE(BadgeShown());
  // Any child counts, hidden or not.
  engine::SceneNode& entry = Node("Inbox/List").CreateChild("Welcome");
  entry.SetActive(false);
  Step();
  EXPECT_TRUE(BadgeShown());
  // The last entry removed: it still counts in its own frame, and the badge hides on the next.
  engine_.Destroy(entry);
  Step();
  EXPECT_TRUE(BadgeShown());
  Step();
  EXPECT_FALSE(BadgeShown());
  EXPECT_THAT(log_.Texts(), IsEmpty());
}

TEST_F(NewMessagesTrackerTest, AnInactiveTrackerIsStillRefreshedOnRequest) {
  Load(kScene);
  Step();
  Node("Tracker").SetActive(false);
  Node("Inbox/List").CreateChild("Welcome");
  Step();
  EXPECT_FALSE(BadgeShown()) << "no frames of its own while inactive";
  Node("Tracker").GetComponent<NewMessagesTracker>()->CheckInboxMessages();
  EXPECT_TRUE(BadgeShown());
}

TEST_F(NewMessagesTrackerTest, AMissingReferenceIsReportedOnEveryFrameAndCall) {
  std::string text = kScene;
  text.erase(text.find("        notification: {node: Home/Badge}\n"));
  Load(text);
  Step();
  Step();
  Node("Tracker").GetComponent<NewMessagesTracker>()->CheckInboxMessages();
  EXPECT_THAT(log_.Texts(engine::LogLevel::Error),
              ElementsAre("InboxSceneNode or NewMessagesIndicator is not assigned.",
                          "InboxSceneNode or NewMessagesIndicator is not assigned.",
                          "InboxSceneNode or NewMessagesIndicator is not assigned."));
  EXPECT_FALSE(BadgeShown());
}

}  // namespace
}  // namespace game
