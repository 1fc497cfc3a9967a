#pragma once

#include <string>

#include "game/content/moderation_arithmetic.h"

namespace game {

// The current moderation game's own rules over the arithmetic both generations share
// (ModerationAccuracy and the queue: game/content/moderation_arithmetic.h).

// At most two wrong judgements, whatever the size of the set: sets of one or two pictures
// always pass.
inline constexpr int kWrongJudgementsAllowed = 2;
bool PassesModeration(int correctCount, int maxImages);

// How far the count-up has come after `elapsed` of `duration` seconds: an ease-out curve
// p x (2 - p) of p = elapsed / duration, from 0 at the start to 1 at the end and never past it.
float CountUpProgress(double elapsed, double duration);

// A percentage as the result label shows it: its integer part (towards zero) and "%", as
// "77%" for 77.9.
std::string PercentLabel(float value);

}  // namespace game
