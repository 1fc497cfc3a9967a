// Long clips play from their files a little at a time (PCM WAV read as it plays, Ogg Vorbis
// decoded as it plays): a damaged or hostile file must cost silence, never a crash, a hang or
// a read out of bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "fuzz/clip_stream_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() /
      ("unread_clip_stream_fuzz_" + std::to_string(::getpid()));
  static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  return fuzz::Verdict(engine::fuzzing::CheckClipStream(data, size, scratch));
}
