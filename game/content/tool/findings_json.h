#pragma once

#include <string>

#include "game/content/tool/content_check.h"

namespace game {

// The findings of `check` as JSON, for editors and CI: the same findings in the same order as
// the text, each with its severity ("error", "warning" or "note"), file, line and column (0:
// not known, or the file as a whole), field ("" when none) and message, and the counts (notes
// never fail a check):
//   {"findings": [{"severity": "error", "file": "...", "line": 3, "column": 5,
//                  "field": "nextIndex", "message": "..."}],
//    "errors": 1, "warnings": 0, "notes": 0}
std::string FindingsJson(const ContentCheckReport& report);

}  // namespace game
