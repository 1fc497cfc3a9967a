// Coverage records come from playthroughs on any machine and are merged by the content tool:
// the reader must survive any text, and whatever it accepts must be written back as it was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/content/coverage_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const game::CoverageParseResult parsed = game::ParseCoverage(input);
  if (!parsed.ok) return 0;
  game::StoryCoverage merged = parsed.coverage;
  merged.Merge(parsed.coverage);
  const game::CoverageParseResult again = game::ParseCoverage(game::CoverageText(parsed.coverage));
  if (!again.ok || !(again.coverage == parsed.coverage)) __builtin_trap();
  return 0;
}
