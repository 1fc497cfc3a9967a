#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
// frames at the group's level, in one unbroken run, and silence around them; also when the
// clip is what opens the output again after it was let go.
TEST(SdlAudioDeviceTest, DiskDriverReceivesTheClipWholeAtTheGroupsLevel) {
  for (const bool letGoFirst : {false, true}) {
    SCOPED_TRACE(letGoFirst ? "after the output was let go" : "with the output open");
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
      if (letGoFirst) {
        system.Update(SdlAudioDevice::kIdleSeconds);
        ASSERT_FALSE(static_cast<SdlAudioDevice&>(system.Device()).OutputOpen());
      }
      auto player = system.CreatePlayer();
      player->SetClip(test::ConstantClip(kClipFrames, 0.8f));
      player->SetOutputGroup(effects);
      player->Play();
      // The disk driver asks for buffers in real time; wait for it, with bounds far above what
      // it needs. The updates only tell the device that something sounds.
      for (int i = 0; i < 1000 && player->IsPlaying(); ++i) {
        system.Update(0.005);
        SDL_Delay(5);
      }
      ASSERT_FALSE(player->IsPlaying());
    }  // closing the device lets SDL finish writing the buffer it has mixed
    SDL_Quit();

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(static_cast<std::size_t>(fs::file_size(file) / sizeof(float)));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    const auto first =
        std::find_if(samples.begin(), samples.end(), [](float sample) { return sample != 0.0f; });
    ASSERT_NE(first, samples.end());
    const auto end = first + kClipFrames * 2;
    ASSERT_LE(end, samples.end());
    for (auto sample = first; sample != end; ++sample) ASSERT_NEAR(*sample, 0.4f, 0.0001f);
    EXPECT_TRUE(std::all_of(end, samples.end(), [](float sample) { return sample == 0.0f; }));
  }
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

// SDL's thread asks for the mix while the device plays: a player moves on with no update at all.
// Bounded by far more than the dummy driver's real-time buffers need.
bool MovesWithinASecond(const AudioPlayer& player) {
  const std::int64_t from = player.TimeFrames();
  for (int i = 0; i < 200 && player.TimeFrames() == from; ++i) SDL_Delay(5);
  return player.TimeFrames() != from;
}

// Quitting stops the sound at once and leaves the device to the end of the process: it is
// paused, takes nothing more, and is still open after the object is gone.
TEST(SdlAudioDeviceTest, StoppingForExitSilencesAndLeavesTheDeviceOpen) {
  SdlAudioDeviceOpenResult opened = OpenDummyDevice();
  if (!opened.device) GTEST_SKIP() << opened.error;
  const SDL_AudioDeviceID id = opened.device->Id();
  {
    AudioSystem system(std::move(opened.device));
    auto player = system.CreatePlayer();
    player->SetClip(test::ConstantClip(48000 * 5, 0.5f));
    player->Play();
    system.Update(0.01);
    ASSERT_TRUE(MovesWithinASecond(*player));
    auto& device = static_cast<SdlAudioDevice&>(system.Device());
    device.StopForExit();
    EXPECT_FALSE(device.WantsSamples());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED);
    const std::int64_t stopped = player->TimeFrames();
    system.Update(0.5);  // playback goes on, in silence, by the caller's clock
    EXPECT_EQ(player->TimeFrames(), stopped + 24000);
    EXPECT_TRUE(player->IsPlaying());
  }
  EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED) << "closed after all";
  SDL_Quit();
}

// In the background the device is paused and playback stands where it was, however long the
// updates say it has been; back in front it goes on.
TEST(SdlAudioDeviceTest, SuspendPausesSdlsDeviceAndPlaybackWithIt) {
  SdlAudioDeviceOpenResult opened = OpenDummyDevice();
  if (!opened.device) GTEST_SKIP() << opened.error;
  {
    AudioSystem system(std::move(opened.device));
    const auto id = static_cast<SdlAudioDevice&>(system.Device()).Id();
    auto player = system.CreatePlayer();
    player->SetClip(test::ConstantClip(48000 * 5, 0.5f));
    player->Play();
    system.Update(0.01);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PLAYING);
    ASSERT_TRUE(MovesWithinASecond(*player));
    system.Suspend();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED);
    const std::int64_t suspended = player->TimeFrames();
    system.Update(10.0);
    EXPECT_FALSE(MovesWithinASecond(*player));
    EXPECT_EQ(player->TimeFrames(), suspended);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED) << "a paused device is not lost";
    system.Resume();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PLAYING);
    system.Update(0.01);
    EXPECT_TRUE(MovesWithinASecond(*player));
    EXPECT_TRUE(system.Device().WantsSamples());
  }
  SDL_Quit();
}

// While something sounds the output stays open however long it plays. Once nothing has sounded
// for the idle period it is let go (SDL's thread stops waking) and nothing is due until a sound
// comes; that sound opens it again at once and is heard from its first frame.
TEST(SdlAudioDeviceTest, LetsTheOutputGoWhileNothingSoundsAndTakesItBackForTheNextSound) {
  SdlAudioDeviceOpenResult opened = OpenDummyDevice();
  if (!opened.device) GTEST_SKIP() << opened.error;
  {
    AudioSystem system(std::move(opened.device));
    auto& device = static_cast<SdlAudioDevice&>(system.Device());
    auto music = system.CreatePlayer();
    music->SetClip(test::ConstantClip(4800, 0.5f));
    music->SetLoop(true);
    music->Play();
    for (int i = 0; i < 4; ++i) system.Update(SdlAudioDevice::kIdleSeconds);
    EXPECT_TRUE(device.OutputOpen());
    EXPECT_EQ(system.NextUpdateDue(), SdlAudioDevice::kIdleSeconds) << "to notice the end";

    music->Stop();
    system.Update(SdlAudioDevice::kIdleSeconds * 0.75);
    EXPECT_TRUE(device.OutputOpen());
    EXPECT_DOUBLE_EQ(system.NextUpdateDue(), SdlAudioDevice::kIdleSeconds * 0.25);
    system.Update(SdlAudioDevice::kIdleSeconds * 0.25);
    EXPECT_FALSE(device.OutputOpen());
    EXPECT_TRUE(std::isinf(system.NextUpdateDue()));
    system.Update(60.0);
    EXPECT_FALSE(device.OutputOpen());

    auto tap = system.CreatePlayer();
    tap->SetClip(test::ConstantClip(48000, 0.5f));
    tap->Play();
    EXPECT_EQ(tap->TimeFrames(), 0) << "nothing plays while the output is let go";
    system.Update(0.01);
    EXPECT_TRUE(device.OutputOpen());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device.Id()), SDL_AUDIO_PLAYING);
    EXPECT_TRUE(MovesWithinASecond(*tap));
    EXPECT_TRUE(device.WantsSamples()) << "reopened, not lost";
  }
  SDL_Quit();
}

}  // namespace
}  // namespace engine
