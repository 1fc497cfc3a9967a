#pragma once

// Picture files written into a folder of one test's own and catalogued, and a software
// renderer for a picture cache to make its textures with: the picture cache's tests share them.

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/io/asset_catalogue.h"

namespace engine::testing {

struct PictureFiles {
  explicit PictureFiles(const std::string& name = "picture_limits")
      : folder(std::filesystem::temp_directory_path() /
               ("unread_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
  }
  ~PictureFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  PictureFiles(const PictureFiles&) = delete;
  PictureFiles& operator=(const PictureFiles&) = delete;

  const PictureAsset& Add(const std::string& key, const std::string& bytes) {
    const std::filesystem::path file = folder / (key + ".png");
    std::ofstream(file, std::ios::binary) << bytes;
    return static_cast<const PictureAsset&>(catalogue.Add(AssetKind::Picture, key, file));
  }
  std::filesystem::path folder;
  AssetCatalogue catalogue;
};

// SDL's software renderer drawing into a square surface of `size` pixels a side.
struct SoftwareRenderer {
  explicit SoftwareRenderer(int size = 64)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareRenderer() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

}  // namespace engine::testing
