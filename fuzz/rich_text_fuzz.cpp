// Labels show text the player typed (a name, chat answers) and text from content files: the
// rich-text parser, the line breaker and the caret arithmetic must survive any bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/rich_text_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Verdict(engine::fuzzing::CheckRichText(data, size));
}
