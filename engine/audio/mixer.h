#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One node of the mixer's tree. Its volume is kept in decibels, the unit in which designers and
// the settings screen speak of it; the gain is derived when mixing, in double, so that a level
// set as 20 * log10(x) comes back out as x.
class MixerGroup {
 public:
  MixerGroup(const MixerGroup&) = delete;
  MixerGroup& operator=(const MixerGroup&) = delete;

  const std::string& Name() const { return name_; }
  const MixerGroup* Parent() const { return parent_; }  // null for the master group

  float VolumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
  // Ignores infinities and NaN: one bad value must not silence or blow up everything below.
  void SetVolumeDb(float volumeDb);

  double Gain() const;           // 10^(dB/20) of this group alone
  double EffectiveGain() const;  // the product of the gains from here up to the master

 private:
  friend class AudioMixer;
  MixerGroup(std::string name, const MixerGroup* parent)
      : name_(std::move(name)), parent_(parent) {}

  std::string name_;
  const MixerGroup* parent_;
  // Set by the game, read by whichever thread mixes.
  std::atomic<float> volumeDb_ = 0.0f;
};

// A tree of groups under "Master", and float parameters exposed by name. An exposed parameter is
// a group's volume in decibels, so game code can set a channel's level without holding the group.
// Groups live as long as the mixer and never move: sources keep plain pointers to them.
class AudioMixer {
 public:
  static constexpr std::string_view kMasterName = "Master";

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  MixerGroup& Master() { return *groups_.front(); }

  // Null, with an error in the log, when the name is taken or the parent is not in this mixer:
  // groups are found by name from scene data, so names must be unique.
  MixerGroup* AddGroup(std::string name, MixerGroup& parent);
  MixerGroup* FindGroup(std::string_view name);

  // False when the parameter name is already exposed or the group is not in this mixer.
  bool ExposeVolume(std::string parameter, MixerGroup& group);

  // False for an unknown name. SetFloat also refuses infinities and NaN, keeping the old value.
  bool SetFloat(std::string_view parameter, float volumeDb);
  bool GetFloat(std::string_view parameter, float& volumeDb) const;

 private:
  bool Owns(const MixerGroup& group) const;

  std::vector<std::unique_ptr<MixerGroup>> groups_;
  std::map<std::string, MixerGroup*, std::less<>> parameters_;
};

}  // namespace engine
