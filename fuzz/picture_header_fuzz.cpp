// A picture's header is read before the decoder sees the file, to refuse sizes past the limits
// and cut files: the reader must survive any bytes, and accept only what the decoder agrees
// with.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/picture_header_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = engine::fuzzing::CheckPictureHeader(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
