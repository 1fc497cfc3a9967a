#pragma once

namespace game {

// How long a character types before a line, in seconds of game time: a random value between
// the bounds, both included.
struct TypingPauseRange {
  float lower = 0.0f;
  float upper = 0.0f;
};

// The range at a chat speed of 0 to 2: from 4.0-4.5 s at 0, through 2.05-2.35 s at 1, to
// 0.1-0.2 s at 2, falling linearly. Speeds outside 0..2 (and NaN) count as the nearest end.
TypingPauseRange TypingPauseFor(float chatSpeed);

}  // namespace game
