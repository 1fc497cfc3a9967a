/*
 * Builds the parts that many test scenes share: audio, top bar, options and chat screen. Each Add
 * function creates nodes in the given scene, sets the component fields that point at them, and
 * returns references to the same objects for the test to use. The listing functions read such
 * nodes back and leave out those already marked for destruction.
 */
#include "tests/support/scene_parts.h"

#include "engine/ui/text.h"

namespace game::test {

AudioObject AddAudioObject(engine::Scene& scene, const GameRun& run, AudioSetup setup) {
  AudioObject audio;
  engine::SceneNode& node = scene.CreateNode("Audio");
  AudioManager& manager = node.AddComponent<AudioManager>();
  audio.manager = manager;
  auto source = [&](const char* name, const char* clip) {
    auto& added = node.CreateChild(name).AddComponent<engine::AudioSource>();
    // The clip name is looked up only when sources start filled; otherwise it goes unused.
    if (setup.clipsOnSources) added.clip = run.Clip(clip);
    return engine::Ref<engine::AudioSource>(added);
  };
  audio.button = source("ButtonSource", "sfx/Click");
  audio.message = source("MessageSource", "sfx/Message");
  audio.music = source("MusicSource", "music/Theme");
  audio.dialogue = source("DialogueSource", "voice/Hello");
  if (setup.clipsOnSources) {
    // Written even when false, so the component's own default does not decide whether the music
    // starts. The other three sources keep that default.
    audio.music->playOnAwake = setup.musicStarts;
    audio.music->loop = true;
  }

  engine::SceneNode& settings = scene.CreateNode("Settings");
  audio.musicSlider = settings.CreateChild("Music").AddComponent<engine::Slider>();
  audio.effectsSlider = settings.CreateChild("Effects").AddComponent<engine::Slider>();
  audio.dialogueSlider = settings.CreateChild("Dialogue").AddComponent<engine::Slider>();

  // The manager gets its two effect clips in either setup, even when the sources start empty.
  manager.clickSound = run.Clip("sfx/Click");
  manager.messageSound = run.Clip("sfx/Message");
  manager.buttonAudioSource = audio.button;
  manager.messageAudioSource = audio.message;
  manager.musicAudioSource = audio.music;
  manager.dialogueAudioSource = audio.dialogue;
  manager.musicSlider = audio.musicSlider;
  manager.soundEffectsSlider = audio.effectsSlider;
  manager.dialogueSlider = audio.dialogueSlider;
  return audio;
}

engine::Ref<engine::Button> AddTopBarBack(engine::Scene& scene) {
  engine::SceneNode& topBar = scene.CreateNode("TopBar");
  // Anchors count from the top here: the strip ends at 0.1 of the height, where the screen below
  // it begins.
  topBar.Rect().anchorMax = {1.0f, kTopBarHeight};
  auto& back = topBar.AddComponent<engine::Button>();
  back.backControl = true;
  return back;
}

engine::Ref<GameManager> AddOptions(engine::Scene& scene, std::optional<float> chatSpeed) {
  engine::SceneNode& node = scene.CreateNode("Options");
  GameManager& options = node.AddComponent<GameManager>();
  options.quitButton = node.CreateChild("Quit");
  options.versionText = node.CreateChild("Version").AddComponent<engine::Text>();
  if (chatSpeed) options.chatSpeed = *chatSpeed;
  return options;
}

ChatScreen AddChatScreen(engine::Scene& scene) {
  ChatScreen chat;
  engine::SceneNode& screen = scene.CreateNode("ChatScreen");
  chat.headerName = screen.CreateChild("Name").AddComponent<engine::Text>();
  chat.headerPicture = screen.CreateChild("Picture").AddComponent<engine::Image>();
  engine::SceneNode& list = screen.CreateChild("List");
  chat.list = list;
  // The indicator is a child of the bubble list itself, which is why Bubbles() has to filter it
  // out.
  engine::SceneNode& typing = list.CreateChild("Typing");
  typing.SetActive(false);
  chat.typing = typing;
  chat.typingText =
      typing.CreateChild("Message").CreateChild("TypingText").AddComponent<engine::Text>();
  chat.choices = screen.CreateChild("Choices");
  engine::SceneNode& continueControl = screen.CreateChild("Continue");
  continueControl.SetActive(false);
  chat.continueControl = continueControl;
  return chat;
}

engine::SceneNode& AddBubbleText(engine::SceneNode& root) {
  engine::SceneNode& message = root.CreateChild("Message");
  message.CreateChild("MessageText").AddComponent<engine::Text>();
  return message;
}

void AddBubblePicture(engine::SceneNode& root) {
  root.CreateChild("Message").CreateChild("Image").AddComponent<engine::Image>();
}

std::vector<std::string> LiveChildNames(const engine::SceneNode& parent) {
  std::vector<std::string> names;
  // A node marked for destruction can still be among the children, so a name that was just removed
  // would show up without this check.
  for (const auto& child : parent.Children())
    if (!child->IsDestroyRequested()) names.push_back(child->Name());
  return names;
}

// The indicator is recognised by identity and not by name. With children Typing, A and B, where A
// is marked for destruction, the result is just B.
std::vector<engine::SceneNode*> ChatScreen::Bubbles() const {
  std::vector<engine::SceneNode*> bubbles;
  for (const auto& child : list->Children())
    if (child.get() != typing.Get() && !child->IsDestroyRequested()) bubbles.push_back(child.get());
  return bubbles;
}

// A live child without a Button gives a null entry, so positions still match the live children.
std::vector<engine::Button*> ChatScreen::AnswerButtons() const {
  std::vector<engine::Button*> buttons;
  for (const auto& child : choices->Children())
    if (!child->IsDestroyRequested()) buttons.push_back(child->GetComponent<engine::Button>());
  return buttons;
}

}  // namespace game::test
