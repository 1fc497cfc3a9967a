#pragma once

#include <cstdint>
#include <vector>

#include "game/content/image_set_so.h"

namespace engine {
class Random;
}

namespace game {

// What both generations' moderation games compute alike, apart from their screens: the queue
// of pictures a game shows once each in random order, whether a judgement is right, the
// accuracy and the pass rule, given how many wrong judgements a generation allows. What
// differs between them (how many may be wrong, how the percentage is written, what a pass
// does) stays with each game.

// The queue of a new game of `count` pictures: 0, 1, ..., count - 1, in that order.
void RefillImageQueue(std::vector<std::int32_t>& unusedIndexes, std::int32_t count);

// Takes the next picture out of the queue: the entry at a position drawn uniformly from 0
// (included) to the queue's length (excluded) from the game's random source, removed. -1 when
// the queue is empty.
std::int32_t DrawFromImageQueue(std::vector<std::int32_t>& unusedIndexes, engine::Random& random);

// Whether `thumbsUp` is the right judgement of picture `index`. A picture the set gives no
// criterion for (content the checker refuses) has no right judgement: it counts as wrong.
bool IsRightJudgement(const ImageSetSO& set, std::int32_t index, bool thumbsUp);

// The share of right judgements in percent, as right x 100 / total, so that 53 of 100 is
// exactly 53 (dividing first, in single precision, gives 52.999996, shown as 52%) and 23 of 40
// exactly 57.5. 0 for no pictures.
float ModerationAccuracy(std::int32_t correctCount, std::int32_t maxImages);

// Whether a game of `maxImages` pictures with `correctCount` right judgements has at most
// `allowedWrong` wrong ones.
bool PassesWithAtMostWrong(std::int32_t correctCount, std::int32_t maxImages,
                           std::int32_t allowedWrong);

}  // namespace game
