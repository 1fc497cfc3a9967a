#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/simulated_audio_device.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (device_ == nullptr) device_ = std::make_unique<SimulatedAudioDevice>();
  device_->PullFrom([this](std::span<float> out) { MixPlayers(out); });
}

AudioSystem::~AudioSystem() {
  device_.reset();  // its thread stops before the players and the lock go
}

std::shared_ptr<AudioPlayer> AudioSystem::CreatePlayer() {
  auto player = std::make_shared<AudioPlayer>(lock_);
  const Guard guard(*lock_);
  players_.push_back(player);
  return player;
}

std::size_t AudioSystem::PlayerCount() const {
  const Guard guard(*lock_);
  return static_cast<std::size_t>(std::count_if(
      players_.begin(), players_.end(), [](const auto& player) { return !player.expired(); }));
}

bool AudioSystem::Sounding() const {
  const Guard guard(*lock_);
  return std::any_of(players_.begin(), players_.end(), [](const auto& weak) {
    const auto player = weak.lock();
    return player && player->Moving();
  });
}

double AudioSystem::NextUpdateDue() const {
  return device_->NextWriteDue(Sounding());
}

void AudioSystem::MixPlayers(std::span<float> out) {
  const Guard guard(*lock_);
  for (const auto& weak : players_) {
    if (auto player = weak.lock()) player->Mix(out);
  }
}

void AudioSystem::Update(double unscaledSeconds) {
  if (suspended_) return;
  {
    const Guard guard(*lock_);
    std::erase_if(players_, [](const auto& player) { return player.expired(); });
  }
  // The device is called without the lock: it may wait for its own thread, which takes it.
  const bool sounding = Sounding();
  device_->Tend(unscaledSeconds, sounding);
  const std::int64_t frames = device_->FramesDue(unscaledSeconds);
  if (frames <= 0) return;
  // Nothing moves, so there is nothing to advance either: a device that can rest is not fed
  // silence (the sound starts sooner, too, with no silence queued before it).
  if (device_->WantsSamples() && !sounding && device_->Rest()) return;
  if (!device_->WantsSamples()) {
    const Guard guard(*lock_);
    for (const auto& weak : players_) {
      if (auto player = weak.lock()) player->Advance(frames);
    }
    return;
  }
  mix_.assign(static_cast<std::size_t>(frames * kOutputChannels), 0.0f);
  MixPlayers(mix_);
  device_->Write(mix_);
}

void AudioSystem::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  device_->Suspend();
}

void AudioSystem::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  device_->Resume();
}

}  // namespace engine
