#pragma once

#include <optional>
#include <string_view>

#include "app/unread_content/command_line.h"

namespace unread_content {

// The story designers' commands beside `new`, `check` and `graph --out`:
//   coverage [--fail-under PERCENT] FILE...   what the playthroughs recorded in FILE... (by
//                                             unread --coverage) never reached
//   graph --svg FILE [--coverage FILE]...     the story map as a picture
//   check --format json|text                  the findings of check for editors and CI
// Returns the exit status when the command line is one of these, or asks for help (answered
// with `usage` followed by these commands); nothing when it is for the other commands.
std::optional<int> RunAuthoringCommand(const CommandLine& line, std::string_view usage);

}  // namespace unread_content
