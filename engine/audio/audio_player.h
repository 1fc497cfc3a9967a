#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipStream;
class MixerGroup;

// The playback state of one source, independent of scenes: its own clip with a position, plus any
// number of overlapping one-shots. It behaves like the sources game designers know:
//   - Play starts the clip from its position: the start, wherever SetTime put it while stopped,
//     or where Pause held it. Play while already playing restarts from the start.
//   - Pause holds the clip and the one-shots sounding at that moment; UnPause (or Play) resumes.
//   - Stop silences everything, one-shots included, and rewinds.
//   - A clip that reaches its end stops and rewinds, so IsPlaying turns false on the exact frame.
//   - Mute silences but time goes on, so unmuting resumes where the sound would be by now.
// Time is kept in whole output frames, which makes positions exact under a fixed-step clock.
//
// A device may mix on a thread of its own while the game calls the player: every call takes
// `lock`, the one the audio system also holds while it mixes, so a call sees the player between
// two buffers, never half-way through one.
class AudioPlayer {
 public:
  using Lock = std::recursive_mutex;

  explicit AudioPlayer(std::shared_ptr<Lock> lock = std::make_shared<Lock>());
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Stops and rewinds the clip (one-shots go on): a position means nothing in another clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> Clip() const {
    return Locked([this] { return clip_; });
  }

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // Sounds `clip` once over whatever plays; it never cuts off an earlier one-shot. Null is ignored.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // The own clip only, not paused. One-shots are counted apart.
  bool IsPlaying() const {
    return Locked([this] { return state_ == State::Playing; });
  }
  bool IsPaused() const {
    return Locked([this] { return state_ == State::Paused; });
  }
  std::size_t SoundingOneShots() const {
    return Locked([this] { return oneShots_.size(); });
  }
  // Whether time moves for it: the own clip plays or a one-shot sounds unpaused (muted or not).
  bool Moving() const;

  bool Loop() const {
    return Locked([this] { return loop_; });
  }
  void SetLoop(bool loop) {
    Locked([&] { loop_ = loop; });
  }
  bool Mute() const {
    return Locked([this] { return mute_; });
  }
  void SetMute(bool mute) {
    Locked([&] { mute_ = mute; });
  }
  float Volume() const {
    return Locked([this] { return volume_; });
  }
  void SetVolume(float volume);  // clamped to 0..1; NaN is ignored

  // Position of the own clip. Setting it clamps to 0..Length() and needs a clip.
  double Time() const { return FramesToSeconds(TimeFrames()); }
  void SetTime(double seconds);
  std::int64_t TimeFrames() const {
    return Locked([this] { return position_; });
  }
  void SetTimeFrames(std::int64_t frames);

  // Null sends the output straight to the device, with no group's gain.
  const MixerGroup* OutputGroup() const {
    return Locked([this] { return output_; });
  }
  void SetOutputGroup(const MixerGroup* group) {
    Locked([&] { output_ = group; });
  }

  // Adds out.size() / 2 frames of output (interleaved stereo) into `out` and moves time on.
  void Mix(std::span<float> out);
  // Moves time on by `frames` without producing output, for devices that discard it.
  void Advance(std::int64_t frames);

 private:
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<ClipStream> stream;  // streamed clips, once heard
    std::int64_t position = 0;
    float volumeScale = 1.0f;
    bool paused = false;
  };

  using Guard = std::lock_guard<Lock>;

  template <class Step>
  std::invoke_result_t<Step> Locked(Step step) const {
    const Guard guard(*lock_);
    return step();
  }

  void Render(float* out, std::int64_t frames);

  std::shared_ptr<Lock> lock_;
  std::shared_ptr<const AudioClip> clip_;
  std::unique_ptr<ClipStream> stream_;  // the own clip's, when it is streamed and was heard
  std::vector<float> scratch_;          // a streamed clip's samples on their way into the mix
  std::int64_t position_ = 0;
  State state_ = State::Stopped;
  std::vector<OneShot> oneShots_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  const MixerGroup* output_ = nullptr;
};

}  // namespace engine
