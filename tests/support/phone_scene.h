#pragma once

// The phone scene of the messaging tests, made in code on a run of the game: the inbox and its
// list, the chat screen and its bubble templates, the incoming-call screen, and the managers
// they call (audio, options, gallery, profile).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/message_so.h"
#include "game/media/audio_message.h"
#include "game/media/gallery_manager.h"
#include "game/messaging/chat.h"
#include "game/messaging/inbox.h"
#include "game/messaging/message_handler.h"
#include "game/messaging/phone_call.h"
#include "game/services/options/game_manager.h"
#include "game/services/profile/profile_manager.h"
#include "tests/support/code_template.h"
#include "tests/support/game_run.h"
#include "tests/support/scene_parts.h"

namespace game::messaging_test {

using test::CodeTemplate;
using test::GameRun;

// The bubble, answer and entry templates, shaped like the game's: the child paths the chat and
// the inbox fill. The ones "without" lack the part named, as a broken template file would.
struct Templates {
  Templates();
  CodeTemplate text, player, image, imageWithoutWidget, audio, audioWithoutPlayer, answer, entry,
      entryWithoutHandler, entryWithoutButton;
};

// What a test reaches in the phone scene.
struct Phone : test::ChatScreen {
  test::AudioObject audio;
  engine::Ref<GameManager> options;
  engine::Ref<GalleryManager> gallery;
  engine::Ref<ProfileManager> profile;
  // The chat screen (the rest: test::ChatScreen).
  engine::Ref<Chat> chat;
  engine::Ref<engine::Button> skip;
  // The inbox screen.
  engine::Ref<Inbox> inbox;
  engine::Ref<engine::SceneNode> entries;
  engine::Ref<engine::SceneNode> endOfContent;
  engine::Ref<engine::SceneNode> allCompleted;
  // The call screen.
  engine::Ref<PhoneCall> call;
  engine::Ref<engine::SceneNode> callScreen;
  engine::Ref<engine::AudioSource> ring, recording, endSound;
  engine::Ref<engine::Button> answer, hangUp;
  engine::Ref<engine::Image> waveform;
  engine::Ref<engine::Text> callerName;
  engine::Ref<engine::Image> callerPicture;

  // "Mia: Hello" for a character's text bubble, "You: Hi" for the player's, "[picture X]",
  // "[voice X]": what the list shows, in order.
  std::vector<std::string> Transcript() const;
  std::vector<std::string> EntryNames() const { return test::LiveChildNames(*entries); }
};

// The phone scene, every reference set as the designers set them. The profile's own screen is
// not there: its name is stored and its picture given.
Phone AddPhone(engine::Scene& scene, const GameRun& run, const Templates& templates,
               const std::vector<std::shared_ptr<const MessageSO>>& messages);

}  // namespace game::messaging_test
