#pragma once

#include <string>

#include "game/content/tool/content_check.h"

namespace game {

// The findings of `check` as JSON, for editors and CI: the same findings in the same order as
// the text, each with its severity ("error" or "warning"), file, line (0: the file as a whole)
// and message, and the counts:
//   {"findings": [{"severity": "error", "file": "...", "line": 3, "message": "..."}],
//    "errors": 1, "warnings": 0}
std::string FindingsJson(const ContentCheckReport& report);

}  // namespace game
