/*
 * Assembles a phone for the flow tests: the messaging phone and judge screen are made first, then
 * the remaining panels, the badge with its tracker, and last the state manager that refers to
 * them. Nodes that a screen state shows or hides are entered in `elements` by name, and the
 * manager's screen fields are filled from that map. The returned struct holds references for the
 * tests to reach the parts by.
 */
#include "tests/support/flow_phone.h"

namespace game::flow_test {

namespace {

// The judge screen's queue: two pictures of the disk.
std::shared_ptr<const ImageSetSO> Queue(const test::GameRun& run) {
  auto set = std::make_shared<ImageSetSO>();
  set->name = "Queue";
  set->images = {run.Picture("Moderation/Sunset"), run.Picture("Moderation/Office")};
  // Matched to the pictures by position: the sunset is to be approved and the office turned down.
  set->criteria = {true, false};
  return set;
}

}  // namespace

FlowPhone AddFlowPhone(engine::Scene& scene, const test::GameRun& run,
                       const messaging_test::Templates& templates,
                       const std::vector<std::shared_ptr<const MessageSO>>& messages) {
  FlowPhone f;
  f.phone = messaging_test::AddPhone(scene, run, templates, messages);
  f.judge = messaging_test::AddJudgeScreen(scene, Queue(run), messaging_test::Conversation("Q"));
  f.effect = scene.CreateNode("Transition").AddComponent<engine::TransitionEffect>();
  f.navigation = scene.CreateNode("Navigation").AddComponent<SwitchState>();

  engine::SceneNode& screens = scene.CreateNode("Screens");
  // Makes a panel and enters it in the map under its node name. ShownPanels picks out names that
  // end in "Screen", so a new panel needs that ending to be counted.
  const auto panel = [&](const char* name, bool shown) -> engine::SceneNode& {
    engine::SceneNode& node = screens.CreateChild(name);
    node.SetActive(shown);
    f.elements[name] = node;
    return node;
  };
  panel("titleScreen", true);
  panel("settingsScreen", false);
  engine::SceneNode& apps = panel("appsScreen", false);
  panel("galleryScreen", false);
  panel("profileScreen", false);
  engine::SceneNode& bar = screens.CreateChild("TopBar");
  f.screenText = bar.CreateChild("Title").AddComponent<engine::Text>();
  f.elements["backButton"] = bar.CreateChild("Back");

  // The chat and the inbox are the messaging phone's own screens.
  engine::SceneNode& chatScreen = *f.phone.list->Parent();
  // Hidden here because the messaging phone is built without regard to screen states, while this
  // phone starts on the title screen.
  chatScreen.SetActive(false);
  f.elements["messageScreen"] = chatScreen;
  f.elements["profilePicture"] = f.phone.headerPicture->Node();
  f.elements["messageButtonContainer"] = chatScreen.CreateChild("Overlay");
  // Names with a space in them are not screens: they let a test set and read these controls like
  // the panels without their counting as one.
  f.elements["chat continue"] = f.phone.continueControl;
  engine::SceneNode& inboxScreen = *f.phone.entries->Parent();
  inboxScreen.SetActive(false);
  f.elements["inboxScreen"] = inboxScreen;
  f.elements["moderation result"] = f.judge.result->Node();
  f.elements["moderation continue"] = f.judge.continueObject;
  engine::SceneNode& collected = screens.CreateChild("ImageCollected");
  // The gallery came with the messaging phone, so its indicator is connected afterwards, once the
  // node exists.
  f.phone.gallery->imageCollectedObject = collected;
  f.elements["image-collected indicator"] = collected;

  engine::SceneNode& badge = apps.CreateChild("Badge");
  badge.SetActive(false);
  f.badge = badge;
  NewMessagesTracker& tracker = apps.AddComponent<NewMessagesTracker>();
  // The tracker looks at the node that holds the inbox entries and shows its result on the badge.
  // It sits on the apps panel, which starts hidden.
  tracker.inboxObject = f.phone.entries;
  tracker.notification = badge;
  f.tracker = tracker;

  FlowStateManager& flow = scene.CreateNode("Flow").AddComponent<FlowStateManager>();
  // The entries must exist under exactly these names by now: operator[] on a map adds an empty
  // reference for an unknown name, so a misspelling would compile and leave the field unset.
  flow.profilePicture = f.elements["profilePicture"];
  flow.titleScreen = f.elements["titleScreen"];
  flow.settingsScreen = f.elements["settingsScreen"];
  flow.messageScreen = f.elements["messageScreen"];
  flow.appsScreen = f.elements["appsScreen"];
  flow.galleryScreen = f.elements["galleryScreen"];
  flow.inboxScreen = f.elements["inboxScreen"];
  flow.profileScreen = f.elements["profileScreen"];
  flow.backButton = f.elements["backButton"];
  flow.messageButtonContainer = f.elements["messageButtonContainer"];
  // The manager works with the messaging phone's own chat and inbox, so a conversation opened
  // there and the screen shown stay parts of one phone.
  flow.chatManager = f.phone.chat;
  flow.newMessagesTracker = tracker;
  flow.inboxManager = f.phone.inbox;
  flow.screenText = f.screenText;
  f.flow = flow;
  return f;
}

}  // namespace game::flow_test
