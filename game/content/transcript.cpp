#include "game/content/transcript.h"

namespace game {

const TranscriptLine* Transcript::At(double seconds) const {
  const TranscriptLine* showing = nullptr;
  for (const TranscriptLine& line : lines) {
    if (line.at > seconds) break;
    showing = &line;
  }
  return showing;
}

std::string Transcript::FullText() const {
  std::string text;
  for (const TranscriptLine& line : lines) {
    if (line.text.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line.text;
  }
  return text;
}

// Where a line was written is not part of what it says: a record read again from a file moved
// down a line is the same record.
bool operator==(const TranscriptLine& a, const TranscriptLine& b) {
  return a.at == b.at && a.text == b.text;
}

bool operator==(const Transcript& a, const Transcript& b) {
  return a.timed == b.timed && a.lines == b.lines;
}

}  // namespace game
