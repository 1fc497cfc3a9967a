/*
 * Moves all live players on by the same number of frames per update. The device turns elapsed
 * seconds into frames; then the players either just advance, or add their sound into one shared
 * buffer that is written once.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/simulated_audio_device.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (device_ == nullptr) device_ = std::make_unique<SimulatedAudioDevice>();
}

std::shared_ptr<AudioPlayer> AudioSystem::CreatePlayer() {
  auto player = std::make_shared<AudioPlayer>();
  players_.push_back(player);
  return player;
}

std::size_t AudioSystem::PlayerCount() const {
  return static_cast<std::size_t>(std::count_if(
      players_.begin(), players_.end(), [](const auto& player) { return !player.expired(); }));
}

void AudioSystem::Update(double unscaledSeconds) {
  if (suspended_) return;
  // Expired entries are removed only here, which is why PlayerCount has to skip them itself.
  std::erase_if(players_, [](const auto& player) { return player.expired(); });
  const std::int64_t frames = device_->FramesDue(unscaledSeconds);
  if (frames <= 0) return;
  if (!device_->WantsSamples()) {
    for (const auto& weak : players_) {
      if (auto player = weak.lock()) player->Advance(frames);
    }
    return;
  }
  // Mix adds to what is there, so the buffer must start at zero; 800 stereo frames take 1600
  // floats.
  mix_.assign(static_cast<std::size_t>(frames * kOutputChannels), 0.0f);
  for (const auto& weak : players_) {
    if (auto player = weak.lock()) player->Mix(mix_);
  }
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
