#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/simulated_audio_device.h"
#include "tests/engine/audio/test_audio.h"

namespace engine {
namespace {

using test::ConstantClip;

// A system on a capturing simulated device, with the game's usual groups.
struct CapturedSystem {
  CapturedSystem()
      : system(std::make_unique<SimulatedAudioDevice>(SimulatedAudioDevice::Capture::Yes)),
        device(static_cast<SimulatedAudioDevice&>(system.Device())) {
    AudioMixer& mixer = system.Mixer();
    music = mixer.AddGroup("Music", mixer.Master());
    effects = mixer.AddGroup("Effects", mixer.Master());
    mixer.ExposeVolume("MusicVolume", *music);
    mixer.ExposeVolume("EffectsVolume", *effects);
  }
  AudioSystem system;
  SimulatedAudioDevice& device;
  MixerGroup* music;
  MixerGroup* effects;
};

TEST(AudioSystemTest, FixedStepsEndAClipOnTheSameFrameEveryRun) {
  struct Case {
    double step;
    int stepsPlaying;  // steps after which the clip still plays; it ends on the next one
    double clipSeconds;
  };
  const std::vector<Case> cases = {
      {1.0 / 60.0, 59, 1.0},
      {1.0 / 60.0, 2, 0.05},    // 2400 frames: three steps of 800
      {1.0 / 144.0, 143, 1.0},  // 333.33 frames a step: remainders add up, none are lost
      {0.1, 2, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    AudioSystem system;  // headless: nothing is mixed, time still moves
    auto player = system.CreatePlayer();
    player->SetClip(
        ConstantClip(static_cast<std::int64_t>(std::lround(c.clipSeconds * kOutputRate)), 0.5f));
    player->Play();
    for (int i = 0; i < c.stepsPlaying; ++i) system.Update(c.step);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), c.stepsPlaying * c.step, 1.0 / kOutputRate);
    system.Update(c.step);
    EXPECT_FALSE(player->IsPlaying());
  }
}

TEST(AudioSystemTest, BrokenStepsMoveNothing) {
  AudioSystem system;
  auto player = system.CreatePlayer();
  player->SetClip(ConstantClip(4800, 0.5f));
  player->Play();
  for (double step : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    system.Update(step);
  }
  EXPECT_EQ(player->TimeFrames(), 0);
  EXPECT_TRUE(player->IsPlaying());
}

TEST(AudioSystemTest, AGroupAtMinusSixDecibelsHalvesTheAmplitudeOfTheMix) {
  CapturedSystem audio;
  ASSERT_TRUE(audio.system.Mixer().SetFloat("EffectsVolume", -6.02f));
  auto effect = audio.system.CreatePlayer();
  effect->SetClip(ConstantClip(48000, 0.8f));
  effect->SetOutputGroup(audio.effects);
  effect->Play();
  audio.system.Update(0.1);
  const std::vector<float>& out = audio.device.Captured();
  ASSERT_EQ(out.size(), 2u * 4800u);
  for (float sample : out) ASSERT_NEAR(sample, 0.4f, 0.0001f);

  // A second source in another group at 0 dB adds its full level; the master scales both.
  auto music = audio.system.CreatePlayer();
  music->SetClip(ConstantClip(48000, 0.1f));
  music->SetOutputGroup(audio.music);
  music->Play();
  audio.system.Mixer().Master().SetVolumeDb(-6.02f);
  audio.device.ClearCaptured();
  audio.system.Update(0.01);
  ASSERT_EQ(audio.device.Captured().size(), 2u * 480u);
  EXPECT_NEAR(audio.device.Captured()[0], (0.4f + 0.1f) / 2.0f, 0.0001f);
}

TEST(AudioSystemTest, PlayersAreMixedOnlyWhileSomeoneHoldsThem) {
  CapturedSystem audio;
  auto kept = audio.system.CreatePlayer();
  auto dropped = audio.system.CreatePlayer();
  for (auto* player : {kept.get(), dropped.get()}) {
    player->SetClip(ConstantClip(48000, 0.25f));
    player->Play();
  }
  EXPECT_EQ(audio.system.PlayerCount(), 2u);
  dropped.reset();
  EXPECT_EQ(audio.system.PlayerCount(), 1u);
  audio.system.Update(0.01);
  EXPECT_EQ(audio.device.Captured()[0], 0.25f);
  EXPECT_EQ(kept->TimeFrames(), 480);
}

// In the background nothing is heard and nothing moves on unheard: a voice message waits at the
// word it had reached, however long the game was away and whatever the frames report.
TEST(AudioSystemTest, WhileSuspendedEveryPlayerStandsWhereItWas) {
  CapturedSystem audio;
  auto player = audio.system.CreatePlayer();
  player->SetClip(ConstantClip(48000, 0.25f));
  player->Play();
  audio.system.Update(0.01);
  ASSERT_EQ(player->TimeFrames(), 480);

  audio.system.Suspend();
  audio.system.Suspend();  // twice is once
  EXPECT_TRUE(audio.system.Suspended());
  audio.device.ClearCaptured();
  for (int i = 0; i < 10; ++i) audio.system.Update(0.5);
  EXPECT_EQ(player->TimeFrames(), 480);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(audio.device.Captured().empty());

  audio.system.Resume();
  EXPECT_FALSE(audio.system.Suspended());
  audio.system.Update(0.01);
  EXPECT_EQ(player->TimeFrames(), 960);
  EXPECT_EQ(audio.device.Captured().size(), 2u * 480u);
}

}  // namespace
}  // namespace engine
