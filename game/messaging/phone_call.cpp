/*
 * Takes a call from ringing to closing, with ringing_ and isCallActive telling which stage it has
 * reached. TriggerCall checks the clips and sources before it hooks up the buttons, so the answer
 * handler can use them without checking again. Once the call is answered, OnUpdate reads the
 * recording's position, moves the waveform and the caption by it and finishes the call at the end.
 * A finished call and a hang-up both close through ClosePhoneCallScreen, while a call whose screen
 * vanished goes through EndWithoutScreen.
 */
#include "game/messaging/phone_call.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/content/story_coverage.h"
#include "game/messaging/inbox.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/options/display_options.h"

namespace game {

namespace {

// The handler once, however many calls have rung before.
void Listen(engine::Button& button, PhoneCall* call, void (PhoneCall::*handler)()) {
  button.onClick.RemoveListener(call, handler);
  button.onClick.AddListener(call, handler);
}

}  // namespace

void PhoneCall::OnCreate() {
  ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::WithScene);
}

void PhoneCall::TriggerCall() {
  if (phoneCallScreen) phoneCallScreen->SetActive(true);
  // A call that cannot ring closes again after the warning, rather than covering the phone
  // with a screen that has no way out.
  if (phoneRingClip == nullptr || phoneCallClip == nullptr || endCallClip == nullptr) {
    engine::Log::Warning("One or more AudioClips are not assigned.");
    ClosePhoneCallScreen();
    return;
  }
  if (!phoneRingSource || !phoneCallSource || !endCallSource) {
    engine::Log::Warning("One or more AudioSources are not assigned.");
    ClosePhoneCallScreen();
    return;
  }
  phoneRingSource->SetClip(phoneRingClip);
  phoneRingSource->SetLoop(true);
  phoneRingSource->Play();
  // Set only after the checks above: a call refused there never counts as ringing, so
  // EndWithoutScreen does not queue it again.
  ringing_ = true;
  if (auto* coverage = GetEngine().Service<StoryCoverage>()) coverage->CallRang(phoneCallClip->key);
  if (engine::Button* answer = answerCallButton.Get()) {
    answer->Node().SetActive(true);
    // Answering an earlier call left the button switched off, so it is switched on again for this
    // one.
    answer->interactable = true;
    Listen(*answer, this, &PhoneCall::OnAnswerCall);
  }
  if (engine::Button* hangUp = endCallButton.Get()) {
    hangUp->Node().SetActive(false);
    Listen(*hangUp, this, &PhoneCall::OnEndCall);
  }
  if (waveformImage) waveformImage->fillAmount = 0.0f;
  ShowCaption(nullptr);
}

void PhoneCall::OnAnswerCall() {
  MuteMusic(true);
  ringing_ = false;
  phoneRingSource->Stop();
  phoneCallSource->Stop();  // from the start, also when the clip is the last call's
  phoneCallSource->SetClip(phoneCallClip);
  phoneCallSource->SetLoop(false);
  phoneCallSource->Play();
  isCallActive = true;
  hasCallFinished = false;
  // The button stays in view but takes no second press, which would start the recording again from
  // the beginning.
  if (answerCallButton) answerCallButton->interactable = false;
  if (endCallButton) endCallButton->Node().SetActive(true);
}

void PhoneCall::OnUpdate() {
  // Tested before the return below, which would otherwise pass over a call that is still ringing.
  if ((ringing_ || isCallActive) && !ScreenShown()) {
    EndWithoutScreen(true);
    return;
  }
  if (!isCallActive || hasCallFinished || !phoneCallSource || phoneCallSource->clip == nullptr)
    return;
  // At 12 s of a 30 s recording, progress is 0.4 and so is the fill of the waveform.
  const double length = phoneCallSource->ClipLength();
  // A recording that does not decode has no length: it is over as soon as it starts.
  const double progress = length > 0.0 ? phoneCallSource->Time() / length : 1.0;
  if (waveformImage) waveformImage->fillAmount = static_cast<float>(progress);
  ShowCaption(DisplayOptions::Captions(GetEngine())
                  ? phoneCallTranscript.At(phoneCallSource->Time())
                  : nullptr);
  // For a 30 s recording, 0.9999 is reached 3 ms before the end. The second test ends the call
  // when the source has stopped, even if its last position fell short of that.
  if (progress >= 0.9999 || !phoneCallSource->IsPlaying()) OnCallFinished();
}

void PhoneCall::OnCallFinished() {
  MuteMusic(false);
  hasCallFinished = true;
  phoneCallSource->Stop();
  PlayEndCallSFX();
  ClosePhoneCallScreen();
}

void PhoneCall::OnEndCall() {
  MuteMusic(false);
  if (phoneCallSource) phoneCallSource->Stop();
  PlayEndCallSFX();
  ClosePhoneCallScreen();
  if (Inbox* inbox = Inbox::Instance(GetEngine())) {
    inbox->queuedPhoneCallClip = nullptr;
    inbox->phoneCallQueued = false;
  } else {
    engine::Log::Warning("There is no Inbox to clear the queued call from.");
  }
}

void PhoneCall::PlayEndCallSFX() {
  // Without its source or clip the sound is skipped quietly, and the caller goes on to close the
  // screen.
  if (!endCallSource || endCallClip == nullptr) return;
  endCallSource->SetClip(endCallClip);
  endCallSource->SetLoop(false);
  endCallSource->Play();
}

void PhoneCall::OnDisable() {
  // Its screen goes with it (the scene is unloading, or the phone hidden): nothing to hide.
  if (ringing_ || isCallActive) EndWithoutScreen(false);
}

// An unset screen counts as shown; otherwise the first update would end every call in a scene
// without one. The whole hierarchy is asked, so hiding a parent of the screen ends the call too.
bool PhoneCall::ScreenShown() const {
  const engine::SceneNode* screen = phoneCallScreen.Get();
  return screen == nullptr || screen->ActiveInHierarchy();
}

void PhoneCall::EndWithoutScreen(bool closeScreen) {
  // Read before ringing_ is cleared below, as it decides whether the inbox gets the call back.
  const bool unanswered = ringing_;
  if (phoneRingSource) phoneRingSource->Stop();
  if (phoneCallSource) phoneCallSource->Stop();
  // A call that was still ringing has muted nothing, so it has nothing to give back.
  if (mutedMusic_) MuteMusic(false);
  // With both flags down, an OnDisable that follows finds no call and cannot queue it a second
  // time.
  ringing_ = false;
  isCallActive = false;
  if (closeScreen) ClosePhoneCallScreen();
  if (!unanswered || phoneCallClip == nullptr) return;
  if (Inbox* inbox = Inbox::Instance(GetEngine()))
    inbox->RingAgainLater(phoneCallClip);
  else
    engine::Log::Warning("There is no Inbox to ring the unanswered call again later.");
}

// May run with no call on, as when TriggerCall refuses one. The flags go down before the screen is
// hidden, so OnUpdate and OnDisable do not take this closing for a screen that went away.
void PhoneCall::ClosePhoneCallScreen() {
  ringing_ = false;
  isCallActive = false;
  if (waveformImage) waveformImage->fillAmount = 0.0f;
  ShowCaption(nullptr);
  if (phoneCallScreen) phoneCallScreen->SetActive(false);
}

// A null or empty line hides the caption but leaves its old text in place.
void PhoneCall::ShowCaption(const TranscriptLine* line) {
  engine::Text* caption = captionText.Get();
  if (caption == nullptr) return;
  const bool shown = line != nullptr && !line->text.empty();
  if (shown && caption->text != line->text) {
    caption->richText = false;  // the designer's words as written
    // Coverage is told when a new line appears on a hidden caption, not at each change of line
    // while it is visible.
    const bool first = !caption->Node().ActiveSelf();
    caption->text = line->text;
    if (auto* coverage = GetEngine().Service<StoryCoverage>(); coverage && first && phoneCallClip)
      coverage->TranscriptShown(phoneCallClip->key);
  }
  if (caption->Node().ActiveSelf() != shown) caption->Node().SetActive(shown);
}

void PhoneCall::MuteMusic(bool mute) {
  // Said once a change, so a log shows that no call leaves the music muted.
  const bool change = mute != mutedMusic_;
  if (change)
    engine::Log::Info(mute ? "The music is muted for the call."
                           : "The music plays again after the call.");
  // Kept even when there is no music source, so the later unmute still counts as a change and is
  // logged.
  mutedMusic_ = mute;
  AudioManager* audio = AudioManager::Instance(GetEngine());
  if (audio != nullptr && audio->musicAudioSource) {
    audio->musicAudioSource->SetMute(mute);
    return;
  }
  // The call goes on without it; the log says why the music did not follow.
  if (change)
    engine::Log::Warning(std::string(mute ? "The music cannot be muted for the call"
                                          : "The music cannot be given back after the call") +
                         ": there is no AudioManager with a music source.");
}

}  // namespace game
