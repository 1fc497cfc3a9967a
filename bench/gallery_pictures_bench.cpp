// The gallery's grid of the bundled story's pictures, made for full-screen viewing at twice
// the phone's drawn size, as a picture cache of SDL's software renderer holds them.
//   Grid/W/H/reduced: every gallery picture drawn as a W x H pixel thumbnail from a copy
//                     halved to near that size (what the game draws), from a cold cache.
//   Grid/W/H/full:    the same from the pictures' full textures (what the game drew before).
// Counters: texture_MB, what the cache's textures hold; pictures. W x H: 160 x 284 is a
// thumbnail in a 540 x 960 window, 320 x 568 on a 1080 x 1920 phone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/io/asset_catalogue.h"
#include "engine/render/picture_cache.h"

namespace {

using namespace engine;

void Grid(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const AssetCatalogue catalogue = AssetCatalogue::Scan(UNREAD_SOURCE_DIR "/assets");
  const std::vector<const PictureAsset*> pictures = catalogue.PicturesUnder("GalleryImages");
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  const bool reduced = state.range(2) != 0;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  std::size_t bytes = 0;
  for (auto _ : state) {
    PictureCache cache(renderer);
    for (const PictureAsset* picture : pictures) {
      SDL_Texture* texture = reduced ? cache.ReducedTexture(*picture, width, height) : nullptr;
      if (!texture) texture = cache.Texture(*picture);
      benchmark::DoNotOptimize(texture);
    }
    bytes = cache.TextureBytes();
  }
  state.counters["texture_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["pictures"] = static_cast<double>(pictures.size());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
}

BENCHMARK(Grid)
    ->ArgNames({"W", "H", "reduced"})
    ->Args({160, 284, 1})
    ->Args({160, 284, 0})
    ->Args({320, 568, 1})
    ->Args({320, 568, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
