// A picture's header is read before the decoder sees the file, to refuse sizes past the limits
// and cut files: the reader must survive any bytes, and accept only what the decoder agrees
// with.
#include <cstddef>
#include <cstdint>

#include "fuzz/picture_header_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Verdict(engine::fuzzing::CheckPictureHeader(data, size));
}
