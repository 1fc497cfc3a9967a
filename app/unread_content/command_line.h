#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace unread_content {

// The tool's command line, read once for every command. Each option is known here whichever
// command it belongs to, so a value that is missing or an option given to the wrong command
// is told the same way for all of them.
struct CommandLine {
  std::optional<std::filesystem::path> assets;
  std::vector<std::string> words;  // the command and its arguments
  std::optional<std::string> svg;
  std::optional<std::string> conversation;  // graph --svg: this one conversation in full
  bool full = false;                        // graph --svg: the full map, however big the story
  std::optional<std::string> out;
  std::optional<std::string> format;
  std::optional<std::string> failUnder;
  std::vector<std::string> coverage;
  std::vector<std::string> unknown;  // options none of the commands knows
  std::string error;                 // an option without its value
  bool help = false;

  // The command, or "" when there is none.
  const std::string& Command() const;
  // The assets folder: --assets, else ./assets when it exists, else the installed one.
  std::filesystem::path AssetsDir() const;
  // What is wrong with the options whatever the command (a missing value, an unknown option,
  // an option given to a command it is not for), or "".
  std::string Refusal() const;
};

CommandLine ReadCommandLine(int argc, char** argv);

}  // namespace unread_content
