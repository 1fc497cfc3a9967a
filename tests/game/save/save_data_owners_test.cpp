/*
 * Checks that a reload reaches the components that have joined and still exist, in the order they
 * joined. An Owner joins from OnCreate and writes its node's name into a journal the test owns, so
 * the journal shows who was called and when. ReloadAll needs no engine, so the second test can
 * call it after its engine is gone and look for leftovers.
 */
#include "game/save/save_data_owners.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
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
  std::vector<std::string>& journal_;
};

TEST(SaveDataOwnersTest, EveryLiveOwnerReloadsInTheOrderItJoined) {
  // Declared before the engine so that it is destroyed after it: the owners keep a reference to
  // it.
  std::vector<std::string> journal;
  engine::Engine engine;
  engine::Scene& scene = engine.CreateScene("Play");
  for (const char* name : {"Inbox", "Gallery", "Wallpaper"})
    scene.CreateNode(name).AddComponent<Owner>(journal);
  engine.Step(0.1);

  SaveDataOwners::ReloadAll();
  EXPECT_THAT(journal, ElementsAre("Inbox", "Gallery", "Wallpaper"));

  journal.clear();
  engine.Destroy(*engine.FindNode("Gallery"));
  engine.Step(0.1);
  SaveDataOwners::ReloadAll();
  EXPECT_THAT(journal, ElementsAre("Inbox", "Wallpaper"));
}

TEST(SaveDataOwnersTest, OwnersOfAnEndedRunAreForgotten) {
  std::vector<std::string> journal;
  {
    engine::Engine engine;
    engine.CreateScene("Play").CreateNode("Gallery").AddComponent<Owner>(journal);
    engine.Step(0.1);
  }
  SaveDataOwners::ReloadAll();
  EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace game
