#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/content/content_library.h"
#include "game/content/story_coverage.h"

namespace game {

// How much of something playthroughs reached.
struct CoverageTally {
  int reached = 0;
  int total = 0;

  bool Complete() const { return reached >= total; }
  // Whether less than `percent` of it was reached (nothing to reach is never less).
  bool Below(double percent) const;
  // "4 of 5 messages (80.0%)": the share rounded down, so that 100% means all of it.
  std::string Describe(const char* what, bool withShare) const;
};

struct CoverageTotals {
  CoverageTally lines;
  CoverageTally answers;
  CoverageTally media;  // pictures saved to the gallery, and phone calls
  // Voice messages and calls with a transcript whose transcript was on screen. Told, but not
  // part of Complete or Below: a run with captions off is a whole playthrough.
  CoverageTally transcripts;
};

// One thing no playthrough reached, where it is written: "file:line: what".
struct UnreachedPart {
  std::string file;
  int line = 0;
  std::string what;

  std::string ToString() const;
};

struct ConversationCoverage {
  std::string name;
  std::string file;
  int line = 0;
  std::int64_t opened = 0;
  std::int64_t completed = 0;
  CoverageTotals totals;
  std::vector<UnreachedPart> unreached;  // in the order the conversation plays them
};

// What the merged records of some playthroughs reached of a story, per conversation.
struct CoverageReport {
  std::vector<ConversationCoverage> conversations;  // in name order
  // For the whole story. A picture that several conversations save counts once here.
  CoverageTotals totals;
  CoverageTally completed;  // the conversations completed at least once
  // What the records count that this story does not have: records made with another version.
  std::vector<std::string> notes;

  bool Complete() const;
  bool Below(double percent) const;
  // Each conversation's line with what it reached and, below it, what it did not; the notes;
  // then "Total: ...". A share below a percentage is one of the totals' or the completed
  // conversations'.
  std::string ToText() const;
};

CoverageReport ReportCoverage(const ContentLibrary& library, const StoryCoverage& coverage);

}  // namespace game
