// The preference store's loader over arbitrary bytes. Beyond not crashing: whatever loads
// writes back to a text that loads to the same text again, and any byte string survives as a
// key and as a string value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/preference_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const engine::PreferenceParseResult parsed = engine::ParsePreferenceFile(text);
  Require(parsed.ok != !parsed.error.empty());
  if (parsed.ok) {
    const std::string written = engine::SerializePreferenceFile(parsed.entries);
    const engine::PreferenceParseResult again = engine::ParsePreferenceFile(written);
    Require(again.ok);
    Require(engine::SerializePreferenceFile(again.entries) == written);
  }

  // Hex doubles a byte string; beyond this size key and value together could pass the loader's
  // size limit, which is the store's business (it refuses to flush such a file).
  if (size <= 64 * 1024) {
    const std::string bytes(text);
    const engine::PreferenceEntries entries = {{bytes, bytes}};
    const engine::PreferenceParseResult back =
        engine::ParsePreferenceFile(engine::SerializePreferenceFile(entries));
    Require(back.ok && back.entries == entries);
  }
  return 0;
}
