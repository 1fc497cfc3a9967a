// The font list ships with the assets and names the face files to open: reading it must
// survive any text and ask the assets only for relative paths.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "fuzz/font_list_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string failure = engine::fuzzing::CheckFontList(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
