#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "tests/engine/audio/test_audio.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct RemovedAtExit {
  ~RemovedAtExit() {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
  fs::path path;
};

// End to end through SDL's disk driver, which writes what it would play to a raw file (floats
// here, since that is the format we open the device with): the file must hold exactly the clip's
// frames at the group's level, and silence around them.
TEST(SdlAudioDeviceTest, DiskDriverReceivesTheClipAtTheGroupsLevel) {
  const fs::path file =
      fs::temp_directory_path() / ("unread_disk_audio_" + std::to_string(::getpid()) + ".raw");
  const RemovedAtExit cleanup{file};
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no SDL audio: " << SDL_GetError();
  SdlAudioDeviceOpenResult opened = SdlAudioDevice::Open();
  if (!opened.device) {
    SDL_Quit();
    GTEST_SKIP() << opened.error;
  }

  constexpr std::int64_t kClipFrames = 9600;  // 0.2 s
  {
    AudioSystem system(std::move(opened.device));
    MixerGroup* effects = system.Mixer().AddGroup("Effects", system.Mixer().Master());
    effects->SetVolumeDb(-6.02f);
    auto player = system.CreatePlayer();
    player->SetClip(test::ConstantClip(kClipFrames, 0.8f));
    player->SetOutputGroup(effects);
    player->Play();
    auto& device = static_cast<SdlAudioDevice&>(system.Device());
    // The disk driver drains in real time; wait for it, with bounds far above what it needs.
    // Once the clip has been mixed, stop updating so that no more silence is queued behind it.
    for (int i = 0; i < 1000 && player->IsPlaying(); ++i) {
      system.Update(0.005);
      SDL_Delay(5);
    }
    for (int i = 0; i < 1000 && device.QueuedFrames() > 0; ++i) SDL_Delay(5);
    ASSERT_FALSE(player->IsPlaying());
    ASSERT_EQ(device.QueuedFrames(), 0);
  }  // closing the device lets SDL finish writing what it has taken from the queue
  SDL_Quit();

  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples(static_cast<std::size_t>(fs::file_size(file) / sizeof(float)));
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * sizeof(float)));
  std::int64_t sounding = 0;
  for (float sample : samples) {
    if (sample == 0.0f) continue;
    ++sounding;
    ASSERT_NEAR(sample, 0.4f, 0.0001f);
  }
  EXPECT_EQ(sounding, kClipFrames * 2);
}

// SDL's dummy driver: a device with a thread of its own that plays nothing.
SdlAudioDeviceOpenResult OpenDummyDevice() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0)
    return {nullptr, std::string("no SDL audio: ") + SDL_GetError()};
  SdlAudioDeviceOpenResult opened = SdlAudioDevice::Open();
  if (!opened.device) SDL_Quit();
  return opened;
}

// Quitting stops the sound at once and leaves the device to the end of the process: it is
// paused, holds nothing more, takes nothing more, and is still open after the object is gone.
TEST(SdlAudioDeviceTest, StoppingForExitSilencesAndLeavesTheDeviceOpen) {
  SdlAudioDeviceOpenResult opened = OpenDummyDevice();
  if (!opened.device) GTEST_SKIP() << opened.error;
  const SDL_AudioDeviceID id = opened.device->Id();
  {
    AudioSystem system(std::move(opened.device));
    auto player = system.CreatePlayer();
    player->SetClip(test::ConstantClip(48000, 0.5f));
    player->Play();
    system.Update(0.01);
    auto& device = static_cast<SdlAudioDevice&>(system.Device());
    ASSERT_GT(device.QueuedFrames(), 0);
    device.StopForExit();
    EXPECT_EQ(device.QueuedFrames(), 0);
    EXPECT_FALSE(device.WantsSamples());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED);
    system.Update(0.5);  // playback goes on, in silence
    EXPECT_EQ(device.QueuedFrames(), 0);
    EXPECT_TRUE(player->IsPlaying());
  }
  EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED) << "closed after all";
  SDL_Quit();
}

TEST(SdlAudioDeviceTest, SuspendPausesSdlsDeviceAndResumeStartsItAgain) {
  SdlAudioDeviceOpenResult opened = OpenDummyDevice();
  if (!opened.device) GTEST_SKIP() << opened.error;
  {
    AudioSystem system(std::move(opened.device));
    const auto id = static_cast<SdlAudioDevice&>(system.Device()).Id();
    auto player = system.CreatePlayer();
    player->SetClip(test::ConstantClip(48000, 0.5f));
    player->Play();
    system.Update(0.01);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PLAYING);
    system.Suspend();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED);
    system.Update(0.01);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED) << "a paused device is not lost";
    system.Resume();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PLAYING);
    system.Update(0.01);
    EXPECT_TRUE(system.Device().WantsSamples());
  }
  SDL_Quit();
}

// With nothing sounding the device is fed no silence: what was queued plays out, then the
// device pauses and asks for no more writes until a sound starts, which wakes it at once.
TEST(SdlAudioDeviceTest, RestsWhileNothingSoundsAndWakesForTheNextSound) {
  SdlAudioDeviceOpenResult opened = OpenDummyDevice();
  if (!opened.device) GTEST_SKIP() << opened.error;
  {
    AudioSystem system(std::move(opened.device));
    auto& device = static_cast<SdlAudioDevice&>(system.Device());
    auto player = system.CreatePlayer();
    player->SetClip(test::ConstantClip(48000, 0.5f));  // 1 s
    player->Play();
    system.Update(0.01);
    EXPECT_LE(system.NextUpdateDue(), SdlAudioDevice::kDefaultLeadSeconds);
    player->Stop();
    // Bounds far above what the dummy driver needs to drain the clip in real time.
    for (int i = 0; i < 400 && (player->IsPlaying() || !device.Paused()); ++i) {
      system.Update(0.005);
      SDL_Delay(5);
    }
    ASSERT_FALSE(player->IsPlaying());
    EXPECT_TRUE(device.Paused());
    EXPECT_EQ(device.QueuedFrames(), 0);
    EXPECT_TRUE(std::isinf(system.NextUpdateDue()));
    system.Update(0.1);
    EXPECT_EQ(device.QueuedFrames(), 0) << "silence was queued while resting";

    player->Play();
    system.Update(0.01);
    EXPECT_FALSE(device.Paused());
    EXPECT_GT(device.QueuedFrames(), 0);
    EXPECT_LE(system.NextUpdateDue(), SdlAudioDevice::kDefaultLeadSeconds);
  }
  SDL_Quit();
}

}  // namespace
}  // namespace engine
