// The common PNG decoded without libpng must give exactly the pixels a full decoder gives, for
// every row filter, and leave every other file to libpng.
#include "engine/render/png_plain_decoding.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "tests/fixtures/pictures/picture_bytes.h"

namespace engine {
namespace {

std::span<const std::byte> Bytes(const std::string& file) {
  return std::as_bytes(std::span(file.data(), file.size()));
}

// What SDL_image's decoder makes of the file, in ARGB8888.
SDL_Surface* ReferenceDecode(const std::string& file) {
  SDL_Surface* decoded =
      IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (!decoded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return argb;
}

void ExpectSamePixels(const std::string& file) {
  SDL_Surface* plain = DecodePlainPng(Bytes(file));
  SDL_Surface* reference = ReferenceDecode(file);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(reference, nullptr);
  ASSERT_EQ(plain->format->format, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(plain->w, reference->w);
  ASSERT_EQ(plain->h, reference->h);
  for (int y = 0; y < plain->h; ++y) {
    const auto* a = static_cast<const Uint8*>(plain->pixels) + y * plain->pitch;
    const auto* b = static_cast<const Uint8*>(reference->pixels) + y * reference->pitch;
    ASSERT_EQ(std::memcmp(a, b, static_cast<std::size_t>(plain->w) * 4), 0) << "row " << y;
  }
  SDL_FreeSurface(plain);
  SDL_FreeSurface(reference);
}

// A 5x3 RGBA picture whose rows all carry `filter`, over bytes that exercise every sum.
std::string FilteredPng(int filter, const std::string& extraChunk = {}, int interlace = 0) {
  std::string raw;
  for (int y = 0; y < 3; ++y) {
    raw += static_cast<char>(filter);
    for (int i = 0; i < 5 * 4; ++i) raw += static_cast<char>((i * 53 + y * 101 + 7) & 0xFF);
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  fixtures::PutBigEndian32(ihdr, 5);
  fixtures::PutBigEndian32(ihdr, 3);
  ihdr += std::string("\x08\x06\x00\x00", 4) + static_cast<char>(interlace);
  fixtures::PutPngChunk(out, "IHDR", ihdr);
  if (!extraChunk.empty()) fixtures::PutPngChunk(out, extraChunk, "Comment\0x");
  fixtures::PutPngChunk(out, "IDAT", fixtures::StoredZlib(raw));
  fixtures::PutPngChunk(out, "IEND", "");
  return out;
}

TEST(PngPlainDecoding, EveryRowFilterGivesTheFullDecodersPixels) {
  if (!DecodesPlainPng()) GTEST_SKIP() << "this build decodes every PNG with libpng";
  for (int filter = 0; filter <= 4; ++filter) {
    SCOPED_TRACE("filter " + std::to_string(filter));
    ExpectSamePixels(FilteredPng(filter));
  }
  // A picture the game ships, compressed as an editor saves it (rows of mixed filters).
  std::ifstream in(std::string(UNREAD_SOURCE_DIR) + "/assets/pictures/GalleryImages/Skyline.png",
                   std::ios::binary);
  const std::string skyline{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(skyline.empty());
  ExpectSamePixels(skyline);
}

TEST(PngPlainDecoding, AnyOtherOrFaultyFileIsLeftToLibpng) {
  std::string badFilter = FilteredPng(0);
  std::string flippedData = FilteredPng(0);
  // Sides no picture may have: their buffer's size would not fit a size at all.
  std::string huge = FilteredPng(0);
  huge.replace(16, 8, std::string(8, '\xFF'));
  {
    // The stored block's first data byte is the first row's filter: 5 is none of them.
    const std::size_t idat = badFilter.find("IDAT");
    badFilter[idat + 4 + 2 + 5] = '\x05';
    // Its checksum no longer matches (this path trusts the chunk check, not the stream's).
    flippedData[flippedData.find("IDAT") + 4 + 2 + 5 + 3] ^= 0x10;
  }
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"grey", fixtures::GreyPng(4, 4)},
      {"a text chunk", FilteredPng(0, "tEXt")},
      {"interlaced", FilteredPng(0, {}, 1)},
      {"an unknown row filter", badFilter},
      {"image data that fails its stream checksum", flippedData},
      {"not a PNG", "GIF89a"},
      {"sides of 4294967295 pixels", huge},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodePlainPng(Bytes(c.file)), nullptr) << c.what;
}

}  // namespace
}  // namespace engine
