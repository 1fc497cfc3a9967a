#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one shared random source. The mapping from the generator's bits to values is our
// own (not the standard library's distributions), so a seed gives the same story on every
// platform and compiler.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : generator_(seed) {}

  void Seed(std::uint64_t seed) { generator_.seed(seed); }

  // Uniform between the two bounds, both included.
  float Range(float min, float max);
  // Uniform from `min` included to `maxExclusive` excluded; `min` when the range is empty.
  int Range(int min, int maxExclusive);

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
