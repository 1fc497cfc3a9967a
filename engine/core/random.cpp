#include "engine/core/random.h"

namespace engine {

float Random::Range(float min, float max) {
  // 24 random bits over a denominator of 2^24 - 1 reach both 0 and 1 exactly.
  constexpr double kSteps = 16777215.0;
  const double unit = static_cast<double>(generator_() >> 40) / kSteps;
  const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
  return static_cast<float>(value);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits = generator_();
  while (bits >= limit) bits = generator_();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(bits % span));
}

}  // namespace engine
