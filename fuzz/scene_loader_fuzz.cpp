// The scene loader over arbitrary text, with templates of the input's own that place and name
// each other, beside the fixture templates and the sample content (see
// fuzz/scene_loader_properties.h for the input and what must hold).
#include <cstdint>
#include <string_view>

#include "fuzz/scene_loader_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::fuzzing::SceneFuzzAssets assets(UNREAD_FIXTURES_DIR);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  return fuzz::Verdict(engine::fuzzing::CheckSceneInput(assets, input).failure);
}
