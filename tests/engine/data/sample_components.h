/*
 * Supplies small component classes, two record types and a few asset names, and tells a registry
 * how the names in data files map to them. Loaded text can then fill the registered fields and
 * bind control events to the registered methods. The classes keep what they are given in public
 * members, for a test to read back. The content resolver and the asset catalogue entries supply
 * the records, pictures and clips that such files refer to by name.
 */
#pragma once

// Components shaped like the game's, for the data tests, the scene loader's fuzz target and the
// data benchmarks: each field kind the loader knows appears on one of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/control_event.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_name.h"
#include "engine/io/asset_catalogue.h"

namespace engine::samples {

enum class MessageType { Text, Image, Choice, Audio };

// Two content record types, so that a resolver can tell which one a field asks for.
struct MessageSO {
  std::string name;
};
struct CharacterSO {
  std::string name;
};

class Label : public Component {
 public:
  std::string text;
  void SetText(const std::string& value) { text = value; }
};

class Graphic : public Component {
 public:
  Color tint = Color::White();
};

class TestImage : public Graphic {
 public:
  const PictureAsset* picture = nullptr;
};

class TestButton : public Component {
 public:
  ClickEvent onClick;
  // Runs the bound calls before it returns, so a call that leads back here enters Click again
  // while onClick is still being raised.
  void Click() { onClick.Invoke(); }
};

// Counts what its bound methods received.
class Counter : public Component {
 public:
  // Moves with Increment only; the three setters overwrite their last value and are not counted.
  int calls = 0;
  float lastNumber = 0.0f;
  std::string lastText;
  bool lastFlag = false;
  void Increment() { ++calls; }
  void SetNumber(float value) { lastNumber = value; }
  void SetText(std::string value) { lastText = std::move(value); }
  void SetFlag(bool value) { lastFlag = value; }
};

class MessageHandler : public Component {
 public:
  Ref<Label> nameText;
  Ref<SceneNode> self;
  Ref<TestButton> button;
  int opened = 0;
  void Open() { ++opened; }
};

class Chat : public Component {
 public:
  float typingSpeed = 1.0f;
};

class Inbox : public Component {
 public:
  // Names a template from inside a component, so a template that holds an Inbox can name itself,
  // directly or through another one.
  const Template* messageTemplate = nullptr;
  Ref<SceneNode> inboxParent;
  Ref<SceneNode> endOfContentObject;
  std::vector<std::shared_ptr<const MessageSO>> messages;
  Ref<Chat> chat;
  bool phoneCallQueued = false;
  int markedRead = 0;
  void MarkAllRead() { ++markedRead; }
};

// One field of every kind.
class Everything : public Component {
 public:
  bool flag = false;
  std::int32_t count = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string title;
  Vec2 offset;
  Color tint;
  MessageType kind = MessageType::Text;
  Ref<SceneNode> target;
  Ref<Component> anyComponent;
  Ref<Graphic> graphic;
  const Template* entryTemplate = nullptr;
  const PictureAsset* picture = nullptr;
  const ClipAsset* clip = nullptr;
  std::shared_ptr<const MessageSO> message;
  std::shared_ptr<const CharacterSO> character;
  std::vector<std::int32_t> numbers;
  std::vector<std::string> texts;
  std::vector<const PictureAsset*> pictures;
  std::vector<Ref<SceneNode>> nodes;
  SceneName scene;
  // The four events carry nothing, a float, a string and a bool, which match Counter's Increment,
  // SetNumber, SetText and SetFlag in that order.
  ClickEvent onClick;
  ControlEvent<float> onValue;
  ControlEvent<std::string> onText;
  ControlEvent<bool> onToggle;
};

// The strings are the keys used in data files and the member pointers say where the values go, so
// renaming a C++ member leaves the files valid while changing a string does not. A new field has
// to be added here as well as in its class.
inline void RegisterSampleComponents(ComponentRegistry& registry) {
  registry.Enum<MessageType>({{"Text", MessageType::Text},
                              {"Image", MessageType::Image},
                              {"Choice", MessageType::Choice},
                              {"Audio", MessageType::Audio}});
  registry.Register<Label>("Label").Field("text", &Label::text).Method("SetText", &Label::SetText);
  registry.Register<Graphic>("Graphic").Field("tint", &Graphic::tint);
  // The registry is told of the base class through Extends; tint is registered on Graphic alone
  // and not repeated here.
  registry.Register<TestImage>("TestImage")
      .Extends<Graphic>()
      .Field("picture", &TestImage::picture);
  // Raises states that Click sets off onClick. The member pointer does not show that, and the
  // search for loops in scenes that are not built needs it to go on from a Click call to the calls
  // bound to onClick.
  registry.Register<TestButton>("TestButton")
      .Field("onClick", &TestButton::onClick)
      .Method("Click", &TestButton::Click)
      .Raises("onClick");
  registry.Register<Counter>("Counter")
      .Method("Increment", &Counter::Increment)
      .Method("SetNumber", &Counter::SetNumber)
      .Method("SetText", &Counter::SetText)
      .Method("SetFlag", &Counter::SetFlag);
  registry.Register<MessageHandler>("MessageHandler")
      .Field("nameText", &MessageHandler::nameText)
      .Field("self", &MessageHandler::self)
      .Field("button", &MessageHandler::button)
      .Method("Open", &MessageHandler::Open);
  registry.Register<Chat>("Chat").Field("typingSpeed", &Chat::typingSpeed);
  registry.Register<Inbox>("Inbox")
      .Field("messageTemplate", &Inbox::messageTemplate)
      .Field("inboxParent", &Inbox::inboxParent)
      .Field("endOfContentObject", &Inbox::endOfContentObject)
      .Field("messages", &Inbox::messages)
      .Field("chat", &Inbox::chat)
      .Field("phoneCallQueued", &Inbox::phoneCallQueued)
      .Method("MarkAllRead", &Inbox::MarkAllRead);
  registry.Register<Everything>("Everything")
      .Field("flag", &Everything::flag)
      .Field("count", &Everything::count)
      .Field("speed", &Everything::speed)
      .Field("precise", &Everything::precise)
      .Field("title", &Everything::title)
      .Field("offset", &Everything::offset)
      .Field("tint", &Everything::tint)
      .Field("kind", &Everything::kind)
      .Field("target", &Everything::target)
      .Field("anyComponent", &Everything::anyComponent)
      .Field("graphic", &Everything::graphic)
      .Field("entryTemplate", &Everything::entryTemplate)
      .Field("picture", &Everything::picture)
      .Field("clip", &Everything::clip)
      .Field("message", &Everything::message)
      .Field("character", &Everything::character)
      .Field("numbers", &Everything::numbers)
      .Field("texts", &Everything::texts)
      .Field("pictures", &Everything::pictures)
      .Field("nodes", &Everything::nodes)
      .Field("scene", &Everything::scene)
      .Field("onClick", &Everything::onClick)
      .Field("onValue", &Everything::onValue)
      .Field("onText", &Everything::onText)
      .Field("onToggle", &Everything::onToggle);
}

// Records of both types by name: "Welcome", "FirstShift" (MessageSO) and "Mia" (CharacterSO).
inline ContentResolver SampleContentResolver() {
  // Made once and captured by copy below, so each lookup of a name returns the same object, and
  // the records live at least as long as the resolver.
  auto welcome = std::make_shared<const MessageSO>(MessageSO{"Welcome"});
  auto firstShift = std::make_shared<const MessageSO>(MessageSO{"FirstShift"});
  auto mia = std::make_shared<const CharacterSO>(CharacterSO{"Mia"});
  // The return type has to be spelled out because the branches return pointers to different types;
  // shared_ptr<const void> takes either and still destroys the record as its real type.
  return {[=](std::type_index type, std::string_view name) -> std::shared_ptr<const void> {
            // The type is checked before the name: Mia asked for as a MessageSO falls through to
            // null, as does an unknown name.
            if (type == std::type_index(typeid(MessageSO))) {
              if (name == "Welcome") return welcome;
              if (name == "FirstShift") return firstShift;
            }
            if (type == std::type_index(typeid(CharacterSO)) && name == "Mia") return mia;
            return nullptr;
          },
          {}};
}

// The pictures and clips that sample files name.
inline void AddSampleAssets(AssetCatalogue& catalogue) {
  // The catalogue name is the path without its top folder and extension:
  // pictures/GalleryImages/Office.png is known as GalleryImages/Office.
  catalogue.Add(AssetKind::Picture, "GalleryImages/Office", "pictures/GalleryImages/Office.png");
  catalogue.Add(AssetKind::Picture, "GalleryImages/Beach", "pictures/GalleryImages/Beach.png");
  catalogue.Add(AssetKind::Clip, "calls/MiaWelcome", "audio/calls/MiaWelcome.ogg");
}

}  // namespace engine::samples
