#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What decoding a picture file gives, as the picture cache decodes it but without a renderer:
// its size in pixels, or why it cannot be decoded. For tools that check assets ahead of a run.
struct PictureProbe {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::string error;  // the decoder's words, when !ok
};

PictureProbe ProbePicture(const std::filesystem::path& file);

}  // namespace engine
