// The font list ships with the assets and names the face files to open: reading it must
// survive any text and ask the assets only for relative paths.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "fuzz/font_list_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  return fuzz::Verdict(engine::fuzzing::CheckFontList(data, size));
}
