/*
 * Sound data is turned into clips from files, from bytes in memory and from raw samples, and the
 * outcome is checked as interleaved stereo floats at 48000 frames a second. Good input is judged
 * by name, length and level, bad input by a failed result with an error text. WAV input is built
 * in memory by a helper, while the Ogg input comes from fixtures, which some tests then damage
 * byte by byte. Only the tests that need files on disk use the fixture class with its scratch
 * folder.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/io/asset_catalogue.h"
#include "tests/engine/audio/test_audio.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::MakeWav;
using test::WavEncoding;

const fs::path kFixtures = fs::path(UNREAD_FIXTURES_DIR) / "audio";

// A scratch folder of its own per test, removed afterwards.
class AudioClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id are both in the path, so tests running at the same time
    // in separate processes do not share a folder.
    dir_ = fs::temp_directory_path() /
           (std::string("unread_audio_clip_") + info->name() + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& fileName, std::span<const std::byte> bytes) {
    const fs::path path = dir_ / fileName;
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the caller loads the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  fs::path dir_;
};

// Largest difference between a channel's samples and `level`, over the frames of the clip that
// lie away from its ends (where a resampler's filter may ramp in and out).
double WorstDeviation(const AudioClip& clip, int channel, double level) {
  const std::span<const float> samples = clip.Samples();
  // A clip of 128 frames or fewer has nothing between the two margins, and the result would be 0
  // whatever it holds. Clips measured this way have to be longer.
  const std::int64_t margin = 64;
  double worst = 0.0;
  for (std::int64_t frame = margin; frame + margin < clip.Frames(); ++frame) {
    // Samples alternate left and right, so frame 100 has its left sample at 200 and its right one
    // at 201.
    const float sample = samples[static_cast<std::size_t>(frame * 2 + channel)];
    worst = std::max(worst, std::abs(static_cast<double>(sample) - level));
  }
  return worst;
}

// Unlike the deviation above, this covers the whole clip, ends included, and ignores the sign.
double Peak(const AudioClip& clip, int channel) {
  const std::span<const float> samples = clip.Samples();
  double peak = 0.0;
  for (std::int64_t frame = 0; frame < clip.Frames(); ++frame) {
    peak = std::max(
        peak,
        std::abs(static_cast<double>(samples[static_cast<std::size_t>(frame * 2 + channel)])));
  }
  return peak;
}

struct WavCase {
  const char* label;
  WavEncoding encoding;
  int rate;
  std::vector<double> levels;  // per channel of the file
  double seconds;
  std::vector<double> expected;  // left and right after conversion
};

TEST_F(AudioClipFiles, DecodesWavFilesOfEveryCommonShapeToStereoAtTheOutputRate) {
  // A mono file is expected at the same level on both sides. The negative levels would expose a
  // lost sign, and the unequal ones swapped channels.
  const std::vector<WavCase> cases = {
      {"16-bit mono 44.1 kHz", WavEncoding::Pcm16, 44100, {0.5}, 0.5, {0.5, 0.5}},
      {"16-bit stereo 22.05 kHz", WavEncoding::Pcm16, 22050, {0.25, -0.5}, 0.25, {0.25, -0.5}},
      {"8-bit mono 8 kHz", WavEncoding::Pcm8, 8000, {0.5}, 0.125, {0.5, 0.5}},
      {"float stereo 48 kHz", WavEncoding::Float32, 48000, {0.3, -0.7}, 0.1, {0.3, -0.7}},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Rounding matters for the second case: 0.25 s at 22050 Hz is 5512.5 frames, which becomes
    // 5513. The length is then off by about 0.00002 s, well within the tolerance.
    const int frames = static_cast<int>(std::lround(c.seconds * c.rate));
    // Every case overwrites the same file, and the clip's name is that file's name without its
    // extension.
    const fs::path file = Write("click.wav", MakeWav(c.encoding, c.rate, c.levels, frames));
    const ClipLoadResult result = AudioClip::Load(file);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->Name(), "click");
    EXPECT_NEAR(result.clip->Length(), c.seconds, 0.001);
    EXPECT_LT(WorstDeviation(*result.clip, 0, c.expected[0]), 0.002);
    EXPECT_LT(WorstDeviation(*result.clip, 1, c.expected[1]), 0.002);
  }
}

TEST(AudioClipTest, WavAlreadyInTheOutputFormatIsCopiedSampleForSample) {
  const ClipLoadResult result =
      AudioClip::Decode("exact", MakeWav(WavEncoding::Float32, kOutputRate, {0.1, -0.2}, 4801));
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->Frames(), 4801);
  EXPECT_DOUBLE_EQ(result.clip->Length(), 4801.0 / 48000.0);
  // With no resampling or change of sample format, the floats can be compared exactly. The counter
  // lives in the lambda: even positions are left samples, odd ones right.
  EXPECT_TRUE(std::all_of(result.clip->Samples().begin(), result.clip->Samples().end(),
                          [i = 0](float s) mutable { return s == (i++ % 2 == 0 ? 0.1f : -0.2f); }));
}

TEST(AudioClipTest, DecodesOggVorbisFixtures) {
  struct OggCase {
    const char* file;
    double seconds;
    double leftPeak;
    double rightPeak;
  };
  // Made by tools/make_audio_fixtures.sh: a 440 Hz tone at half scale.
  const std::vector<OggCase> cases = {
      {"tone_mono_22050.ogg", 0.25, 0.5, 0.5},
      {"tone_left_44100.ogg", 0.5, 0.5, 0.0},
  };
  for (const OggCase& c : cases) {
    SCOPED_TRACE(c.file);
    const ClipLoadResult result = AudioClip::Load(kFixtures / c.file);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->Name(), fs::path(c.file).stem().string());
    EXPECT_NEAR(result.clip->Length(), c.seconds, 0.001);
    // Vorbis is lossy and a tone has no constant level, so the peak is compared, with a wider
    // tolerance than for WAV. The second fixture sounds on the left only, and its right side must
    // stay near silence.
    EXPECT_NEAR(Peak(*result.clip, 0), c.leftPeak, 0.05);
    EXPECT_NEAR(Peak(*result.clip, 1), c.rightPeak, 0.05);
  }
}

TEST(AudioClipTest, LoadsACatalogueEntryUnderTheEntrysName) {
  ClipAsset asset;
  asset.key = "calls/MiaWelcome";
  asset.name = "MiaWelcome";
  asset.file = kFixtures / "tone_mono_22050.ogg";
  const ClipLoadResult result = AudioClip::Load(asset);
  ASSERT_TRUE(result) << result.error;
  // The file's own name would have given tone_mono_22050; the entry's name takes its place.
  EXPECT_EQ(result.clip->Name(), "MiaWelcome");
}

// The clips the game ships, as the game finds them: every call, voice note and sound decodes
// with the game's own decoders, and none is empty.
TEST(AudioClipTest, EveryClipTheGameShipsDecodes) {
  const AssetCatalogue catalogue = AssetCatalogue::Scan(fs::path(UNREAD_SOURCE_DIR) / "assets");
  const std::vector<const AssetFile*> clips = catalogue.All(AssetKind::Clip);
  // An empty scan would otherwise pass, since the loop would have nothing to decode.
  ASSERT_FALSE(clips.empty());
  for (const AssetFile* file : clips) {
    const ClipLoadResult result = AudioClip::Load(*catalogue.FindClip(file->key));
    ASSERT_TRUE(result) << result.error;
    EXPECT_GT(result.clip->Length(), 0.0) << file->key;
  }
}

std::vector<std::byte> Bytes(std::string_view text) {
  const auto* begin = reinterpret_cast<const std::byte*>(text.data());
  return {begin, begin + text.size()};
}

std::vector<std::byte> Prefix(std::vector<std::byte> bytes, std::size_t length) {
  // The minimum keeps a length beyond the end from growing the data with zero bytes.
  bytes.resize(std::min(length, bytes.size()));
  return bytes;
}

std::vector<std::byte> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The parentheses around the first iterator keep this from being read as a function declaration.
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// The Ogg file with the comment count of its comment header (at the start of the second page)
// replaced. A count whose table size overflows an int once made the decoder write past its
// buffers.
std::vector<std::byte> WithCommentCount(std::vector<std::byte> ogg, std::uint32_t count) {
  auto le32 = [&ogg](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(ogg[at + i]) << (8 * i);
    return value;
  };
  // Byte 26 of an Ogg page holds its number of segments, and the table of their sizes starts at
  // byte 27. The page's length is therefore 27, plus the table, plus the sum of its entries, and
  // the second page begins right there.
  const auto segments = static_cast<std::size_t>(ogg[26]);
  std::size_t page = 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) page += static_cast<std::size_t>(ogg[27 + i]);
  EXPECT_EQ(std::memcmp(ogg.data() + page, "OggS", 4), 0);
  const std::size_t packet = page + 27 + static_cast<std::size_t>(ogg[page + 26]);
  EXPECT_EQ(ogg[packet], std::byte{3});
  // The packet opens with a type byte and the six letters of "vorbis", so the vendor text's length
  // is at offset 7 and the text at 11. The count follows it: a vendor text of 20 bytes would put
  // it at offset 31.
  const std::size_t at = packet + 11 + le32(packet + 7);
  for (std::size_t i = 0; i < 4; ++i)
    ogg[at + i] = static_cast<std::byte>((count >> (8 * i)) & 0xFF);
  return ogg;
}

TEST(AudioClipTest, DamagedDataIsAnErrorNamingTheClip) {
  const std::vector<std::byte> wav = MakeWav(WavEncoding::Pcm16, 44100, {0.5}, 1000);
  std::vector<std::byte> noChannels = wav;
  noChannels[22] = std::byte{0};  // the fmt chunk's channel count
  std::vector<std::byte> hugeData = wav;
  // The size is stored low byte first in bytes 40 to 43, so this changes its highest byte: 2000
  // bytes of samples, 0x000007D0, become 0xFE0007D0.
  hugeData[43] = std::byte{0xFE};  // the data chunk now claims almost 4 GB
  std::vector<std::byte> ogg = ReadFile(kFixtures / "tone_mono_22050.ogg");
  std::vector<std::byte> oggScrambled = ogg;
  // The first page's header takes 27 bytes and one table entry, so the damage starts at the packet
  // inside it and the page itself is still recognised.
  for (std::size_t i = 28; i < 200 && i < oggScrambled.size(); ++i)
    oggScrambled[i] ^= std::byte{0x5A};
  const std::vector<std::pair<const char*, std::vector<std::byte>>> cases = {
      {"empty", {}},
      {"plain text", Bytes("hello, this is not a sound")},
      {"WAV cut inside its header", Prefix(wav, 30)},
      {"WAV with no channels", noChannels},
      {"WAV header with no samples", Prefix(wav, 44)},
      {"WAV whose data chunk claims more than the file holds", hugeData},
      {"Ogg cut inside its headers", Prefix(ogg, 60)},
      {"Ogg with scrambled headers", oggScrambled},
      {"Ogg magic and nothing else", Bytes("OggS")},
      {"Ogg claiming 2^29 + 1 comments", WithCommentCount(ogg, 0x20000001u)},
      {"Ogg claiming one comment more than it has", WithCommentCount(ogg, 2)},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    const ClipLoadResult result = AudioClip::Decode("broken", bytes);
    // A failed decode must give no clip as well as an error that quotes the name passed in. These
    // checks do not stop the loop, so one run reports every case that fails.
    EXPECT_FALSE(result);
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_NE(result.error.find("'broken'"), std::string::npos) << result.error;
  }
}

TEST_F(AudioClipFiles, UnreadablePathsAreErrors) {
  // The second path exists but is a folder, which must fail like a missing file.
  for (const fs::path& path : {dir_ / "missing.wav", dir_}) {
    SCOPED_TRACE(path.string());
    const ClipLoadResult result = AudioClip::Load(path);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(AudioClipTest, EveryFuzzCorpusFileDecodesOrFailsCleanly) {
  const fs::path corpus = fs::path(UNREAD_SOURCE_DIR) / "tests/fuzz_corpus/audio_clip";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    const ClipLoadResult result = AudioClip::Decode("corpus", ReadFile(entry.path()));
    // Either outcome is accepted for a corpus file, but a failure has to come with an error text.
    EXPECT_TRUE(result || !result.error.empty()) << entry.path();
    ++files;
  }
  // The count shows that the folder held something to decode.
  EXPECT_GT(files, 0);
}

TEST(AudioClipTest, ClipFromSamplesDropsAHalfFrame) {
  // Three samples make one full stereo frame; the third has no partner and is dropped, which
  // leaves two.
  const auto clip = AudioClip::FromSamples("odd", {0.1f, 0.2f, 0.3f});
  EXPECT_EQ(clip->Frames(), 1);
  EXPECT_EQ(clip->Samples().size(), 2u);
}

}  // namespace
}  // namespace engine
