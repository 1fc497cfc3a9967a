/*
 * Functions without state of their own: the caller owns the queue of picture positions, fills it
 * with RefillImageQueue, empties it through DrawFromImageQueue and scores the answers with the
 * rest.
 */
#include "game/content/moderation_arithmetic.h"

#include <numeric>

#include "engine/core/random.h"

namespace game {

void RefillImageQueue(std::vector<std::int32_t>& unusedIndexes, std::int32_t count) {
  unusedIndexes.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  std::iota(unusedIndexes.begin(), unusedIndexes.end(), 0);
}

std::int32_t DrawFromImageQueue(std::vector<std::int32_t>& unusedIndexes, engine::Random& random) {
  if (unusedIndexes.empty()) return -1;
  // The queue is not empty here, so the excluded upper bound is at least 1 and k is a valid
  // position.
  const int k = random.Range(0, static_cast<int>(unusedIndexes.size()));
  const auto position = unusedIndexes.begin() + k;
  const std::int32_t drawn = *position;
  unusedIndexes.erase(position);
  return drawn;
}

bool IsRightJudgement(const ImageSetSO& set, std::int32_t index, bool thumbsUp) {
  return index >= 0 && static_cast<std::size_t>(index) < set.criteria.size() &&
         thumbsUp == set.criteria[static_cast<std::size_t>(index)];
}

float ModerationAccuracy(std::int32_t correctCount, std::int32_t maxImages) {
  if (maxImages <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(correctCount) * 100.0 /
                            static_cast<double>(maxImages));
}

bool PassesWithAtMostWrong(std::int32_t correctCount, std::int32_t maxImages,
                           std::int32_t allowedWrong) {
  // 40 pictures with 37 right leave 3 wrong, which passes when 3 are allowed and fails when 2 are.
  return maxImages - correctCount <= allowedWrong;
}

}  // namespace game
