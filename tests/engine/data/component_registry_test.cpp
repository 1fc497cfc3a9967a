/*
 * Checks the registry that links type names with component types, through a fixture that holds the
 * sample types and a node for live components. Lookups run both ways, from a name to a type or
 * component and from a component to its name, and methods are called by name with an optional
 * value. The last test starts from an empty registry, so that it can make the mistakes itself and
 * then see which names remain.
 */
#include "engine/data/component_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/data/sample_components.h"

namespace engine {
namespace {

using namespace samples;

// Derives from a registered type without being registered, to show that the registry goes by a
// component's exact type: its name comes back empty and even the inherited Increment is refused.
class Unregistered : public Counter {};
class Plain : public Component {
 public:
  int value = 0;
  void Poke() {}
};

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() { RegisterSampleComponents(registry); }
  ComponentRegistry registry;
  SceneNode node{"Node"};
};

TEST_F(RegistryTest, KnowsTypesByNameAndLiveComponentsByTheirOwnType) {
  EXPECT_EQ(registry.TypeNames(),
            (std::vector<std::string>{"Chat", "Counter", "Everything", "Graphic", "Inbox", "Label",
                                      "MessageHandler", "TestButton", "TestImage"}));
  TestImage& image = node.AddComponent<TestImage>();
  Counter& counter = node.AddComponent<Counter>();
  Unregistered& stranger = node.AddComponent<Unregistered>();
  EXPECT_EQ(registry.TypeNameOf(image), "TestImage");
  EXPECT_EQ(registry.TypeNameOf(counter), "Counter");
  EXPECT_EQ(registry.TypeNameOf(stranger), "");

  // By a base type's name, the first component that is one.
  EXPECT_EQ(registry.FindComponentByTypeName(node, "Graphic"), &image);
  EXPECT_EQ(registry.FindComponentByTypeName(node, "Counter"), &counter);
  EXPECT_EQ(registry.FindComponentByTypeName(node, "Label"), nullptr);
  EXPECT_EQ(registry.FindComponentByTypeName(node, "Nope"), nullptr);
}

TEST_F(RegistryTest, ExtendsTakesOverTheBaseTypesFields) {
  const ComponentType* image = registry.FindType("TestImage");
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->FindField("tint"), nullptr);
  EXPECT_NE(image->FindField("picture"), nullptr);
  // Taking over fields goes one way: the derived type gains tint, the base does not gain picture.
  EXPECT_EQ(registry.FindType("Graphic")->FindField("picture"), nullptr);
  EXPECT_TRUE(image->IsA(*registry.FindType("Graphic")));
  EXPECT_FALSE(registry.FindType("Graphic")->IsA(*image));
}

TEST_F(RegistryTest, InvokesMethodsByName) {
  Counter& counter = node.AddComponent<Counter>();
  EXPECT_TRUE(registry.Invoke(counter, "Increment"));
  EXPECT_TRUE(registry.Invoke(counter, "SetNumber", 2.5f));
  EXPECT_TRUE(registry.Invoke(counter, "SetText", std::string("hi")));
  // A method given a value it does not take, none when it wants one, or no such method.
  EXPECT_FALSE(registry.Invoke(counter, "SetNumber"));
  EXPECT_FALSE(registry.Invoke(counter, "SetNumber", std::string("2.5")));
  EXPECT_FALSE(registry.Invoke(counter, "Nope"));
  // A method that takes nothing ignores a value, as a bound call does.
  EXPECT_TRUE(registry.Invoke(counter, "Increment", true));
  // The first call and the one with the ignored true count; the refused ones never reach the
  // counter.
  EXPECT_EQ(counter.calls, 2);
  EXPECT_FLOAT_EQ(counter.lastNumber, 2.5f);
  EXPECT_EQ(counter.lastText, "hi");

  Unregistered& stranger = node.AddComponent<Unregistered>();
  EXPECT_FALSE(registry.Invoke(stranger, "Increment"));
}

TEST(RegistryErrorsTest, MistakesInRegisteringThrow) {
  ComponentRegistry registry;
  registry.Register<Plain>("Plain").Field("value", &Plain::value).Method("Poke", &Plain::Poke);
  // Both halves of the pairing are unique: a taken name refuses a new type, and a registered type
  // refuses a second name.
  EXPECT_THROW(registry.Register<Counter>("Plain"), std::invalid_argument);
  EXPECT_THROW(registry.Register<Plain>("Other"), std::invalid_argument);
  EXPECT_THROW(registry.Register<Label>(""), std::invalid_argument);
  auto chat = registry.Register<Chat>("Chat");
  // "type" and "enabled" are keys that already have a meaning for a component in scene data, so a
  // field may not take them.
  EXPECT_THROW(chat.Field("type", &Chat::typingSpeed), std::invalid_argument);
  EXPECT_THROW(chat.Field("enabled", &Chat::typingSpeed), std::invalid_argument);
  chat.Field("typingSpeed", &Chat::typingSpeed);
  EXPECT_THROW(chat.Field("typingSpeed", &Chat::typingSpeed), std::invalid_argument);
  // Graphic is not registered here, and a base has to be registered before a type can extend it.
  EXPECT_THROW(registry.Register<TestImage>("TestImage").Extends<Graphic>(), std::invalid_argument);
  // Refused types are not registered (TestImage itself was; only its Extends failed).
  EXPECT_EQ(registry.TypeNames(), (std::vector<std::string>{"Chat", "Plain", "TestImage"}));
}

}  // namespace
}  // namespace engine
