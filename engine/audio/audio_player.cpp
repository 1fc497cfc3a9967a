#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer.h"

namespace engine {
namespace {

// Plays `frames` frames of `clip` from `position`, adding them times `gain` into `out` unless it
// is null. Returns whether the voice still sounds afterwards: a voice that does not loop ends on
// the exact frame at which its position reaches the clip's length. A streamed clip is read
// through the voice's own `stream`, opened when it is first heard, into `scratch`.
bool RenderVoice(const AudioClip& clip, std::unique_ptr<ClipStream>& stream, std::int64_t& position,
                 bool loop, float* out, std::int64_t frames, double gain,
                 std::vector<float>& scratch) {
  const std::int64_t length = clip.Frames();
  // Without this, an empty looping clip would divide by zero in the modulo below or never leave
  // the loop.
  if (length == 0) return false;
  if (out == nullptr || gain == 0.0) {
    position += frames;
    // Lands where the audible path would: at 900 of 1,000 frames, advancing 300 gives 1,200 %
    // 1,000 = 200.
    if (loop) position %= length;
    return loop || position < length;
  }
  const std::span<const float> samples = clip.Samples();
  std::int64_t done = 0;
  while (done < frames) {
    // A position equal to the length is possible on entry, because SetTimeFrames allows it.
    if (position >= length) {
      if (!loop) return false;
      position = 0;
    }
    const std::int64_t count = std::min(frames - done, length - position);
    const float* source = nullptr;
    if (clip.Streamed()) {
      // If opening fails, source stays null: nothing is added, the position still moves, and the
      // next pass tries again.
      if (!stream) stream = clip.OpenStream();
      if (stream) {
        scratch.resize(static_cast<std::size_t>(count * kOutputChannels));
        stream->Read(position, scratch.data(), count);
        source = scratch.data();
      }
    } else {
      source = samples.data() + position * kOutputChannels;
    }
    float* target = out + done * kOutputChannels;
    for (std::size_t i = 0; source && i < static_cast<std::size_t>(count * kOutputChannels); ++i) {
      target[i] += static_cast<float>(static_cast<double>(source[i]) * gain);
    }
    position += count;
    done += count;
  }
  // Rewinding here makes a loop that ends exactly with the buffer return true.
  if (position >= length && loop) position = 0;
  return position < length;
}

}  // namespace

AudioPlayer::AudioPlayer(std::shared_ptr<Lock> lock) : lock_(std::move(lock)) {}
AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
  const Guard guard(*lock_);
  clip_ = std::move(clip);
  stream_.reset();
  state_ = State::Stopped;
  position_ = 0;
}

void AudioPlayer::Play() {
  // A streamed clip's reader is opened here, on the caller's thread and outside the lock,
  // rather than when first mixed: opening reads the file, which an audio thread must not wait for.
  std::shared_ptr<const AudioClip> unopened;
  {
    const Guard guard(*lock_);
    if (state_ != State::Paused && clip_ != nullptr && clip_->Streamed() && !stream_)
      unopened = clip_;
  }
  std::unique_ptr<ClipStream> opened = unopened ? unopened->OpenStream() : nullptr;
  const Guard guard(*lock_);
  if (opened && clip_ == unopened && !stream_) stream_ = std::move(opened);
  if (state_ == State::Paused) {
    UnPause();
    return;
  }
  if (clip_ == nullptr) return;
  if (state_ == State::Playing) position_ = 0;
  state_ = State::Playing;
}

void AudioPlayer::Pause() {
  const Guard guard(*lock_);
  if (state_ == State::Playing) state_ = State::Paused;
  for (OneShot& shot : oneShots_) shot.paused = true;
}

void AudioPlayer::UnPause() {
  const Guard guard(*lock_);
  if (state_ == State::Paused) state_ = State::Playing;
  for (OneShot& shot : oneShots_) shot.paused = false;
}

bool AudioPlayer::Moving() const {
  const Guard guard(*lock_);
  return state_ == State::Playing || std::any_of(oneShots_.begin(), oneShots_.end(),
                                                 [](const OneShot& shot) { return !shot.paused; });
}

void AudioPlayer::Stop() {
  const Guard guard(*lock_);
  state_ = State::Stopped;
  position_ = 0;
  oneShots_.clear();
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (clip == nullptr || clip->Frames() == 0) return;
  if (!(volumeScale >= 0.0f)) volumeScale = 0.0f;
  std::unique_ptr<ClipStream> stream = clip->OpenStream();  // before the lock: it reads a file
  const Guard guard(*lock_);
  oneShots_.push_back(
      OneShot{std::move(clip), std::move(stream), 0, std::min(volumeScale, 1.0f), false});
}

void AudioPlayer::SetVolume(float volume) {
  const Guard guard(*lock_);
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioPlayer::SetTime(double seconds) {
  if (std::isnan(seconds)) return;
  SetTimeFrames(SecondsToFrames(seconds));
}

void AudioPlayer::SetTimeFrames(std::int64_t frames) {
  const Guard guard(*lock_);
  if (clip_ == nullptr) return;
  position_ = std::clamp<std::int64_t>(frames, 0, clip_->Frames());
}

void AudioPlayer::Mix(std::span<float> out) {
  Render(out.data(), static_cast<std::int64_t>(out.size() / kOutputChannels));
}

void AudioPlayer::Advance(std::int64_t frames) {
  Render(nullptr, frames);
}

void AudioPlayer::Render(float* out, std::int64_t frames) {
  const Guard guard(*lock_);
  if (frames <= 0) return;
  const double sourceGain =
      mute_ ? 0.0
            : static_cast<double>(volume_) * (output_ != nullptr ? output_->EffectiveGain() : 1.0);
  if (state_ == State::Playing &&
      !RenderVoice(*clip_, stream_, position_, loop_, out, frames, sourceGain, scratch_)) {
    state_ = State::Stopped;
    position_ = 0;
  }
  std::erase_if(oneShots_, [&](OneShot& shot) {
    if (shot.paused) return false;
    return !RenderVoice(*shot.clip, shot.stream, shot.position, false, out, frames,
                        sourceGain * static_cast<double>(shot.volumeScale), scratch_);
  });
}

}  // namespace engine
