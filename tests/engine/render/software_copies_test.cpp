// With SDL's software renderer a picture drawn larger or smaller than it is comes from a copy
// scaled once, and a large translucent rectangle from an opaque texture of its colour: each
// looks as drawing it the plain way looks, and only what is worth it is copied.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/render/picture_cache.h"
#include "engine/render/sdl_drawer.h"
#include "tests/engine/render/picture_cache_fixture.h"
#include "tests/engine/render/picture_folder.h"

namespace engine {
namespace {

// An offscreen target 300 pixels square whose memory the test reads directly. SDL queues its draw
// calls, so SDL_RenderFlush has to run before Pixel, or the surface may still hold the frame as it
// was earlier.
struct Offscreen : testing::SoftwareRenderer {
  Offscreen() : SoftwareRenderer(300) {}
  Uint32 Pixel(int x, int y) const {
    // The pitch counts bytes, not pixels, so the row offset is added to a byte pointer first and
    // the result is then read as 32-bit pixels, indexed by x.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                           y * surface->pitch)[x];
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 20, 30, 40, 255);
    SDL_RenderClear(renderer);
  }
};

// Compares the low three bytes of each pixel and skips the top one. The channels become int before
// the subtraction, since 3 - 5 in unsigned arithmetic would wrap round to a huge number instead of
// giving -2. The bounds repeat the 300 of Offscreen and must change with it.
int WorstDifference(const Offscreen& a, const Offscreen& b) {
  int worst = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a.Pixel(x, y) >> shift) & 0xFF) -
                                         static_cast<int>((b.Pixel(x, y) >> shift) & 0xFF)));
  return worst;
}

TEST(ScaledPicture, LooksAsThePictureScaledOnEveryDraw) {
  testing::PictureFolder folder("scaled_picture");
  Offscreen frames[2];
  const SDL_Rect target{10, 20, 230, 170};  // larger, and unevenly so
  // Frame 0 draws the copy made at the target's size, frame 1 the tinted picture that SDL
  // stretches while drawing. Each round has a cache of its own, so neither texture can come from
  // the other's cache.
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
    // The size is what tells the two apart: without this check the test would also pass if
    // ScaledTexture handed back the unscaled picture.
    if (i == 0) {
      EXPECT_TRUE(w == target.w && h == target.h);
    }
    SDL_SetTextureAlphaMod(texture, 200);
    SDL_RenderCopy(frames[i].renderer, texture, nullptr, &target);
    // Flushed while the cache, and with it the texture, is still in scope.
    SDL_RenderFlush(frames[i].renderer);
  }
  // The same linear filter: the same pixels, give or take a rounding.
  EXPECT_LE(WorstDifference(frames[0], frames[1]), 2)
      << "the scaled copy differs from scaling on every draw";
}

TEST(ScaledPicture, OnlySmallPicturesAreCopied) {
  testing::PictureFolder folder("scaled_picture_sizes");
  Offscreen frame;
  PictureCache cache(frame.renderer);
  EXPECT_NE(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 200, 200), nullptr);
  // Equal pointers mean that the second request found the stored texture.
  EXPECT_EQ(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 200, 200),
            cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 200, 200))
      << "made once";
  EXPECT_EQ(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 2000, 2000), nullptr)
      << "a copy as large as a screen or more is not worth keeping";
  // A zero width gives null, not an empty texture.
  EXPECT_EQ(cache.ScaledTexture(*folder.pictures.disc, 0xFFFFFF, 0, 10), nullptr);
}

TEST(SolidCopies, ATranslucentRectangleLooksAsABlendedFill) {
  Offscreen drawn;
  Offscreen filled;
  DrawList list;
  list.canvasSize = {300.0f, 300.0f};
  // A picture-less image over the whole frame (the clear), then dimmers of two sizes.
  for (const auto& [rect, alpha] : {std::pair{Rect{0, 0, 300, 300}, 1.0f},
                                   std::pair{Rect{10, 20, 250, 200}, 0.6f},
                                   std::pair{Rect{40, 50, 30, 30}, 0.3f}}) {
    DrawCommand& command = list.commands.emplace_back();
    command.kind = DrawKind::Image;
    command.rect = rect;
    command.color = {0.1f, 0.5f, 0.9f, alpha};
  }
  // The loop gave all three commands one colour; the first gets another, so that the dimmers have
  // something different to blend over.
  list.commands[0].color = {0.9f, 0.7f, 0.2f, 1.0f};
  {
    SdlDrawer drawer(drawn.renderer);
    // Canvas and frame have the same size, so the rectangles land on the same pixels as the plain
    // fills below.
    drawer.Draw(list, CanvasViewport::Fit({300.0f, 300.0f}, {300.0f, 300.0f}), Color::Black());
    SDL_RenderFlush(drawn.renderer);
  }
  // The first command's colour in bytes: 0.9, 0.7 and 0.2 times 255, rounded, are 230, 179 and 51.
  SDL_SetRenderDrawColor(filled.renderer, 230, 179, 51, 255);
  SDL_RenderClear(filled.renderer);
  SDL_SetRenderDrawBlendMode(filled.renderer, SDL_BLENDMODE_BLEND);
  // Starts at 1 because the clear above stands for command 0. The alphas 0.6 and 0.3 become 153
  // and 77.
  for (std::size_t i = 1; i < list.commands.size(); ++i) {
    const Rect& r = list.commands[i].rect;
    const SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                        static_cast<int>(r.height)};
    SDL_SetRenderDrawColor(filled.renderer, 26, 128, 230,
                           static_cast<Uint8>(std::lround(list.commands[i].color.a * 255.0f)));
    SDL_RenderFillRect(filled.renderer, &area);
  }
  SDL_RenderFlush(filled.renderer);
  EXPECT_LE(WorstDifference(drawn, filled), 2);
}

}  // namespace
}  // namespace engine
