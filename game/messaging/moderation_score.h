#pragma once

#include <string>

namespace game {

// The arithmetic of a moderation game's result, apart from the screen that shows it.

// The share of right judgements in percent, as right x 100 / total, so that 53 of 100 is
// exactly 53 (dividing first, in single precision, gives 52.999996, shown as 52%). 0 for no
// pictures.
float ModerationAccuracy(int correctCount, int maxImages);

// At most two wrong judgements, whatever the size of the set: sets of one or two pictures
// always pass.
bool PassesModeration(int correctCount, int maxImages);

// How far the count-up has come after `elapsed` of `duration` seconds: an ease-out curve
// p x (2 - p) of p = elapsed / duration, from 0 at the start to 1 at the end and never past it.
float CountUpProgress(double elapsed, double duration);

// A percentage as the result label shows it: its integer part (towards zero) and "%", as
// "77%" for 77.9.
std::string PercentLabel(float value);

}  // namespace game
