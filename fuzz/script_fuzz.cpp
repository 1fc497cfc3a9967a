// Playthrough scripts come from files a tester or CI passes; the parser must survive any text
// and keep only well-formed commands.
#include <cstddef>
#include <cstdint>

#include "fuzz/script_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Verdict(unread::fuzzing::CheckScript(data, size));
}
