// What the picture decoder says about a file reaches the game's log, with the picture and its
// file named, and nothing else reaches the terminal: a PNG whose checksums are right but whose
// data is broken is one error line, a PNG with a malformed extra chunk is shown with one
// warning line.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/picture_cache.h"
#include "engine/render/picture_probe.h"
#include "engine/render/png_decoding.h"
#include "tests/engine/render/picture_cache_fixture.h"
#include "tests/fixtures/pictures/picture_bytes.h"

namespace engine {
namespace {

// A 4 x 4 grey PNG, every checksum right: `broken` makes the stored block's length disagree
// with its complement (the decompressor refuses it); `extra` is a chunk put before the data.
std::string SmallPng(bool broken, const std::string& extraType = {},
                     const std::string& extraData = {}) {
  std::string raw;
  for (int y = 0; y < 4; ++y) raw += '\0' + std::string(4, '\x80');
  std::string zlib = fixtures::StoredZlib(raw);
  if (broken) zlib[5] = static_cast<char>(zlib[5] ^ 0x01);
  std::string png = fixtures::PngHead(4, 4, 0, 8);
  if (!extraType.empty()) fixtures::PutPngChunk(png, extraType, extraData);
  fixtures::PutPngChunk(png, "IDAT", zlib);
  fixtures::PutPngChunk(png, "IEND", "");
  return png;
}

struct Case {
  const char* name;
  std::string bytes;
  bool shown;
  std::string line;  // the one line on the terminal, after the picture's key and file
};

TEST(PictureDecoderMessages, OnlyTheGamesOwnLineReachesTheTerminal) {
  testing::PictureFiles files("decoder_messages");
  const Case cases[] = {
      {"Garbled", SmallPng(true), false,
       ") cannot be shown: Error reading the PNG file: IDAT: invalid stored block lengths"},
      {"OddGamma", SmallPng(false, "gAMA", std::string(3, '\x01')), true,
       "): the decoder warns: gAMA: invalid"},
  };
  testing::SoftwareRenderer frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureAsset& picture = files.Add(c.name, c.bytes);
    const std::string file = picture.file.string();
    const PictureProbe probe = ProbePicture(picture);
    EXPECT_EQ(probe.ok, c.shown) << probe.error;
    PictureCache cache(frame.renderer);
    ::testing::internal::CaptureStderr();
    const bool shown = cache.Texture(picture) != nullptr;
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, c.shown);
    const std::string level = c.shown ? "[warning] " : "[error] ";
    if (DecodesPngItself()) {
      EXPECT_EQ(terminal, level + "Picture " + c.name + " (" + file + c.line + "\n");
    } else {
      // SDL_image's own decoder says nothing itself and reads past what libpng warns of.
      EXPECT_EQ(terminal.find("libpng"), std::string::npos) << terminal;
    }
  }
}

}  // namespace
}  // namespace engine
