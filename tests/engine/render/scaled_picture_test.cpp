// With SDL's software renderer a picture drawn larger or smaller than it is comes from a copy
// scaled once: it looks as the picture scaled on every draw looks, and only small pictures
// are copied.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/picture_cache.h"
#include "tests/engine/render/picture_folder.h"

namespace engine {
namespace {

// A 300 by 300 ARGB surface and the software renderer that draws into it, both owned here. The
// surface must be declared first: members are initialised in that order, and the renderer is made
// from it.
struct Offscreen {
  Offscreen()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~Offscreen() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The pitch counts bytes, not pixels, so the row is found with a byte pointer before x is
  // applied to 32-bit pixels.
  Uint32 Pixel(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                           y * surface->pitch)[x];
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 20, 30, 40, 255);
    SDL_RenderClear(renderer);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// Frame 0 draws the copy already scaled to 230 by 170; frame 1 draws the tinted picture and lets
// SDL_RenderCopy do the scaling. Both have the same tint, alpha and background, so scaling is the
// one thing that differs.
TEST(ScaledPicture, LooksAsThePictureScaledOnEveryDraw) {
  testing::PictureFolder folder("scaled_picture");
  Offscreen frames[2];
  const SDL_Rect target{10, 20, 230, 170};  // larger, and unevenly so
  for (int i = 0; i < 2; ++i) {
    PictureCache cache(frames[i].renderer);
    frames[i].Clear();
    SDL_Texture* texture = i == 0 ? cache.ScaledTexture(*folder.pictures.landscape, 0x80C0FF,
                                                        target.w, target.h)
                                  : cache.TintedTexture(*folder.pictures.landscape, 0x80C0FF);
    ASSERT_NE(texture, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Only the scaled copy is held to the target size; the tinted texture is stretched while it is
    // drawn.
    if (i == 0) {
      EXPECT_TRUE(w == target.w && h == target.h);
    }
    // An alpha of 200 out of 255 lets the background through, so the comparison covers blending as
    // well as scaling.
    SDL_SetTextureAlphaMod(texture, 200);
    SDL_RenderCopy(frames[i].renderer, texture, nullptr, &target);
    // SDL may queue draws, so they are flushed to the surface before Pixel reads it, and while the
    // cache that supplied the texture still exists.
    SDL_RenderFlush(frames[i].renderer);
  }
  // Shifts 0, 8 and 16 pick out blue, green and red; the alpha byte is left out of the comparison.
  int worst = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((frames[0].Pixel(x, y) >> shift) & 0xFF) -
                                         static_cast<int>((frames[1].Pixel(x, y) >> shift) & 0xFF)));
  // The same linear filter: the same pixels, give or take a rounding.
  EXPECT_LE(worst, 2) << "the scaled copy differs from scaling on every draw";
}

TEST(ScaledPicture, OnlySmallPicturesAreCopied) {
  testing::PictureFolder folder("scaled_picture_sizes");
  Offscreen frame;
  PictureCache cache(frame.renderer);
  EXPECT_NE(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 200, 200), nullptr);
  // The pointers are compared, not the pixels: the same picture, tint and size must give back the
  // same texture.
  EXPECT_EQ(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 200, 200),
            cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 200, 200))
      << "made once";
  EXPECT_EQ(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 2000, 2000), nullptr)
      << "a copy as large as a screen or more is not worth keeping";
  // A size with no width gives null rather than an empty texture.
  EXPECT_EQ(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 0, 10), nullptr);
}

}  // namespace
}  // namespace engine
