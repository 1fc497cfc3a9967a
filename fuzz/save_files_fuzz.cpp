// One save-file loader over arbitrary bytes; which one is chosen by the build
// (UNREAD_SAVE_FILE_KIND, see save_files.cmake), so the three targets share this source.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/save_file_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr auto kKind = game::fuzzing::SaveFileKind::UNREAD_SAVE_FILE_KIND;
  const std::string failure = game::fuzzing::CheckSaveFileText(kKind, text);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
