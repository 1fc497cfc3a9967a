#include <gtest/gtest.h>

#include "tests/game/content/fuzz_replay.h"

namespace game {
namespace {

// Every input the coverage fuzz target keeps must still read (or be refused) and write back as
// it was read.
TEST(CoverageFuzzReplayTest, ReplaysTheKeptCorpus) {
  content_testing::ReplayCorpus("coverage");
}

}  // namespace
}  // namespace game
