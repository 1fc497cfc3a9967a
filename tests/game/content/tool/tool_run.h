#pragma once

// Runs the unread-content program itself, as a designer's shell would, for the tests of what
// only the program decides: exit codes, where it looks for the assets, what it writes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/content/content_fixtures.h"

extern char** environ;

namespace game::content_testing {

#ifdef UNREAD_CONTENT_EXE

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `words` (the program's path first) in `workingDir`, its output to files; no shell.
inline ToolRun RunProgram(std::vector<std::string> words, const std::filesystem::path& workingDir) {
  const std::filesystem::path outFile = workingDir / "tool-output.txt";
  const std::filesystem::path errFile = workingDir / "tool-errors.txt";
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The working folder decides the default assets folder.
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ToolRun run;
  if (spawned != 0) return run;
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(outFile);
  run.err = ReadFile(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return run;
}

// Runs the program with `args` in `workingDir`, its output to files; no shell.
inline ToolRun RunTool(const std::vector<std::string>& args,
                       const std::filesystem::path& workingDir) {
  // Cross-built, the program runs under the emulator that runs this test.
  std::vector<std::string> words;
  std::istringstream emulator{std::string(UNREAD_TEST_EMULATOR)};
  for (std::string word; emulator >> word;) words.push_back(word);
  words.push_back(UNREAD_CONTENT_EXE);
  words.insert(words.end(), args.begin(), args.end());
  return RunProgram(std::move(words), workingDir);
}

// Where the machine's program `name` is, found along PATH as a shell would; empty if absent.
inline std::filesystem::path ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string folder = rest.substr(0, colon);
    const std::filesystem::path program = std::filesystem::path(folder) / name;
    if (!folder.empty() && ::access(program.c_str(), X_OK) == 0) return program;
    rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
  }
  return {};
}

#endif  // UNREAD_CONTENT_EXE

}  // namespace game::content_testing
