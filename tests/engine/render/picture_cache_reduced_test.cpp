// A large picture drawn small is drawn from a copy halved to near the size it is drawn at, so
// a gallery of full-screen pictures holds textures of its thumbnails' size; only the few large
// pictures drawn last at their own size keep full textures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/picture_cache.h"
#include "engine/render/picture_halving.h"
#include "tests/engine/render/picture_cache_fixture.h"
#include "tests/fixtures/pictures/picture_bytes.h"

namespace engine {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

std::pair<int, int> SizeOf(SDL_Texture* texture) {
  int width = 0;
  int height = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  return {width, height};
}

TEST(PictureCacheReduced, ALargePictureDrawnSmallIsHalvedToNearItsDrawnSize) {
  testing::PictureFiles files("picture_reduced");
  const PictureAsset& photo = files.Add("Photo", fixtures::GreyPng(720, 1280));
  const PictureAsset& icon = files.Add("Icon", fixtures::GreyPng(64, 64));
  testing::SoftwareRenderer frame;
  struct Case {
    int width, height;       // drawn at
    int reducedW, reducedH;  // what it is drawn from; 0 when from the picture itself
  };
  const Case cases[] = {
      {240, 426, 360, 640},  // a gallery thumbnail
      {160, 284, 180, 320},  // a small one: halved twice
      {360, 640, 360, 640},  // exactly half
      {361, 640, 0, 0},      // more than half: the picture itself
      {720, 1280, 0, 0},     // the viewer, at its own size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PictureCache cache(frame.renderer);
    SDL_Texture* reduced = cache.ReducedTexture(photo, c.width, c.height);
    if (c.reducedW == 0) {
      EXPECT_EQ(reduced, nullptr);
      continue;
    }
    EXPECT_EQ(SizeOf(reduced), std::make_pair(c.reducedW, c.reducedH));
    EXPECT_EQ(cache.ReducedTexture(photo, c.width, c.height), reduced) << "made once";
    EXPECT_EQ(cache.SizeOf(photo)->x, 720.0f) << "its size is still its own";
    EXPECT_EQ(cache.TextureBytes(),
              static_cast<std::size_t>(c.reducedW * c.reducedH) * kBytesPerPixel)
        << "no full texture is made for a picture only drawn small";
  }
  PictureCache cache(frame.renderer);
  EXPECT_EQ(cache.ReducedTexture(icon, 16, 16), nullptr) << "small pictures are drawn as they are";
}

TEST(PictureCacheReduced, ALargePictureDrawnAtOneSmallerSizeKeepsOnlyACopyAtThatSize) {
  testing::PictureFiles files("picture_fitted");
  const PictureAsset& wallpaper = files.Add("Wallpaper", fixtures::GreyPng(720, 1280));
  const PictureAsset& icon = files.Add("Icon", fixtures::GreyPng(64, 64));
  testing::SoftwareRenderer frame;
  const std::size_t window = std::size_t{540} * 960 * kBytesPerPixel;
  const std::size_t full = std::size_t{720} * 1280 * kBytesPerPixel;
  LogCapture log;
  {
    PictureCache cache(frame.renderer);
    SDL_Texture* fitted = cache.FittedTexture(wallpaper, 540, 960);
    EXPECT_EQ(SizeOf(fitted), std::make_pair(540, 960));
    for (int f = 0; f < 3; ++f) {
      cache.NewFrame();
      EXPECT_EQ(cache.FittedTexture(wallpaper, 540, 960), fitted) << "made once";
    }
    EXPECT_EQ(cache.TextureBytes(), window) << "no full texture beside it";
    EXPECT_EQ(cache.SizeOf(wallpaper)->x, 720.0f) << "its size is still its own";
    // A second size (a zoom, a resized window): the full texture serves every size from now on.
    EXPECT_EQ(cache.FittedTexture(wallpaper, 600, 1066), nullptr);
    EXPECT_NE(cache.Texture(wallpaper), nullptr);
    EXPECT_EQ(cache.FittedTexture(wallpaper, 540, 960), nullptr);
    EXPECT_EQ(cache.TextureBytes(), full);
  }
  {
    PictureCache cache(frame.renderer);
    ASSERT_NE(cache.Texture(wallpaper), nullptr);
    EXPECT_EQ(cache.FittedTexture(wallpaper, 540, 960), nullptr) << "its full texture is made";
  }
  PictureCache cache(frame.renderer);
  const std::pair<int, int> notFitted[] = {{720, 1280}, {800, 1000}, {0, 960}};
  for (const auto& [width, height] : notFitted)
    EXPECT_EQ(cache.FittedTexture(wallpaper, width, height), nullptr) << width << "x" << height;
  EXPECT_EQ(cache.FittedTexture(icon, 32, 32), nullptr) << "small pictures are drawn as they are";
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(PictureCacheReduced, LargePicturesNotDrawnLatelyLoseTheirFullTexturesBeyondAFew) {
  testing::PictureFiles files("picture_kept");
  std::vector<const PictureAsset*> photos;
  for (int i = 0; i < 10; ++i)
    photos.push_back(&files.Add("Photo" + std::to_string(i), fixtures::GreyPng(600, 600)));
  testing::SoftwareRenderer frame;
  const std::size_t full = std::size_t{600} * 600 * kBytesPerPixel;
  LogCapture log;
  PictureCache cache(frame.renderer);
  // Ten drawn in every frame all stay: a screen of them is not decoded again each frame.
  for (int f = 0; f < 3; ++f) {
    cache.NewFrame();
    for (const PictureAsset* photo : photos) ASSERT_NE(cache.Texture(*photo), nullptr);
  }
  EXPECT_EQ(cache.TextureBytes(), 10 * full);
  // One a frame, as a viewer pages through them: only the six drawn last keep theirs.
  PictureCache paging(frame.renderer);
  for (const PictureAsset* photo : photos) {
    paging.NewFrame();
    paging.NewFrame();
    ASSERT_NE(paging.Texture(*photo), nullptr);
  }
  EXPECT_EQ(paging.TextureBytes(), 6 * full);
  paging.NewFrame();
  EXPECT_NE(paging.Texture(*photos[0]), nullptr) << "dropped, and decoded again";
  EXPECT_EQ(paging.TextureBytes(), 6 * full);
  EXPECT_EQ(log.Entries().size(), 0u) << "decoding again says nothing new";
}

TEST(PictureHalving, EachPixelIsTheAverageOfItsFourWeightedByAlpha) {
  struct Case {
    const char* name;
    Uint32 four[4];  // ARGB, top left, top right, bottom left, bottom right
    Uint32 half;
  };
  const Case cases[] = {
      {"one colour", {0xFF204060, 0xFF204060, 0xFF204060, 0xFF204060}, 0xFF204060},
      {"black and white", {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}, 0xFF808080},
      {"a transparent pixel lends no colour",
       {0x00FF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF},
       0xBF0000FF},
      {"all transparent", {0x00FFFFFF, 0x00000000, 0x00123456, 0x00FFFFFF}, 0x00000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(source, nullptr);
    auto* pixels = static_cast<Uint32*>(source->pixels);
    const int stride = source->pitch / 4;
    pixels[0] = c.four[0];
    pixels[1] = c.four[1];
    pixels[stride] = c.four[2];
    pixels[stride + 1] = c.four[3];
    pixels[2] = pixels[stride + 2] = 0xFFFFFFFF;  // an odd column is left out
    SDL_Surface* half = HalvedCopy(source);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->w, 1);
    EXPECT_EQ(half->h, 1);
    EXPECT_EQ(*static_cast<Uint32*>(half->pixels), c.half);
    SDL_FreeSurface(half);
    SDL_FreeSurface(source);
  }
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(HalvedCopy(line), nullptr) << "too thin to halve";
  SDL_FreeSurface(line);
}

}  // namespace
}  // namespace engine
