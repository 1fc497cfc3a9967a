#pragma once

#include <string>
#include <vector>

namespace game {

// One caption of a transcript: its text, and when it starts, in seconds from the start of the
// clip. `line` is where it was written in its file (0 when unknown), for the check to point at.
struct TranscriptLine {
  double at = 0.0;
  std::string text;
  int line = 0;
};

// What a voice note or a call says, for players with the sound off: either one text (untimed,
// shown for the whole clip) or captions that follow the clip's position. Empty when the record
// has none.
struct Transcript {
  std::vector<TranscriptLine> lines;
  bool timed = false;

  bool Empty() const { return lines.empty(); }
  // The caption showing at `seconds` into the clip: the last line that has started by then,
  // or nullptr before the first one starts (and for an empty transcript).
  const TranscriptLine* At(double seconds) const;
  // Every line's text, one after the other, as a voice bubble shows the whole transcript.
  std::string FullText() const;
};

bool operator==(const TranscriptLine& a, const TranscriptLine& b);
bool operator==(const Transcript& a, const Transcript& b);

}  // namespace game
