#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/alsa_messages.h"
#include "engine/audio/audio_format.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::int64_t kFrameBytes = kOutputChannels * static_cast<std::int64_t>(sizeof(float));

}  // namespace

SdlAudioDeviceOpenResult SdlAudioDevice::Open(double leadSeconds) {
  QuietAlsaMessages();  // the caller says in one line what the failure below says
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return {nullptr, std::string("cannot start SDL audio: ") + SDL_GetError()};
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = 1024;
  wanted.callback = nullptr;  // queue mode: we push, SDL's thread only drains
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (id == 0) {
    std::string error = std::string("cannot open an audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return {nullptr, std::move(error)};
  }
  const double lead =
      std::isfinite(leadSeconds) ? std::clamp(leadSeconds, 0.01, 1.0) : kDefaultLeadSeconds;
  std::unique_ptr<SdlAudioDevice> device(
      new SdlAudioDevice(id, static_cast<std::int64_t>(lead * kOutputRate)));
  SDL_PauseAudioDevice(id, 0);
  return {std::move(device), {}};
}

SdlAudioDevice::~SdlAudioDevice() {
  if (leftForExit_) return;
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::StopForExit() {
  if (leftForExit_) return;
  leftForExit_ = true;
  lost_ = true;  // nothing more is queued
  SDL_PauseAudioDevice(id_, 1);
  SDL_ClearQueuedAudio(id_);
}

void SdlAudioDevice::Suspend() {
  if (!leftForExit_) SDL_PauseAudioDevice(id_, 1);
}

void SdlAudioDevice::Resume() {
  // A device that was resting stays at rest: the next write wakes it.
  if (!leftForExit_ && !paused_) SDL_PauseAudioDevice(id_, 0);
}

bool SdlAudioDevice::Rest() {
  if (!lost_ && !paused_ && QueuedFrames() == 0) {
    SDL_PauseAudioDevice(id_, 1);
    paused_ = true;
  }
  return true;
}

double SdlAudioDevice::NextWriteDue(bool sounding) const {
  if (lost_) return std::numeric_limits<double>::infinity();
  const double queued = static_cast<double>(QueuedFrames()) / kOutputRate;
  if (sounding) {
    const double floor = static_cast<double>(leadFrames_) / 3.0 / kOutputRate;
    return std::max(0.0, queued - floor);
  }
  if (paused_) return std::numeric_limits<double>::infinity();
  // SDL takes a buffer (1024 frames) at a time: a little after the last one went.
  return queued + 0.03;
}

std::int64_t SdlAudioDevice::QueuedFrames() const {
  return static_cast<std::int64_t>(SDL_GetQueuedAudioSize(id_)) / kFrameBytes;
}

bool SdlAudioDevice::Lost() {
  if (!lost_ && SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED) {
    lost_ = true;
    Log::Warning("The audio device was lost; sound stops, playback goes on.");
  }
  return lost_;
}

std::int64_t SdlAudioDevice::FramesDue(double seconds) {
  if (Lost()) return lostClock_.Advance(seconds);
  return std::max<std::int64_t>(0, leadFrames_ - QueuedFrames());
}

void SdlAudioDevice::Write(std::span<const float> samples) {
  if (lost_) return;
  // The sum of several sources can pass full scale; clip it here rather than let the hardware's
  // integer conversion wrap around. NaN cannot come from our clips, but would become silence.
  clipped_.resize(samples.size());
  std::transform(samples.begin(), samples.end(), clipped_.begin(), [](float sample) {
    return std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
  });
  const auto bytes = static_cast<Uint32>(clipped_.size() * sizeof(float));
  if (paused_) {
    SDL_PauseAudioDevice(id_, 0);
    paused_ = false;
  }
  if (SDL_QueueAudio(id_, clipped_.data(), bytes) != 0 && !reportedFailure_) {
    reportedFailure_ = true;
    Log::Error(std::string("Cannot queue audio: ") + SDL_GetError());
  }
}

}  // namespace engine
