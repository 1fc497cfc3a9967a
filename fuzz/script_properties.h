#pragma once

// What the playthrough script parser must do with any text, shared by the fuzz target and by
// the test that replays the kept corpus. Scripts are read from files a tester passes, and one
// names files of the data directory: whatever the text, every command kept is well formed
// (its line, a path without spaces, a number where one is needed, a bare file name for
// expect-file), and every error names the script and a line of it. Returns "" when every
// property holds, otherwise the one that failed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/harness/script.h"

namespace unread::fuzzing {

inline std::string CheckScript(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kName = "fuzz.script";
  const ScriptParseResult parsed = ParseScript(text, kName);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int previous = 0;
  for (const ScriptCommand& command : parsed.commands) {
    if (command.line <= previous || command.line > lines) return "a command on no line of its own";
    previous = command.line;
    if (command.path.find_first_of(" \t") != std::string::npos) return "a path with a space";
    if (command.verb == "restart" ? !command.path.empty() : command.path.empty())
      return "a command without the argument it needs, or with one it takes none";
    if (command.verb == "expect-file" &&
        (command.path == "." || command.path == ".." ||
         command.path.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos))
      return "expect-file naming something outside the data directory";
    if (command.verb == "key" && !ParseKeyName(command.path)) return "a key it does not know";
  }
  for (const std::string& error : parsed.errors) {
    if (!error.starts_with(std::string(kName) + ":")) return "an error that names no script";
    const std::size_t digits = kName.size() + 1;
    const std::size_t colon = error.find(':', digits);
    if (colon == std::string::npos || colon == digits) return "an error that names no line";
    const int line = std::stoi(error.substr(digits, colon - digits));
    if (line < 1 || line > lines) return "an error on a line the script does not have";
  }
  return "";
}

}  // namespace unread::fuzzing
