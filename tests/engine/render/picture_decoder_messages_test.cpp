// What the picture decoder says about a file reaches the game's log, with the picture and its
// file named, and nothing else reaches the terminal: a PNG whose checksums are right but whose
// data is broken is one error line, a PNG with a malformed extra chunk is shown with one
// warning line.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/picture_cache.h"
#include "engine/render/picture_probe.h"
#include "engine/render/png_decoding.h"
#include "tests/fixtures/pictures/picture_bytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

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
  const fs::path folder =
      fs::temp_directory_path() / ("unread_decoder_messages_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const Case cases[] = {
      {"Garbled", SmallPng(true), false,
       ") cannot be shown: Error reading the PNG file: IDAT: invalid stored block lengths"},
      {"OddGamma", SmallPng(false, "gAMA", std::string(3, '\x01')), true,
       "): the decoder warns: gAMA: invalid"},
  };
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  AssetCatalogue catalogue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / (std::string(c.name) + ".png");
    std::ofstream(file, std::ios::binary) << c.bytes;
    const auto& picture =
        static_cast<const PictureAsset&>(catalogue.Add(AssetKind::Picture, c.name, file));
    const PictureProbe probe = ProbePicture(picture);
    EXPECT_EQ(probe.ok, c.shown) << probe.error;
    PictureCache cache(renderer);
    ::testing::internal::CaptureStderr();
    const bool shown = cache.Texture(picture) != nullptr;
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, c.shown);
    const std::string level = c.shown ? "[warning] " : "[error] ";
    if (DecodesPngItself()) {
      EXPECT_EQ(terminal, level + "Picture " + c.name + " (" + file.string() + c.line + "\n");
    } else {
      // SDL_image's own decoder says nothing itself and reads past what libpng warns of.
      EXPECT_EQ(terminal.find("libpng"), std::string::npos) << terminal;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
