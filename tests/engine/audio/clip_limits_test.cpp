// A clip's channel count and length are read from its header and refused past the limits
// before anything is decoded, by the game's decoder, its streaming and the checker's measure
// alike; the measure decodes a clip a chunk at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_measure.h"
#include "engine/io/asset_catalogue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kMedia = fs::path(UNREAD_FIXTURES_DIR) / "content/media/audio";

std::vector<std::byte> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> chars((std::istreambuf_iterator<char>(in)), {});
  const auto* data = reinterpret_cast<const std::byte*>(chars.data());
  return {data, data + chars.size()};
}

struct Case {
  const char* file;
  std::string refusal;  // a part of every path's error; empty when the clip is played
};

TEST(ClipLimits, ChannelsAndLengthAreRefusedFromTheHeaderByEveryPath) {
  const std::string sixteen = "it has 16 channels, and the game plays 1 to 8";
  const Case cases[] = {
      {"Fine.ogg", ""},
      {"Fine.wav", ""},
      {"Sixteen.ogg", sixteen},  // 16 channels, 0.05 s
      {"Many.wav", sixteen},     // 16 channels of PCM
      // A tone of a quarter of a second whose last page claims 11 minutes.
      {"Endless.ogg", "it lasts 11 min 0 s by its header, and a clip may last at most 10 min 0 s"},
  };
  AssetCatalogue catalogue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto& asset = static_cast<const ClipAsset&>(
        catalogue.Add(AssetKind::Clip, fs::path(c.file).stem().string(), kMedia / c.file));
    const ClipLoadResult decoded = AudioClip::Decode(asset.name, Bytes(asset.file));
    // Streamed from the first second, as a long clip is.
    const ClipLoadResult opened = AudioClip::Open(asset, 0.0);
    const ClipMeasure measure = MeasureClip(asset);
    if (c.refusal.empty()) {
      EXPECT_TRUE(decoded) << decoded.error;
      EXPECT_TRUE(opened) << opened.error;
      EXPECT_TRUE(measure.ok) << measure.error;
      continue;
    }
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.error.find(c.refusal), std::string::npos) << decoded.error;
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find(c.refusal), std::string::npos) << opened.error;
    EXPECT_FALSE(measure.ok);
    EXPECT_EQ(measure.error, c.refusal);
  }
}

// A compressed WAV is decoded whole by SDL, so its length is read from its header first: 11
// minutes of A-law at 1000 samples a second (660 KB) is refused before it is decoded.
TEST(ClipLimits, ACompressedWavIsMeasuredFromItsHeaderBeforeDecoding) {
  constexpr std::uint32_t kRate = 1000;
  constexpr std::uint32_t kData = kRate * 660;
  std::vector<std::byte> wav;
  const auto put = [&wav](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) wav.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
  };
  const auto tag = [&wav](const char* text) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::byte>(text[i]));
  };
  tag("RIFF");
  put(4 + 8 + 18 + 8 + kData, 4);
  tag("WAVE");
  tag("fmt ");
  put(18, 4);
  put(6, 2);  // A-law
  put(1, 2);
  put(kRate, 4);
  put(kRate, 4);
  put(1, 2);
  put(8, 2);
  put(0, 2);
  tag("data");
  put(kData, 4);
  wav.resize(wav.size() + kData, std::byte{0xD5});
  const ClipLoadResult decoded = AudioClip::Decode("Long", wav);
  EXPECT_FALSE(decoded);
  EXPECT_NE(decoded.error.find("it lasts 11 min 0 s by its header"), std::string::npos)
      << decoded.error;
}

TEST(ClipLimits, TheMeasureGivesWhatTheFileHolds) {
  AssetCatalogue catalogue;
  const auto& ogg = static_cast<const ClipAsset&>(catalogue.Add(
      AssetKind::Clip, "tone", fs::path(UNREAD_FIXTURES_DIR) / "audio/tone_left_44100.ogg"));
  const ClipMeasure measure = MeasureClip(ogg);
  ASSERT_TRUE(measure.ok) << measure.error;
  EXPECT_EQ(measure.channels, 2);
  EXPECT_EQ(measure.rate, 44100);
  EXPECT_NEAR(measure.seconds, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
