#pragma once

#include <string>

namespace engine {

struct ClipAsset;

// What a clip file holds, measured as a tool that checks assets ahead of a run needs it: the
// channel count, rate and length from the header, refused past the game's limits before
// anything is decoded; then the file decoded a little at a time to its end (an Ogg Vorbis
// file), so that measuring holds no more than the file and a chunk of its sound, however long
// it is. A PCM WAV file's samples need no decoding; a compressed WAV file is decoded whole, as
// the game decodes it.
struct ClipMeasure {
  bool ok = false;
  int channels = 0;
  int rate = 0;
  double seconds = 0.0;
  std::string error;  // why the game cannot play it, without the clip's name, when !ok
};

ClipMeasure MeasureClip(const ClipAsset& asset);

}  // namespace engine
