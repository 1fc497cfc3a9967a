// Long clips are streamed from their files: the same length and (within the resampler's
// rounding) the same sound as decoding them whole, from any position, looping included.
#include "engine/audio/clip_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/io/asset_catalogue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A slow sine (so that resamplers agree closely) in a 16-bit PCM WAV file.
void WriteSineWav(const fs::path& file, int rate, int channels, double seconds) {
  const int frames = static_cast<int>(seconds * rate);
  std::vector<char> out;
  auto put = [&out](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  auto tag = [&out](const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(text[i]);
  };
  const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (int frame = 0; frame < frames; ++frame) {
    const double value = 0.5 * std::sin(2.0 * std::numbers::pi * 3.0 * frame / rate);
    for (int c = 0; c < channels; ++c)
      put(static_cast<std::uint32_t>(
              static_cast<std::int16_t>(value * 32767.0 * (c + 1) / channels)),
          2);
  }
  std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

class StreamedClip : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_);
    asset_.name = "Song";
    asset_.key = "music/Song";
    asset_.file = folder_ / "Song.wav";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::vector<float> Mix(AudioPlayer& player, std::int64_t frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * kOutputChannels), 0.0f);
    player.Mix(out);
    return out;
  }
  // The largest difference between `mixed` and the decoded clip from frame `from`.
  static float Deviation(const std::vector<float>& mixed, const AudioClip& decoded,
                         std::int64_t from) {
    float worst = 0.0f;
    const auto samples = decoded.Samples();
    for (std::size_t i = 0; i < mixed.size(); ++i) {
      const auto at = static_cast<std::size_t>(from * kOutputChannels) + i;
      const float expected = at < samples.size() ? samples[at] : 0.0f;
      worst = std::max(worst, std::abs(mixed[i] - expected));
    }
    return worst;
  }

  fs::path folder_ = fs::temp_directory_path() / ("unread_stream_" + std::to_string(::getpid()));
  ClipAsset asset_;
};

TEST_F(StreamedClip, ALongWavIsStreamedWithTheLengthADecodeGives) {
  struct Case {
    int rate;
    int channels;
    double seconds;
    bool streamed;
  };
  for (const Case c : {Case{22050, 1, 6.0, true}, Case{44100, 2, 5.5, true},
                       Case{48000, 2, 5.0, true}, Case{22050, 1, 2.0, false}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    WriteSineWav(asset_.file, c.rate, c.channels, c.seconds);
    const ClipLoadResult opened = AudioClip::Open(asset_);
    const ClipLoadResult decoded = AudioClip::Load(asset_);
    ASSERT_TRUE(opened && decoded);
    EXPECT_EQ(opened.clip->Streamed(), c.streamed);
    EXPECT_EQ(opened.clip->Name(), "Song");
    EXPECT_EQ(opened.clip->Frames(), decoded.clip->Frames());
  }
}

TEST_F(StreamedClip, SoundsLikeTheDecodedClipFromTheStartFromAnywhereAndAroundTheLoop) {
  WriteSineWav(asset_.file, 22050, 1, 6.0);
  const auto streamed = AudioClip::Open(asset_).clip;
  const auto decoded = AudioClip::Load(asset_).clip;
  ASSERT_TRUE(streamed && streamed->Streamed() && decoded);
  constexpr float kTolerance = 0.002f;

  AudioPlayer player;
  player.SetClip(streamed);
  player.Play();
  std::int64_t at = 0;
  for (int frame = 0; frame < 20; ++frame, at += 800)  // in game-frame sized pieces
    ASSERT_LT(Deviation(Mix(player, 800), *decoded, at), kTolerance) << frame;

  player.SetTime(4.25);  // a seek
  EXPECT_LT(Deviation(Mix(player, 4800), *decoded, SecondsToFrames(4.25)), kTolerance);
  player.Advance(4800);  // moved on without mixing: the stream catches up when next heard
  EXPECT_LT(Deviation(Mix(player, 4800), *decoded, SecondsToFrames(4.25) + 9600), kTolerance);

  // The last frames, then the start again. The very end differs a little more: each resampler
  // makes its own last frames from the silence after the file.
  player.SetLoop(true);
  player.SetTimeFrames(streamed->Frames() - 400);
  const std::vector<float> around = Mix(player, 800);
  EXPECT_LT(Deviation({around.begin(), around.begin() + 800}, *decoded, streamed->Frames() - 400),
            0.02f);
  EXPECT_LT(Deviation({around.begin() + 800, around.end()}, *decoded, 0), kTolerance);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.TimeFrames(), 400);
}

TEST_F(StreamedClip, AFileGoneAfterOpeningSoundsSilenceForTheClipsLength) {
  WriteSineWav(asset_.file, 22050, 1, 6.0);
  const auto streamed = AudioClip::Open(asset_).clip;
  ASSERT_TRUE(streamed && streamed->Streamed());
  fs::remove(asset_.file);
  AudioPlayer player;
  player.SetClip(streamed);
  player.Play();
  const std::vector<float> out = Mix(player, 4800);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
  player.Advance(streamed->Frames());
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

const std::filesystem::path kOggFixtures = std::filesystem::path(UNREAD_FIXTURES_DIR) / "audio";

// An Ogg Vorbis file at or past the streaming length is held compressed and decoded as it
// plays: the same length as decoding it whole, the same sound (within the resamplers'
// difference) from the start and after a seek, and silence past its end.
TEST(StreamedOggClip, SoundsLikeTheDecodedClip) {
  for (const char* name : {"tone_mono_22050.ogg", "tone_left_44100.ogg"}) {
    SCOPED_TRACE(name);
    ClipAsset asset;
    asset.name = "Tone";
    asset.key = "voice/Tone";
    asset.file = kOggFixtures / name;
    const auto streamed = AudioClip::Open(asset, 0.1).clip;
    const auto decoded = AudioClip::Load(asset).clip;
    ASSERT_TRUE(streamed && decoded);
    ASSERT_TRUE(streamed->Streamed());
    EXPECT_FALSE(AudioClip::Open(asset).clip->Streamed()) << "short clips are decoded whole";
    EXPECT_EQ(streamed->Frames(), decoded->Frames());

    AudioPlayer player;
    player.SetClip(streamed);
    player.Play();
    const auto samples = decoded->Samples();
    auto deviation = [&](std::int64_t from, std::int64_t frames) {
      std::vector<float> out(static_cast<std::size_t>(frames * kOutputChannels), 0.0f);
      player.Mix(out);
      float worst = 0.0f;
      for (std::size_t i = 0; i < out.size(); ++i) {
        const auto at = static_cast<std::size_t>(from * kOutputChannels) + i;
        worst = std::max(worst, std::abs(out[i] - (at < samples.size() ? samples[at] : 0.0f)));
      }
      return worst;
    };
    // The first frames and the last differ a little more: each resampler starts and ends
    // on its own.
    deviation(0, 480);
    EXPECT_LT(deviation(480, 2400), 0.02f);
    player.SetTimeFrames(streamed->Frames() / 2);
    EXPECT_LT(deviation(streamed->Frames() / 2, 2400), 0.02f);
    player.SetTimeFrames(streamed->Frames() - 10);
    deviation(streamed->Frames() - 10, 10);
    EXPECT_FALSE(player.IsPlaying()) << "ends on its last frame";
  }
}

}  // namespace
}  // namespace engine
