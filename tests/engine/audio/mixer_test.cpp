/*
 * Checks how decibel levels become linear gains in a tree of mixer groups, and how exposed
 * parameter names reach those groups. The tests set a level by name or on a group, then read it
 * back as decibels or as the gain multiplied up to the master. Refused calls are covered too,
 * along with what must still hold after them.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

// The layout a game typically builds: three channels under the master, each exposed by name.
struct ThreeChannels {
  ThreeChannels() {
    // A refused AddGroup returns null, but these names are distinct in a fresh mixer, so the
    // dereferences below hold.
    music = mixer.AddGroup("Music", mixer.Master());
    effects = mixer.AddGroup("Effects", mixer.Master());
    dialogue = mixer.AddGroup("Dialogue", mixer.Master());
    mixer.ExposeVolume("MusicVolume", *music);
    mixer.ExposeVolume("EffectsVolume", *effects);
    mixer.ExposeVolume("DialogueVolume", *dialogue);
  }
  AudioMixer mixer;
  MixerGroup* music;
  MixerGroup* effects;
  MixerGroup* dialogue;
};

TEST(MixerTest, ExposedVolumeInDecibelsSetsTheGroupsGain) {
  struct Case {
    float decibels;
    double gain;
    double tolerance;
  };
  // Gain is 10^(dB/20): -80 gives 10^-4, and -6.02 gives about 0.500035, hence its wider
  // tolerance. Zero must give exactly 1, and positive levels amplify rather than stop at 1.
  const std::vector<Case> cases = {
      {0.0f, 1.0, 0.0},
      {-80.0f, 0.0001, 1e-12},
      {-6.02f, 0.5, 1e-4},
      {static_cast<float>(20.0 * std::log10(0.25)), 0.25, 1e-7},  // a slider at 0.25
      {static_cast<float>(20.0 * std::log10(0.75)), 0.75, 1e-7},
      {6.0206f, 2.0, 1e-4},
  };
  ThreeChannels channels;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    ASSERT_TRUE(channels.mixer.SetFloat("DialogueVolume", c.decibels));
    // No case uses this value, so a read that reports success without writing fails the
    // comparison.
    float readBack = 1234.0f;
    ASSERT_TRUE(channels.mixer.GetFloat("DialogueVolume", readBack));
    EXPECT_EQ(readBack, c.decibels);
    EXPECT_NEAR(channels.dialogue->EffectiveGain(), c.gain, c.tolerance);
    EXPECT_EQ(channels.music->EffectiveGain(), 1.0);  // the other channels keep their level
  }
}

TEST(MixerTest, UnknownParametersAndNonFiniteLevelsAreRefused) {
  ThreeChannels channels;
  ASSERT_TRUE(channels.mixer.SetFloat("MusicVolume", -12.0f));
  float out = 7.0f;
  // Lookup is case-sensitive: this differs from the exposed name only in its first letter.
  EXPECT_FALSE(channels.mixer.GetFloat("musicVolume", out));
  EXPECT_FALSE(channels.mixer.GetFloat("Music", out));  // a group name is not a parameter
  EXPECT_EQ(out, 7.0f);
  EXPECT_FALSE(channels.mixer.SetFloat("VoiceVolume", 0.0f));
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(channels.mixer.SetFloat("MusicVolume", bad));
  }
  ASSERT_TRUE(channels.mixer.GetFloat("MusicVolume", out));
  EXPECT_EQ(out, -12.0f);
}

TEST(MixerTest, GainIsTheProductAlongTheParents) {
  AudioMixer mixer;
  MixerGroup* effects = mixer.AddGroup("Effects", mixer.Master());
  MixerGroup* clicks = mixer.AddGroup("Clicks", *effects);
  ASSERT_NE(clicks, nullptr);
  mixer.Master().SetVolumeDb(-6.0f);
  effects->SetVolumeDb(-10.0f);
  clicks->SetVolumeDb(-4.0f);
  // Multiplying gains adds decibels: -6 - 10 - 4 = -20 dB, a gain of 0.1.
  EXPECT_NEAR(clicks->EffectiveGain(), std::pow(10.0, -20.0 / 20.0), 1e-12);
  EXPECT_EQ(clicks->Parent(), effects);
  EXPECT_EQ(mixer.Master().Parent(), nullptr);
  EXPECT_EQ(mixer.FindGroup("Clicks"), clicks);
  EXPECT_EQ(mixer.FindGroup("Master"), &mixer.Master());
  EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);
}

TEST(MixerTest, NamesAreUniqueAndGroupsBelongToOneMixer) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  ThreeChannels channels;
  AudioMixer other;
  EXPECT_EQ(channels.mixer.AddGroup("Music", channels.mixer.Master()), nullptr);
  EXPECT_EQ(channels.mixer.AddGroup("Master", *channels.music), nullptr);
  EXPECT_EQ(channels.mixer.AddGroup("Stray", other.Master()), nullptr);
  // One error for each refused AddGroup. The count is taken before the refused exposures, so it
  // says nothing about whether those log.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
  EXPECT_FALSE(channels.mixer.ExposeVolume("MusicVolume", *channels.effects));
  // The name is free in this mixer; the refusal comes from the group belonging to another one.
  EXPECT_FALSE(other.ExposeVolume("MusicVolume", *channels.music));
  // The refused exposure did not take the name over.
  ASSERT_TRUE(channels.mixer.SetFloat("MusicVolume", -3.0f));
  EXPECT_EQ(channels.music->VolumeDb(), -3.0f);
  EXPECT_EQ(channels.effects->VolumeDb(), 0.0f);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
