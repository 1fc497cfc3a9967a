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

// A device that mixes on a thread of its own, with the test standing in for that thread.
class PullingDevice : public AudioDevice {
 public:
  bool PullFrom(Render render) override {
    render_ = std::move(render);
    return true;
  }
  void Tend(double seconds, bool sounding) override { tended.push_back({seconds, sounding}); }
  std::int64_t FramesDue(double) override { return 0; }
  bool WantsSamples() const override { return true; }
  void Write(std::span<const float>) override { ++writes; }

  std::vector<float> Pull(std::int64_t frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * kOutputChannels), 0.0f);
    render_(out);
    return out;
  }

  std::vector<std::pair<double, bool>> tended;
  int writes = 0;

 private:
  Render render_;
};

// Mixed in the buffers a device asks for or in the steps of the frames, the same players give
// the same samples; Update then moves nothing itself and tells the device whether anything
// sounds.
TEST(AudioSystemTest, APullingDeviceHearsWhatAWrittenOneWouldAndUpdateOnlyTendsIt) {
  CapturedSystem written;
  auto pulling = std::make_unique<PullingDevice>();
  PullingDevice& device = *pulling;
  AudioSystem pulled(std::move(pulling));
  MixerGroup* pulledMusic = pulled.Mixer().AddGroup("Music", pulled.Mixer().Master());
  written.music->SetVolumeDb(-6.0f);
  pulledMusic->SetVolumeDb(-6.0f);
  const auto music = test::RampClip(3000);
  const auto tap = ConstantClip(700, 0.125f);
  std::vector<std::shared_ptr<AudioPlayer>> players;
  for (AudioSystem* system : {&written.system, &pulled}) {
    auto player = system->CreatePlayer();
    player->SetClip(music);
    player->SetLoop(true);
    player->SetOutputGroup(system == &pulled ? pulledMusic : written.music);
    player->Play();
    player->PlayOneShot(tap, 0.5f);
    players.push_back(player);
  }

  for (int i = 0; i < 10; ++i) written.system.Update(1.0 / 60.0);  // 800 frames a step
  std::vector<float> heard;
  for (int i = 0; i < 8; ++i) {
    pulled.Update(1.0 / 60.0);
    const std::vector<float> buffer = device.Pull(1000);
    heard.insert(heard.end(), buffer.begin(), buffer.end());
  }
  ASSERT_EQ(written.device.Captured().size(), heard.size());
  EXPECT_EQ(written.device.Captured(), heard);
  EXPECT_EQ(players[1]->TimeFrames(), 8000 % 3000) << "moved by the pulls alone";
  EXPECT_EQ(device.writes, 0);

  players[1]->Stop();
  pulled.Update(0.25);
  ASSERT_EQ(device.tended.size(), 9u);
  EXPECT_TRUE(device.tended.front().second);
  EXPECT_EQ(device.tended.back(), std::make_pair(0.25, false));
  EXPECT_EQ(players[1]->TimeFrames(), 0);
}

}  // namespace
}  // namespace engine
