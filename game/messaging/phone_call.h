#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/core/single_instance.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/transcript.h"

namespace game {

// The incoming-call screen. A queued call rings when the home screen is entered: the caller's
// name and picture, a looping ringtone, and an answer button (a ringing call cannot be
// declined). Answering mutes the game's music and plays the recorded call once, its waveform
// filling as it plays; the call ends by itself at the end of the recording or when the player
// hangs up. Either way the end-call sound plays, the music comes back and the screen closes.
//
//   Closed   -> Ringing (TriggerCall) -> In call (answer) -> Closed (end of clip or hang-up)
//
// A call whose screen goes away (hidden from outside, or the scene unloaded) ends quietly and
// gives back what answering took: the ringtone and the recording stop and the music plays
// again. One that goes away while it rings is queued again in the inbox, so it rings at the
// next visit home instead of being lost.
//
// A single instance that lives with its scene. Its own object must stay active for the inbox
// to find it; the screen it shows and hides is `phoneCallScreen`.
class PhoneCall final : public engine::SingleInstance<PhoneCall> {
 public:
  // Audio clips.
  const engine::ClipAsset* phoneRingClip = nullptr;
  const engine::ClipAsset* phoneCallClip = nullptr;  // the queued call's, set before each call
  const engine::ClipAsset* endCallClip = nullptr;
  // Audio sources.
  engine::Ref<engine::AudioSource> phoneRingSource;
  engine::Ref<engine::AudioSource> phoneCallSource;
  engine::Ref<engine::AudioSource> endCallSource;
  // Interface elements.
  engine::Ref<engine::Button> answerCallButton;
  engine::Ref<engine::Button> endCallButton;  // shown only during the call
  engine::Ref<engine::Image> waveformImage;   // a filled image, 0 to 1 over the recording
  engine::Ref<engine::SceneNode> phoneCallScreen;
  engine::Ref<engine::Text> callerIDText;    // written by the inbox
  engine::Ref<engine::Image> callerIDImage;  // written by the inbox
  // The caption of the call: the transcript's line that the recording has reached, shown while
  // the call is on (a ringing call shows only the caller), hidden with "Captions" off or when
  // the call has no transcript. Optional.
  engine::Ref<engine::Text> captionText;
  Transcript phoneCallTranscript;  // the queued call's, set with its clip by the inbox
  // Kept by the code.
  bool isCallActive = false;     // from answering until the screen closes
  bool hasCallFinished = false;  // the recording ended by itself

  // Shows the screen and rings.
  void TriggerCall();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
  // The waveform follows the recording while a call is on.
  double NextUpdateDue() const override {
    return isCallActive && !hasCallFinished ? 0.0 : kNothingDue;
  }

 private:
  void OnAnswerCall();
  void OnCallFinished();
  void OnEndCall();
  void PlayEndCallSFX();
  void ClosePhoneCallScreen();
  void MuteMusic(bool mute);
  // Ends a ringing or answered call whose screen went away, without the end-call sound;
  // `closeScreen` when the screen was hidden on its own and the component lives on.
  void EndWithoutScreen(bool closeScreen);
  bool ScreenShown() const;
  // The caption for `seconds` into the recording, or none.
  void ShowCaption(const TranscriptLine* line);

  bool ringing_ = false;     // from TriggerCall until answered or closed
  bool mutedMusic_ = false;  // answering muted the music; whatever ends the call unmutes it
};

}  // namespace game
