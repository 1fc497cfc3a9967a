#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/asset_catalogue.h"
#include "tests/fixtures/ui/pictures.h"

namespace engine::testing {

// The fixture pictures, made in a folder of one test's own and catalogued; the folder goes
// with the object.
struct PictureFolder {
  explicit PictureFolder(const std::string& name)
      : folder(std::filesystem::temp_directory_path() /
               ("unread_" + name + "_" + std::to_string(::getpid()))),
        pictures(fixtures::MakePictures(catalogue, folder)) {}
  ~PictureFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  std::filesystem::path folder;
  AssetCatalogue catalogue;
  fixtures::Pictures pictures;
};

}  // namespace engine::testing
