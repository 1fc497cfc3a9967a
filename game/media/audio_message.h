#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

// The audio-message bubble: a play/pause button and a waveform that fills from left to right
// as the voice message plays. Every bubble plays through the one dialogue source of the
// AudioManager, so voice messages follow the dialogue volume and one sounds at a time.
//
//   Idle     not playing, play icon, empty waveform
//   Playing  pause icon, waveform = playback time / clip length, every frame
//   Paused   play icon, waveform frozen; still the current bubble until another one starts
//
// A press on a paused bubble starts its clip again from the beginning; it does not resume.
class AudioMessage final : public engine::Component {
 public:
  const engine::ClipAsset* audioClip = nullptr;  // set by the chat before the bubble is active
  // Set in the scene; an icon or waveform that is missing is simply not shown.
  engine::Ref<engine::Button> playPauseButton;
  engine::Ref<engine::Image> playPauseImage;
  engine::Ref<engine::Image> waveformImage;  // a filled image: 0 to 1
  const engine::PictureAsset* playSprite = nullptr;
  const engine::PictureAsset* pauseSprite = nullptr;
  bool isPlaying = false;
  engine::Ref<engine::AudioSource> audioSource;  // the AudioManager's dialogue source

  // The bubble that last started and has not finished; shared by all bubbles for the run.
  static inline engine::Ref<AudioMessage> currentPlayingMessage;

  // Back to the idle look; leaves the source and the current bubble alone.
  void StopPlayback();
  void OnPlayPauseButtonClick();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  // The waveform follows the clip while this message plays.
  double NextUpdateDue() const override;

 private:
  void OnAudioFinished();
  void ShowIcon(const engine::PictureAsset* icon);
  void SetWaveform(float fill);
};

}  // namespace game
