/*
 * Draws a Graphviz text file as SVG by running dot as a child process, waiting for it to end and
 * turning the way it ended into a DotResult.
 */
#include "graphviz.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <vector>

extern char** environ;

namespace unread_content {

DotResult RenderSvg(const std::filesystem::path& dotFile, const std::filesystem::path& svgFile) {
  // Absolute paths: a relative name starting with '-' would otherwise read as an option.
  std::error_code error;
  std::string input = std::filesystem::absolute(dotFile, error).string();
  std::string output = std::filesystem::absolute(svgFile, error).string();
  if (error) return {DotOutcome::Failed, error.message()};

  std::string program = "dot";
  std::string format = "-Tsvg";
  std::string outputFlag = "-o";
  // posix_spawnp takes writable char pointers ended by a null one, so each word is a named string
  // that lives until the call is done.
  std::vector<char*> argv{program.data(), format.data(), outputFlag.data(),
                          output.data(),  input.data(),  nullptr};
  pid_t child = 0;
  const int spawnError = ::posix_spawnp(&child, "dot", nullptr, nullptr, argv.data(), environ);
  // Kept apart from other failures so that a caller can go on without the picture when dot is not
  // installed.
  if (spawnError == ENOENT) return {DotOutcome::NotInstalled, {}};
  if (spawnError != 0) {
    return {DotOutcome::Failed, std::error_code(spawnError, std::generic_category()).message()};
  }
  int status = 0;
  // A signal can interrupt the wait with EINTR while dot is still running; waiting again gets its
  // real status.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return {DotOutcome::Failed, std::error_code(errno, std::generic_category()).message()};
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {DotOutcome::Written, {}};
  // The exit status means something only after a normal exit, so WIFEXITED is asked first.
  return {DotOutcome::Failed, WIFEXITED(status)
                                  ? "dot exited with status " + std::to_string(WEXITSTATUS(status))
                                  : "dot was stopped by a signal"};
}

}  // namespace unread_content
