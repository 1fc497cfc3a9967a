// One save-file loader over arbitrary bytes; which one is chosen by the build
// (UNREAD_SAVE_FILE_KIND, see save_files.cmake), so the three targets share this source.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/save_file_properties.h"
#include "fuzz/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr auto kKind = game::fuzzing::SaveFileKind::UNREAD_SAVE_FILE_KIND;
  return fuzz::Verdict(game::fuzzing::CheckSaveFileText(kKind, text));
}
