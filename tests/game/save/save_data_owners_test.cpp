/*
 * Checks that a reload of save data reaches the owners still alive, in the order they joined, and
 * stays within one engine. A small component joins the list from its creation hook and appends its
 * node's name to a journal held by the test, so the journal shows who reloaded and in what order.
 * The list is found through the engine's services, so it is provided before a component is added.
 */
#include "game/save/save_data_owners.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A kept manager in miniature: it joins when created and notes each reload.
class Owner final : public engine::Component {
 public:
  explicit Owner(std::vector<std::string>& journal) : journal_(journal) {}
  void ReloadFromSaves() { journal_.push_back(Node().Name()); }

 protected:
  void OnCreate() override { SaveDataOwners::Join(*this, &Owner::ReloadFromSaves); }

 private:
  // Held by reference, so the journal must outlive the engine; the tests declare it first for
  // that.
  std::vector<std::string>& journal_;
};

// An engine with its list of owners, as GameRuntime provides it.
struct OwnedEngine {
  OwnedEngine() { engine.GetServices().Provide(&owners); }
  // Declared before the engine, so it is destroyed after it and the pointer given to the services
  // stays valid.
  SaveDataOwners owners;
  engine::Engine engine;
};

TEST(SaveDataOwnersTest, EveryLiveOwnerReloadsInTheOrderItJoined) {
  std::vector<std::string> journal;
  OwnedEngine run;
  engine::Scene& scene = run.engine.CreateScene("Play");
  for (const char* name : {"Inbox", "Gallery", "Wallpaper"})
    scene.CreateNode(name).AddComponent<Owner>(journal);
  run.engine.Step(0.1);

  SaveDataOwners::ReloadAll(run.engine);
  EXPECT_THAT(journal, ElementsAre("Inbox", "Gallery", "Wallpaper"));

  // Emptied so that the second check sees only the second reload.
  journal.clear();
  run.engine.Destroy(*run.engine.FindNode("Gallery"));
  run.engine.Step(0.1);
  SaveDataOwners::ReloadAll(run.engine);
  EXPECT_THAT(journal, ElementsAre("Inbox", "Wallpaper"));
}

TEST(SaveDataOwnersTest, AResetReloadsOnlyTheOwnersOfItsOwnEngine) {
  std::vector<std::string> journal;
  OwnedEngine first;
  OwnedEngine second;
  // Both engines share one journal, so a reload that strayed into the first would show up as
  // "FirstInbox".
  first.engine.CreateScene("Play").CreateNode("FirstInbox").AddComponent<Owner>(journal);
  second.engine.CreateScene("Play").CreateNode("SecondInbox").AddComponent<Owner>(journal);
  first.engine.Step(0.1);
  second.engine.Step(0.1);

  SaveDataOwners::ReloadAll(second.engine);
  EXPECT_THAT(journal, ElementsAre("SecondInbox"));
}

TEST(SaveDataOwnersTest, OwnersOfAnEndedRunAreForgotten) {
  std::vector<std::string> journal;
  SaveDataOwners owners;
  {
    engine::Engine engine;
    engine.GetServices().Provide(&owners);
    engine.CreateScene("Play").CreateNode("Gallery").AddComponent<Owner>(journal);
    engine.Step(0.1);
  }
  // The engine is gone, so the list is called directly.
  owners.ReloadAll();
  EXPECT_THAT(journal, IsEmpty());
}

TEST(SaveDataOwnersTest, AnEngineWithoutAListSaysThatItsOwnersWillNotReload) {
  engine::LogCapture log;
  std::vector<std::string> journal;
  engine::Engine engine;
  engine.CreateScene("Play").CreateNode("Gallery").AddComponent<Owner>(journal);
  engine.Step(0.1);
  SaveDataOwners::ReloadAll(engine);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_THAT(log.Texts(engine::LogLevel::Error),
              ElementsAre("SaveDataOwners: this engine keeps no list of save-data owners; "
                          "Gallery will not reload its saves after a reset."));
}

}  // namespace
}  // namespace game
