/*
 * Turns the program's arguments into one CommandLine in a single pass, then answers questions
 * about it. Reading does not stop at a mistake: a missing value or unknown option is stored, and
 * Refusal reports it when the caller asks, so callers must do so before acting on the options.
 */
#include "app/unread_content/command_line.h"

#include <string_view>

namespace unread_content {

namespace fs = std::filesystem;

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like, so "--out --full" stores "--full" as the
    // file name.
    auto value = [&](auto& into) {
      if (i + 1 >= argc) {
        if (line.error.empty()) line.error = std::string(arg) + " needs a value";
        return;
      }
      // A list option gathers its repeats; for the others the last one given wins.
      if constexpr (requires { into.push_back(std::string()); }) {
        into.push_back(argv[++i]);
      } else {
        into = argv[++i];
      }
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--assets") {
      value(line.assets);
    } else if (arg == "--svg") {
      value(line.svg);
    } else if (arg == "--conversation") {
      value(line.conversation);
    } else if (arg == "--full") {
      line.full = true;
    } else if (arg == "--out") {
      value(line.out);
    } else if (arg == "--format") {
      value(line.format);
    } else if (arg == "--fail-under") {
      value(line.failUnder);
    } else if (arg == "--coverage") {
      value(line.coverage);
    } else if (arg.starts_with("--")) {
      line.unknown.emplace_back(arg);
    } else {
      line.words.emplace_back(arg);
    }
  }
  return line;
}

const std::string& CommandLine::Command() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  return words.empty() ? kNone : words.front();
}

fs::path CommandLine::AssetsDir() const {
  if (assets) return *assets;
  std::error_code ignored;
  // Relative to the working directory, so the result depends on where the tool is started.
  if (fs::is_directory("assets", ignored)) return "assets";
  return UNREAD_INSTALLED_ASSETS_DIR;
}

std::string CommandLine::Refusal() const {
  // The first rule that fails is the one told, with reading mistakes ahead of misplaced options.
  if (!error.empty()) return error;
  if (!unknown.empty()) return "unknown option " + unknown.front();
  const std::string& command = Command();
  if (command != "graph" && (svg || !coverage.empty())) return "--svg and --coverage are for graph";
  if ((conversation || full) && !svg) return "--conversation and --full go with graph --svg FILE";
  if (conversation && full) return "--conversation draws one conversation; leave out --full";
  if (command != "check" && format) return "--format is for check";
  if (command != "coverage" && failUnder) return "--fail-under is for coverage";
  if (out && command != "graph") return "--out is for graph";
  return "";
}

}  // namespace unread_content
