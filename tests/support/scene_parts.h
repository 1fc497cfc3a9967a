#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/options/game_manager.h"
#include "tests/support/game_run.h"

// The managers that nearly every play scene carries beside the screen a test is about, set up
// as the designers set them up. A test that is about one of them builds its own.

namespace game::test {

// The audio object: the manager with its four sources below it and the settings screen's
// sliders. The click is "sfx/Click", the message sound "sfx/Message".
struct AudioObject {
  engine::Ref<AudioManager> manager;
  engine::Ref<engine::AudioSource> button, message, music, dialogue;
  engine::Ref<engine::Slider> musicSlider, effectsSlider, dialogueSlider;
};

struct AudioSetup {
  // Each source holds its clip from the start (click, message, "music/Theme", "voice/Hello")
  // and starts it by itself as a scene file's source does; otherwise the sources are empty
  // until the game gives them a clip.
  bool clipsOnSources = false;
  bool musicStarts = false;  // only with clipsOnSources: the music plays on awake, looped
};

AudioObject AddAudioObject(engine::Scene& scene, const GameRun& run, AudioSetup setup = {});

// The phone's top bar, first in the scene: a strip over the top kTopBarHeight of the canvas
// with the screen's back control on it. The run lays the canvas out, so a screen below it sets
// its rect's anchorMin.y to kTopBarHeight (a full-screen one would cover the control).
inline constexpr float kTopBarHeight = 0.1f;
engine::Ref<engine::Button> AddTopBarBack(engine::Scene& scene);

// The game's options (GameManager), which carry the chat speed and the quit control; the
// speed as the component has it unless one is given.
engine::Ref<GameManager> AddOptions(engine::Scene& scene,
                                    std::optional<float> chatSpeed = std::nullopt);

// The names of the children of `parent` that are not on their way out, in order (a list's
// entries as the player sees them).
std::vector<std::string> LiveChildNames(const engine::SceneNode& parent);

// The chat screen as both generations' chats have it: the header's name and picture, the
// bubble list with the (hidden) typing indicator at its top and its label at
// "Message/TypingText", the answer container and the (hidden) continue control.
struct ChatScreen {
  engine::Ref<engine::Text> headerName;
  engine::Ref<engine::Image> headerPicture;
  engine::Ref<engine::SceneNode> list;  // the bubbles, and the typing indicator
  engine::Ref<engine::SceneNode> typing;
  engine::Ref<engine::Text> typingText;
  engine::Ref<engine::SceneNode> choices;
  engine::Ref<engine::SceneNode> continueControl;

  // The bubbles in the list, in order: the typing indicator and bubbles on their way out left
  // out.
  std::vector<engine::SceneNode*> Bubbles() const;
  // The answer buttons still open, in order.
  std::vector<engine::Button*> AnswerButtons() const;
};

// The screen on a node "ChatScreen" of its own.
ChatScreen AddChatScreen(engine::Scene& scene);

// The parts of a bubble template that both generations' chats fill: the text at
// "Message/MessageText" (returns the "Message" node), the picture at "Message/Image".
engine::SceneNode& AddBubbleText(engine::SceneNode& root);
void AddBubblePicture(engine::SceneNode& root);

// The bubble templates a chat makes its bubbles and answers from.
struct ChatTemplates {
  const engine::Template* text = nullptr;
  const engine::Template* player = nullptr;
  const engine::Template* image = nullptr;
  const engine::Template* answer = nullptr;
};

// Sets a chat's references to its screen and templates, as the designers set them; either
// generation's chat (ChatManager, Chat), whose fields have the same names.
template <class ChatComponent>
void WireChat(ChatComponent& chat, const ChatScreen& screen, const ChatTemplates& templates) {
  chat.nameText = screen.headerName;
  chat.profilePicture = screen.headerPicture;
  chat.continueObject = screen.continueControl;
  chat.typingTemplate = screen.typing;
  chat.messageTemplate = templates.text;
  chat.playerMessageTemplate = templates.player;
  chat.imageMessageTemplate = templates.image;
  chat.messageParent = screen.list;
  chat.messageParentRect = screen.list;
  chat.choiceButtonTemplate = templates.answer;
  chat.choiceContainer = screen.choices;
}

// The judge screen's widgets that both generations' moderation games use.
struct JudgeWidgets {
  engine::Ref<engine::Text> hint, index, result;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::SceneNode> continueObject;
  engine::Ref<engine::Button> up, down;
};

// Sets a moderation game's references to the widgets and binds the thumbs to it, as the scene
// data does; either generation's game (ContentManager, Content).
template <class Game>
void WireJudge(Game& game, const JudgeWidgets& widgets) {
  game.hintText = widgets.hint;
  game.displayImage = widgets.picture;
  game.indexText = widgets.index;
  game.continueObject = widgets.continueObject;
  game.resultText = widgets.result;
  game.thumbsUpButton = widgets.up;
  game.thumbsDownButton = widgets.down;
  widgets.up->onClick.AddListener(&game, &Game::OnThumbsUpPressed);
  widgets.down->onClick.AddListener(&game, &Game::OnThumbsDownPressed);
}

}  // namespace game::test
