// A decoded picture keeps each pixel's colour and alpha, whatever kind of PNG it was and in
// whatever byte order the decoder lays the pixels out: drawn on the software renderer and read
// back from the frame, and read from the decoded surface through its own format.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/picture_cache.h"
#include "engine/render/picture_decoding.h"
#include "tests/engine/render/picture_cache_fixture.h"
#include "tests/fixtures/pictures/picture_bytes.h"

namespace engine {
namespace {

// A 2 x 1 PNG of colour type `colour` (2 RGB, 4 grey and alpha, 6 RGBA) from raw samples.
std::string TwoPixelPng(int colour, const std::string& samples) {
  std::string out = fixtures::PngHead(2, 1, colour, 8);
  fixtures::PutPngChunk(out, "IDAT", fixtures::StoredZlib(std::string(1, '\0') + samples));
  fixtures::PutPngChunk(out, "IEND", "");
  return out;
}

TEST(PictureColours, EachKindOfPngKeepsItsPixelsColoursAndAlpha) {
  struct Case {
    const char* name;
    int colour;
    std::string samples;
    SDL_Color first, second;
  };
  const Case cases[] = {
      {"RGB",
       2,
       std::string("\xC0\x40\x10\x10\x80\xF0", 6),
       {0xC0, 0x40, 0x10, 0xFF},
       {0x10, 0x80, 0xF0, 0xFF}},
      {"RGBA",
       6,
       std::string("\xE0\x20\x60\xFF\x30\xA0\x50\x80", 8),
       {0xE0, 0x20, 0x60, 0xFF},
       {0x30, 0xA0, 0x50, 0x80}},
      {"grey and alpha",
       4,
       std::string("\x70\xFF\x20\x40", 4),
       {0x70, 0x70, 0x70, 0xFF},
       {0x20, 0x20, 0x20, 0x40}},
  };
  testing::PictureFiles files("picture_colours");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureAsset& picture =
        files.Add(std::string("P") + std::to_string(c.colour), TwoPixelPng(c.colour, c.samples));
    DecodedPicture decoded = DecodePicture(picture);
    ASSERT_NE(decoded.surface, nullptr) << decoded.error;
    // Read through the surface's own format, however many bytes a pixel takes there (the
    // browser's decoder keeps RGB in three): SDL converts from that format to a known one.
    SDL_Surface* known = SDL_ConvertSurfaceFormat(decoded.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(known, nullptr) << SDL_GetError();
    const auto* pixels = static_cast<const Uint32*>(known->pixels);
    const SDL_Color expected[] = {c.first, c.second};
    for (int x = 0; x < 2; ++x) {
      SDL_Color got{};
      SDL_GetRGBA(pixels[x], known->format, &got.r, &got.g, &got.b, &got.a);
      EXPECT_EQ((std::array{got.r, got.g, got.b, got.a}),
                (std::array{expected[x].r, expected[x].g, expected[x].b, expected[x].a}))
          << "decoded pixel " << x;
    }
    SDL_FreeSurface(known);
    SDL_FreeSurface(decoded.surface);

    // The opaque pixel drawn: the same colour in the frame.
    testing::SoftwareRenderer frame(4);
    PictureCache cache(frame.renderer);
    SDL_Texture* texture = cache.Texture(picture);
    ASSERT_NE(texture, nullptr);
    SDL_SetRenderDrawColor(frame.renderer, 0, 0, 0, 255);
    SDL_RenderClear(frame.renderer);
    const SDL_Rect target{0, 0, 2, 1};
    SDL_RenderCopy(frame.renderer, texture, nullptr, &target);
    SDL_RenderPresent(frame.renderer);
    SDL_Color drawn{};
    SDL_GetRGBA(static_cast<const Uint32*>(frame.surface->pixels)[0], frame.surface->format,
                &drawn.r, &drawn.g, &drawn.b, &drawn.a);
    EXPECT_EQ((std::array{drawn.r, drawn.g, drawn.b}),
              (std::array{c.first.r, c.first.g, c.first.b}))
        << "drawn";
  }
}

}  // namespace
}  // namespace engine
