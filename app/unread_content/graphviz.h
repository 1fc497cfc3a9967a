#pragma once

#include <filesystem>
#include <string>

namespace unread_content {

enum class DotOutcome { Written, NotInstalled, Failed };

struct DotResult {
  DotOutcome outcome = DotOutcome::Failed;
  std::string error;
};

// Runs Graphviz's `dot` from PATH to draw `dotFile` as `svgFile`. The program is started with
// an argument vector, never through a shell, so no file name is ever read as a command.
DotResult RenderSvg(const std::filesystem::path& dotFile, const std::filesystem::path& svgFile);

}  // namespace unread_content
