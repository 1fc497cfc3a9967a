#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/io_result.h"
#include "game/content/story_coverage.h"

namespace game {

// A coverage record on disk: plain JSON that a designer can read and diff, e.g.
//   {"unreadCoverage": 1,
//    "conversations": {"Welcome": {"opened": 1, "completed": 1,
//                                  "lines": {"0": 1, "1": 1}, "answers": {"4": [1, 0]}}},
//    "pictures": {"GalleryImages/Office": 1},
//    "calls": {"calls/MiaWelcome": 1}}
// Line indexes are the keys of "lines" and "answers"; an answer's pair counts the first and
// the second answer. Counts are whole numbers from 0.
inline constexpr int kCoverageFormat = 1;
// Far more than any story needs (a line costs about ten bytes), and refused beyond.
inline constexpr std::size_t kMaxCoverageFileBytes = std::size_t{16} << 20;

std::string CoverageText(const StoryCoverage& coverage);

struct CoverageParseResult {
  bool ok = false;
  StoryCoverage coverage;
  std::string error;  // what is wrong, in a sentence, when not ok
};
CoverageParseResult ParseCoverage(std::string_view text);

// The record in `file`; the error names the file.
CoverageParseResult ReadCoverageFile(const std::filesystem::path& file);

// Replaces `file` with the record as the saves are replaced: whole or not at all.
engine::IoResult WriteCoverageFile(const std::filesystem::path& file,
                                   const StoryCoverage& coverage);

// Whether a run may record into `file`, asked before the game starts so that nothing is played
// for a record that cannot be kept: its folder must exist, and a file already there must be a
// coverage record (it is replaced; anything else is kept). Empty when it may, else why not.
std::string CoverageTargetProblem(const std::filesystem::path& file);

}  // namespace game
