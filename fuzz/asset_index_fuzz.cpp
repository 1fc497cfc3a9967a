// The index of the packed assets says which files of the package are opened: reading it must
// survive any text and keep only paths inside the tree.
#include <cstddef>
#include <cstdint>

#include "fuzz/asset_index_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Verdict(engine::fuzzing::CheckAssetIndex(data, size));
}
