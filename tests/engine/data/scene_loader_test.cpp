/*
 * Loads good scenes and templates and checks what gets built: the node tree, component values,
 * references and bound events. PlayFixtureTest loads one large scene before each test and gives it
 * to an Engine, and the tests then reach into it by node path. The tests after it make their own
 * fixture to follow a file through repeated loads, templates through the library, and scenes
 * through the engine by name. Many checks compare addresses rather than names, because copies of a
 * template share their names and only the address tells whose node a reference holds.
 */
#include "engine/data/scene_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/data/scene_file_source.h"
#include "tests/engine/data/data_test_support.h"

namespace engine {
namespace {

using samples::Chat;
using samples::Inbox;
using samples::Label;
using samples::MessageHandler;
using samples::TestButton;
using samples::TestImage;
using testing::DataFixture;

// Direct children in their order, with repeated names kept and inactive nodes included, as the
// inactive Bubble in the tests below shows.
std::vector<std::string> ChildNames(const SceneNode& node) {
  std::vector<std::string> names;
  for (const auto& child : node.Children()) names.push_back(child->Name());
  return names;
}

class PlayFixtureTest : public ::testing::Test {
 protected:
  // Runs before each test, so none sees another's clicks or copies. A failed ASSERT here keeps the
  // test body from running with a null scene.
  void SetUp() override {
    SceneLoadResult result = data.loader.Load("PlayFixture");
    ASSERT_TRUE(result.scene) << JoinErrors(result.errors);
    // The engine takes ownership, and scene is left as a borrowed pointer that is good while the
    // engine keeps the scene.
    scene = &engine.AddScene(std::move(result.scene));
  }

  // For paths the fixture is known to have. It uses EXPECT because gtest's ASSERT macros work only
  // in functions that return void.
  SceneNode& NodeAt(std::string_view path) {
    SceneNode* node = scene->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  template <class T>
  T& ComponentAt(std::string_view path) {
    T* component = NodeAt(path).GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  // Declared before engine so that it is destroyed after it: components in the scene hold plain
  // pointers to templates and pictures that come from here.
  DataFixture data;
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(PlayFixtureTest, BuildsTheNodeTreeWithActiveFlagsAndRects) {
  EXPECT_EQ(scene->Name(), "PlayFixture");
  EXPECT_EQ(ChildNames(scene->Root()), (std::vector<std::string>{"Managers", "Phone"}));
  EXPECT_EQ(ChildNames(NodeAt("Phone")),
            (std::vector<std::string>{"Screens", "Back", "Pinned", "Status"}));
  EXPECT_FALSE(NodeAt("Phone/Screens/Inbox").ActiveSelf());
  EXPECT_FALSE(NodeAt("Phone/Screens/Inbox/EndOfContent").ActiveSelf());
  // Content's own flag is on although its ancestor Inbox is off. ActiveSelf reads the node's flag
  // alone, while ActiveInHierarchy also asks the ancestors, which is why List below is expected to
  // be inactive.
  EXPECT_TRUE(NodeAt("Phone/Screens/Inbox/List/Content").ActiveSelf());
  EXPECT_TRUE(NodeAt("Phone/Screens").ActiveInHierarchy());
  EXPECT_FALSE(NodeAt("Phone/Screens/Inbox/List").ActiveInHierarchy());

  const RectTransform& phone = NodeAt("Phone").Rect();
  EXPECT_EQ(phone.anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(phone.anchorMax, (Vec2{1, 1}));
  // Equal and opposite offsets on anchors from 0 to 1 inset the phone by 10 at the sides and 20 at
  // top and bottom.
  EXPECT_EQ(phone.offsetMin, (Vec2{10, 20}));
  EXPECT_EQ(phone.offsetMax, (Vec2{-10, -20}));
  const RectTransform& back = NodeAt("Phone/Back").Rect();
  EXPECT_EQ(back.anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(back.pivot, (Vec2{0, 1}));
  // The two offsets span 120 - 20 = 100 across and -10 - (-60) = 50 up.
  EXPECT_EQ(back.offsetMin, (Vec2{20, -60}));
  EXPECT_EQ(back.offsetMax, (Vec2{120, -10}));
}

TEST_F(PlayFixtureTest, SetsComponentValuesAndReferences) {
  Inbox& inbox = ComponentAt<Inbox>("Managers");
  // Guards the next line, which would otherwise follow a null pointer.
  ASSERT_NE(inbox.messageTemplate, nullptr);
  EXPECT_EQ(inbox.messageTemplate->Name(), "InboxEntry");
  EXPECT_EQ(inbox.inboxParent.Get(), &NodeAt("Phone/Screens/Inbox/List/Content"));
  EXPECT_EQ(inbox.endOfContentObject.Get(), &NodeAt("Phone/Screens/Inbox/EndOfContent"));
  ASSERT_EQ(inbox.messages.size(), 2u);
  EXPECT_EQ(inbox.messages[0]->name, "Welcome");
  EXPECT_EQ(inbox.messages[1]->name, "FirstShift");

  Chat& chat = ComponentAt<Chat>("Managers");
  // The Inbox and the Chat sit on the same node. A component reference names a node, and the
  // field's type picks the component on it.
  EXPECT_EQ(inbox.chat.Get(), &chat);
  EXPECT_FLOAT_EQ(chat.typingSpeed, 0.25f);
  // The switch belongs to one component: the Inbox on the same node stays enabled.
  EXPECT_FALSE(chat.Enabled());
  EXPECT_TRUE(inbox.Enabled());
}

TEST_F(PlayFixtureTest, TemplateInstanceInTheSceneTakesItsOverridesAndKeepsItsReferencesInside) {
  SceneNode& pinned = NodeAt("Phone/Pinned");
  EXPECT_EQ(pinned.Rect().anchorMin, (Vec2{0.5f, 0}));
  EXPECT_EQ(pinned.Rect().offsetMin, (Vec2{-150, 0}));
  EXPECT_EQ(ChildNames(NodeAt("Phone/Pinned/Message")),
            (std::vector<std::string>{"Info", "MessageText", "Bubble"}));

  MessageHandler& handler = ComponentAt<MessageHandler>("Phone/Pinned");
  // The reference must hold the instance's root as it stands in this scene, so the address is
  // compared.
  EXPECT_EQ(handler.self.Get(), &pinned);
  EXPECT_EQ(handler.nameText.Get(), &ComponentAt<Label>("Phone/Pinned/Message/Info/NameText"));
  EXPECT_EQ(handler.button.Get(), &ComponentAt<TestButton>("Phone/Pinned"));
  EXPECT_EQ(handler.nameText->text, "Mia");

  // The template inside the template: inactive as its file says, its reference its own.
  SceneNode& bubble = NodeAt("Phone/Pinned/Message/Bubble");
  // Bubble comes from a template of its own. Its nameText must find the Text inside Bubble and not
  // the NameText of the instance around it.
  EXPECT_FALSE(bubble.ActiveSelf());
  EXPECT_EQ(bubble.GetComponent<MessageHandler>()->nameText.Get(),
            &ComponentAt<Label>("Phone/Pinned/Message/Bubble/Text"));

  // A scene component may point into an instance like into any node.
  EXPECT_EQ(ComponentAt<MessageHandler>("Phone/Status").nameText.Get(),
            &ComponentAt<Label>("Phone/Pinned/Message/Info/NameText"));
}

TEST_F(PlayFixtureTest, BoundClickReachesTheNamedMethodsInOrder) {
  TestButton& back = ComponentAt<TestButton>("Phone/Back");
  ASSERT_EQ(back.onClick.BoundCalls().size(), 2u);
  // A label is the target's node path, its component type and the method, and the calls keep the
  // order in which the file lists them.
  EXPECT_EQ(back.onClick.BoundCalls()[0].label, "Managers/Inbox.MarkAllRead");
  EXPECT_EQ(back.onClick.BoundCalls()[1].label, "Phone/Pinned/MessageHandler.Open");

  back.Click();
  back.Click();
  EXPECT_EQ(ComponentAt<Inbox>("Managers").markedRead, 2);
  EXPECT_EQ(ComponentAt<MessageHandler>("Phone/Pinned").opened, 2);
  // Status has a MessageHandler too. Its count of 0 shows that the call is bound to one component
  // and not to all of that type.
  EXPECT_EQ(ComponentAt<MessageHandler>("Phone/Status").opened, 0);
}

TEST_F(PlayFixtureTest, InstantiatedTemplateIsAFreshCopyWithRemappedReferences) {
  Inbox& inbox = ComponentAt<Inbox>("Managers");
  // Content lies under the inactive Inbox, so this also shows that copies can be made below an
  // inactive parent.
  SceneNode& content = *inbox.inboxParent;
  SceneNode& first = engine.Instantiate(*inbox.messageTemplate, content);
  SceneNode& second = engine.Instantiate(*inbox.messageTemplate, content);

  // Both copies get the same name, so a search by name could not tell them apart; the test keeps
  // the references that Instantiate returns.
  EXPECT_EQ(ChildNames(content),
            (std::vector<std::string>{"InboxEntry(Clone)", "InboxEntry(Clone)"}));
  for (SceneNode* entry : {&first, &second}) {
    MessageHandler* handler = entry->GetComponent<MessageHandler>();
    ASSERT_NE(handler, nullptr);
    // What is expected is looked up from entry itself, so a copy that pointed into its sibling or
    // into the template would fail.
    EXPECT_EQ(handler->self.Get(), entry);
    EXPECT_EQ(handler->nameText.Get(), entry->Find("Message/Info/NameText")->GetComponent<Label>());
    EXPECT_EQ(handler->button.Get(), entry->GetComponent<TestButton>());
    const TestImage* picture =
        entry->Find("Message/Info/ProfilePicture")->GetComponent<TestImage>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->picture, nullptr);
    EXPECT_EQ(picture->picture->key, "GalleryImages/Office");
    // Alpha is a byte divided by 255, so 128 becomes about 0.502 and not 0.5.
    EXPECT_EQ(picture->tint, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
  }

  // Each copy's button opens its own handler.
  second.GetComponent<TestButton>()->Click();
  EXPECT_EQ(first.GetComponent<MessageHandler>()->opened, 0);
  EXPECT_EQ(second.GetComponent<MessageHandler>()->opened, 1);

  // Changing one copy leaves the template and the other copies alone.
  first.Find("Message/Info/NameText")->GetComponent<Label>()->text = "Changed";
  SceneNode& third = engine.Instantiate(*inbox.messageTemplate, content);
  EXPECT_EQ(third.Find("Message/Info/NameText")->GetComponent<Label>()->text, "Mia");
}

// A file that read well is kept, so later edits on disk are not seen; a file that was refused is
// read again on the next load.
TEST(SceneLoaderTest, ReadsAGoodFileOnceAndBuildsAFreshCopyOnEveryLoad) {
  DataFixture data;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("unread_scene_" + std::to_string(::getpid()) + ".yaml");
  // Replaces the file's content, and the temporary stream closes it before the next statement
  // loads it.
  const auto write = [&](std::string_view text) { std::ofstream(file) << text; };
  data.catalogue.Add(AssetKind::Scene, "Temp", file);

  write("nodes: [{name: A, components: [{type: Inbox, inboxParent: {node: A}}]}, {name: B}]\n");
  SceneLoadResult first = data.loader.Load("Temp");
  ASSERT_TRUE(first.scene) << JoinErrors(first.errors);
  write("nodes: [{name: Changed}]\n");
  SceneLoadResult second = data.loader.Load("Temp");
  ASSERT_TRUE(second.scene) << JoinErrors(second.errors);
  EXPECT_NE(second.scene->Find("B"), nullptr);  // the file as first read
  SceneNode& a = *second.scene->Find("A");
  EXPECT_EQ(a.GetComponent<Inbox>()->inboxParent.Get(), &a);
  // The first scene is still alive here, so two different addresses do mean two separate nodes.
  EXPECT_NE(&a, first.scene->Find("A"));

  // A second key for the same path, because "Temp" would go on giving the scene it first read.
  data.catalogue.Add(AssetKind::Scene, "Fixed", file);
  write("nodes: [{name: }]\n");
  EXPECT_EQ(data.loader.Load("Fixed").scene, nullptr);
  // Loading after this edit shows that the failed read was not remembered.
  write("nodes: [{name: Fixed}]\n");
  const SceneLoadResult fixed = data.loader.Load("Fixed");
  std::filesystem::remove(file);
  ASSERT_TRUE(fixed.scene) << JoinErrors(fixed.errors);
  EXPECT_NE(fixed.scene->Find("Fixed"), nullptr);
}

TEST(TemplateLibraryTest, ReadsEachTemplateOnceAndNamesItAfterTheLastPartOfItsKey) {
  DataFixture data;
  // One list is passed to several lookups. It has to stay empty through the good ones, so that the
  // text checked at the end comes from SelfInstance.
  DataErrors errors;
  const TemplateFile* bubble = data.loader.Templates().Find("Chat/Bubble", errors);
  ASSERT_NE(bubble, nullptr) << JoinErrors(errors);
  EXPECT_EQ(bubble->Name(), "Bubble");
  EXPECT_EQ(bubble->File(), "assets/templates/Chat/Bubble.yaml");
  // The same pointer again, so the template was not read into a second object.
  EXPECT_EQ(data.loader.Templates().Find("Chat/Bubble", errors), bubble);
  EXPECT_TRUE(errors.empty());

  // A template may name itself in a field (an item that makes more items) ...
  const TemplateFile* self = data.loader.Templates().Find("SelfField", errors);
  ASSERT_NE(self, nullptr) << JoinErrors(errors);
  std::unique_ptr<SceneNode> built = self->Build();
  // The field holds a pointer to the template and builds nothing from it, so a template that names
  // itself here does not recurse. An instance of itself among its children would have no end, and
  // is refused.
  EXPECT_EQ(built->GetComponent<samples::Everything>()->entryTemplate, self);

  // ... but not contain an instance of itself.
  EXPECT_EQ(data.loader.Templates().Find("SelfInstance", errors), nullptr);
  EXPECT_NE(JoinErrors(errors).find("assets/templates/SelfInstance.yaml:3: template: template "
                                    "'SelfInstance' contains an instance of itself"),
            std::string::npos)
      << JoinErrors(errors);

  LogCapture log;
  // Get takes no error list, so a missing template gives null and a line in the log.
  EXPECT_EQ(data.loader.Templates().Get("Nope"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Template 'Nope' does not exist."));
}

TEST(SceneFileSourceTest, EngineLoadsScenesByNameAndRefusesUnknownOrBrokenOnes) {
  DataFixture data;
  data.catalogue.Add(AssetKind::Scene, "Broken",
                     testing::SceneFixtures() / "broken" / "unknown_type.yaml");
  // Made before the engine, which is given a plain pointer to it, so the source is still there
  // when the engine is destroyed.
  SceneFileSource source(data.loader);
  Engine engine;
  engine.SetSceneSource(&source);
  LogCapture log;

  // An unknown or broken scene is refused in the call itself: null comes back at once, with no
  // load to wait for.
  EXPECT_EQ(engine.LoadSceneAsync("Nope"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nope' does not exist."));
  EXPECT_EQ(engine.LoadSceneAsync("Broken"), nullptr);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error,
                                   "unknown_type.yaml:4: type: unknown component type 'Inbx'"));

  const auto load = engine.LoadSceneAsync("PlayFixture");
  ASSERT_NE(load, nullptr);
  // The load is not expected to be done when the call returns. Two frames are stepped before
  // IsDone is checked.
  engine.Step(1.0 / 60.0);
  engine.Step(1.0 / 60.0);
  EXPECT_TRUE(load->IsDone());
  ASSERT_NE(engine.ActiveScene(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Name(), "PlayFixture");
  EXPECT_NE(engine.FindNode("Phone/Pinned/Message/Info/NameText"), nullptr);
}

}  // namespace
}  // namespace engine
