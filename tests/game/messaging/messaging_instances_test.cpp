// One inbox, one chat and one call screen at a time: a copy that arrives with a later scene
// removes its own object.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

class MessagingInstancesTest : public MessagingTest {};

TEST_F(MessagingInstancesTest, TheFirstOfEachServesAndALaterCopyRemovesItself) {
  Start();
  struct Case {
    const char* what;
    // A function and not a stored pointer, because the registered instance is looked up again
    // after the copy has come and gone.
    std::function<engine::Component*()> registered;
    std::function<engine::Ref<engine::Component>(engine::SceneNode&)> addCopy;
    // True where the component's node is expected in the persistent scene, which outlives a scene
    // load. The call screen stays in the scene that made it.
    bool keptAcrossLoads;
  };
  const Case cases[] = {
      {"inbox", [this]() -> engine::Component* { return Inbox::Instance(GetEngine()); },
       [](engine::SceneNode& node) {
         // Held as a reference to the common base type, so one table can cover three unrelated
         // component types.
         return engine::Ref<engine::Component>(node.AddComponent<Inbox>());
       },
       true},
      {"chat", [this]() -> engine::Component* { return Chat::Instance(GetEngine()); },
       [](engine::SceneNode& node) {
         return engine::Ref<engine::Component>(node.AddComponent<Chat>());
       },
       true},
      {"call screen", [this]() -> engine::Component* { return PhoneCall::Instance(GetEngine()); },
       [](engine::SceneNode& node) {
         return engine::Ref<engine::Component>(node.AddComponent<PhoneCall>());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Component* first = c.registered();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Node().GetScene() == &GetEngine().PersistentScene(), c.keptAcrossLoads);
    engine::Ref<engine::Component> copy;
    Run().AddScene([&](engine::Scene& scene) { copy = c.addCopy(scene.CreateNode("Copy")); });
    // The copy removes itself within this frame. The reference then tests as false, and the lookup
    // must still give the first instance.
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(c.registered(), first);
  }
}

}  // namespace
}  // namespace game::messaging_test
