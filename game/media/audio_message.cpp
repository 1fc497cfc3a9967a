/*
 * Plays voice messages through one source that all bubbles share. OnStart fetches the source, a
 * press starts or pauses the clip, and OnUpdate draws the progress and notices the end. Each
 * bubble has its own isPlaying, while currentPlayingMessage is common to all, so code that changes
 * playback has to keep the two in step.
 */
#include "game/media/audio_message.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/services/audio/audio_manager.h"

namespace game {

void AudioMessage::OnStart() {
  if (audioClip == nullptr) {
    engine::Log::Warning("AudioClip is not assigned.");
    if (playPauseButton) playPauseButton->interactable = false;
    return;
  }
  AudioManager* manager = AudioManager::Instance(GetEngine());
  if (manager == nullptr) {
    engine::Log::Warning("AudioManager instance not found.");
    return;
  }
  audioSource = manager->dialogueAudioSource;
  ShowIcon(playSprite);
  SetWaveform(0.0f);
  if (playPauseButton)
    playPauseButton->onClick.AddListener(this, &AudioMessage::OnPlayPauseButtonClick);
}

void AudioMessage::OnUpdate() {
  // A paused bubble is still the current one, so it is isPlaying that keeps its waveform frozen.
  if (currentPlayingMessage.Get() != this || !isPlaying || !audioSource ||
      audioSource->clip == nullptr)
    return;
  const double length = audioSource->ClipLength();
  // 3 seconds into a 12-second clip fills 0.25; a length of 0 gives an empty waveform instead of a
  // division by zero.
  SetWaveform(length > 0.0 ? static_cast<float>(audioSource->Time() / length) : 0.0f);
  if (!audioSource->IsPlaying()) OnAudioFinished();
}

double AudioMessage::NextUpdateDue() const {
  return currentPlayingMessage.Get() == this && isPlaying ? 0.0 : kNothingDue;
}

void AudioMessage::OnPlayPauseButtonClick() {
  if (!audioSource) return;  // inert: there was no AudioManager when the bubble started
  AudioMessage* current = currentPlayingMessage.Get();
  // This resets only the other bubble's flag and look; its sound ends at the Stop below, on the
  // shared source.
  if (current != nullptr && current != this) current->StopPlayback();

  if (isPlaying) {
    audioSource->Pause();
    isPlaying = false;
    ShowIcon(playSprite);
    return;
  }
  audioSource->Stop();
  audioSource->SetClip(audioClip);
  audioSource->Play();
  isPlaying = true;
  currentPlayingMessage = this;
  ShowIcon(pauseSprite);
}

void AudioMessage::OnAudioFinished() {
  isPlaying = false;
  SetWaveform(0.0f);
  ShowIcon(playSprite);
  if (currentPlayingMessage.Get() == this) currentPlayingMessage = nullptr;
}

void AudioMessage::StopPlayback() {
  isPlaying = false;
  SetWaveform(0.0f);
  ShowIcon(playSprite);
}

void AudioMessage::ShowIcon(const engine::PictureAsset* icon) {
  if (playPauseImage) playPauseImage->picture = icon;
}

void AudioMessage::SetWaveform(float fill) {
  if (waveformImage) waveformImage->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

}  // namespace game
