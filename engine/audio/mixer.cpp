/*
 * Keeps a tree of volume groups and multiplies their levels into one gain along the path to the
 * root. Game code can set a level through a named parameter that points at a group, and the next
 * gain computed uses it. A group must be added before it can be a parent or be exposed, and
 * nothing here removes one.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void MixerGroup::SetVolumeDb(float volumeDb) {
  if (std::isfinite(volumeDb)) volumeDb_.store(volumeDb, std::memory_order_relaxed);
}

double MixerGroup::Gain() const {
  return std::pow(10.0, static_cast<double>(VolumeDb()) / 20.0);
}

// A parent is set at construction and must already be in the mixer, so the walk cannot loop and
// ends at the master. A group at -20 dB under a master at -20 dB gives 0.1 * 0.1 = 0.01.
double MixerGroup::EffectiveGain() const {
  double gain = 1.0;
  for (const MixerGroup* group = this; group != nullptr; group = group->parent_) {
    gain *= group->Gain();
  }
  return gain;
}

AudioMixer::AudioMixer() {
  groups_.push_back(std::unique_ptr<MixerGroup>(new MixerGroup(std::string(kMasterName), nullptr)));
}

MixerGroup* AudioMixer::AddGroup(std::string name, MixerGroup& parent) {
  if (FindGroup(name) != nullptr || !Owns(parent)) {
    Log::Error("Cannot add mixer group \"" + name +
               "\": the name is taken or its parent is not in this mixer.");
    return nullptr;
  }
  groups_.push_back(std::unique_ptr<MixerGroup>(new MixerGroup(std::move(name), &parent)));
  return groups_.back().get();
}

MixerGroup* AudioMixer::FindGroup(std::string_view name) {
  auto found = std::find_if(groups_.begin(), groups_.end(),
                            [name](const auto& group) { return group->Name() == name; });
  return found == groups_.end() ? nullptr : found->get();
}

bool AudioMixer::ExposeVolume(std::string parameter, MixerGroup& group) {
  if (!Owns(group)) return false;
  // emplace keeps an existing entry, so a repeated name never redirects a parameter to another
  // group.
  return parameters_.emplace(std::move(parameter), &group).second;
}

bool AudioMixer::SetFloat(std::string_view parameter, float volumeDb) {
  auto found = parameters_.find(parameter);
  // Tested here as well, since SetVolumeDb drops such a value without telling its caller.
  if (found == parameters_.end() || !std::isfinite(volumeDb)) return false;
  found->second->SetVolumeDb(volumeDb);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& volumeDb) const {
  auto found = parameters_.find(parameter);
  if (found == parameters_.end()) return false;
  volumeDb = found->second->VolumeDb();
  return true;
}

// Compares addresses, so a group of the same name from another mixer is refused.
bool AudioMixer::Owns(const MixerGroup& group) const {
  return std::any_of(groups_.begin(), groups_.end(),
                     [&group](const auto& owned) { return owned.get() == &group; });
}

}  // namespace engine
