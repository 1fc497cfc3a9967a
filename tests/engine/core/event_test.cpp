/*
 * Exercises subscription lists: handlers are added as functions or as an object with a method,
 * raised in order, removed, and redirected from one object to another. Component listeners append
 * their tag to a shared list of calls, so the order and the target of each call can be read from
 * that list. Tests that destroy a listener step the engine before raising, because destruction
 * waits for the end of a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/control_event.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Listener : public Component {
 public:
  // Borrowed, and must be set before a handler runs; Make points it at the fixture's list.
  std::vector<std::string>* out = nullptr;
  std::string tag;
  void Handle() { out->push_back(tag); }
  void Other() { out->push_back(tag + ".other"); }
};

struct Fixture {
  Engine engine;
  // Must stay below engine: members initialise in declaration order, and this initialiser calls
  // into it.
  Scene& scene = engine.CreateScene("S");
  std::vector<std::string> calls;
  Listener& Make(const std::string& tag) {
    auto& l = scene.CreateNode(tag).AddComponent<Listener>();
    l.out = &calls;
    l.tag = tag;
    return l;
  }
};

TEST(EventTest, RaisesInOrderAndRemovesTheMostRecentEqualSubscriptionOneAtATime) {
  Fixture f;
  Listener& a = f.Make("a");
  Listener& b = f.Make("b");
  Event<> event;
  event.Add(&a, &Listener::Handle);
  event.Add(&b, &Listener::Handle);
  event.Add(&a, &Listener::Other);
  event.Add(&a, &Listener::Handle);
  // The list is a, b, a.other, a; dropping the fourth entry leaves "a" in front, where dropping
  // the first would have put "b" there.
  EXPECT_TRUE(event.Remove(&a, &Listener::Handle));  // the last one, not the first
  event.Raise();
  EXPECT_THAT(f.calls, ElementsAre("a", "b", "a.other"));
  EXPECT_TRUE(event.Remove(&a, &Listener::Handle));
  EXPECT_FALSE(event.Remove(&a, &Listener::Handle));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, RaiseCallsTheSubscriptionsPresentWhenItStarted) {
  Event<> event;
  std::vector<std::string> calls;
  // Captured by reference because the id is known only after the second Add, while the first
  // handler needs it at raise time.
  ListenerId second = 0;
  event.Add([&] {
    calls.push_back("first");
    event.Remove(second);                              // still called this time
    event.Add([&] { calls.push_back("added late"); });  // only next time
  });
  second = event.Add([&] { calls.push_back("second"); });
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("first", "second"));
  calls.clear();
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("first", "added late"));
}

TEST(EventTest, AMethodOfADestroyedObjectIsSkipped) {
  Fixture f;
  Listener& gone = f.Make("gone");
  Listener& kept = f.Make("kept");
  Event<> event;
  event.Add(&gone, &Listener::Handle);
  event.Add(&kept, &Listener::Handle);
  f.engine.Destroy(gone.Node());
  // A step of zero length carries out the queued destruction without advancing game time.
  f.engine.Step(0.0);
  event.Raise();
  EXPECT_THAT(f.calls, ElementsAre("kept"));
}

TEST(EventTest, ArgumentsReachEveryHandler) {
  Event<float> changed;
  float sum = 0.0f;
  changed.Add([&](float v) { sum += v; });
  changed.Add([&](float v) { sum += 2.0f * v; });
  changed.Raise(0.5f);
  EXPECT_FLOAT_EQ(sum, 1.5f);
}

// Another type with a method of the same shape.
class Bystander : public Component {
 public:
  void Handle() {}
};

TEST(EventTest, RedirectMovesOneObjectsSubscriptionsToAnotherOfTheSameType) {
  Fixture f;
  Listener& newcomer = f.Make("newcomer");
  Listener& other = f.Make("other");
  Listener& instance = f.Make("instance");
  Bystander& bystander = f.scene.CreateNode("bystander").AddComponent<Bystander>();
  Event<> event;
  event.Add(&newcomer, &Listener::Handle);
  event.Add(&other, &Listener::Handle);
  event.Add(&newcomer, &Listener::Other);
  event.Add([&f] { f.calls.push_back("function"); });
  event.Redirect(newcomer, instance);
  event.Redirect(other, bystander);  // another type: left as it was
  // With the old object gone, a subscription still naming it would be skipped, so the calls below
  // prove the move. The plain function has no object and stays in place.
  f.engine.Destroy(newcomer.Node());
  f.engine.Step(0.0);
  event.Raise();
  EXPECT_THAT(f.calls, ElementsAre("instance", "other", "instance.other", "function"));
  // Removing names the object the subscription now names.
  EXPECT_TRUE(event.Remove(&instance, &Listener::Other));
  EXPECT_EQ(event.Count(), 3u);
}

TEST(EventTest, AControlEventRedirectsItsBoundCallsAndItsMethodListeners) {
  Fixture f;
  Listener& newcomer = f.Make("newcomer");
  Listener& instance = f.Make("instance");
  ClickEvent click;
  // The bound function receives its target as an argument, so a redirect can change the object and
  // keep the function. Its cast requires the target to be a Listener.
  click.AddBound({Ref<Component>(newcomer),
                  [](Component& target) { static_cast<Listener&>(target).Handle(); },
                  "Newcomer/Listener.Handle"});
  click.AddListener(&newcomer, &Listener::Other);
  click.Redirect(newcomer, instance);
  f.engine.Destroy(newcomer.Node());
  f.engine.Step(0.0);
  click.Invoke();
  EXPECT_THAT(f.calls, ElementsAre("instance", "instance.other"));
  // The label is kept as written and does not follow the new target.
  EXPECT_EQ(click.BoundCalls().front().label, "Newcomer/Listener.Handle");
}

}  // namespace
}  // namespace engine
