#pragma once

#include <string>

#include "app/harness/harness.h"
#include "app/harness/script.h"

namespace unread {

struct ScriptOutcome {
  bool ok = true;
  std::string message;  // "FILE:LINE: verb ...: why" for the first failure
  int commandsRun = 0;
};

// The lines the script's expect-log commands look for.
PlaythroughLog::Wanted ExpectedLogLines(const ScriptParseResult& script);

// Plays the commands in order and stops at the first one that fails.
ScriptOutcome RunScript(Harness& harness, const ScriptParseResult& script,
                        const std::string& fileName);

}  // namespace unread
