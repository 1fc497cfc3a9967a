#pragma once

#include <string>
#include <vector>

#include "engine/io/asset_catalogue.h"

namespace engine {

// What decoding a picture file gives, as the picture cache decodes it but without a renderer:
// its size in pixels, or why it cannot be decoded (the same refusals of sizes past the limits
// and of cut files). For tools that check assets ahead of a run.
struct PictureProbe {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::string error;  // when !ok
  // What the decoder warned of, whether or not it decoded: the decoder's own words, kept from
  // the terminal for the tool to report.
  std::vector<std::string> warnings;
};

PictureProbe ProbePicture(const PictureAsset& picture);

}  // namespace engine
