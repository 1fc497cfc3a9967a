#include <gtest/gtest.h>

#include "tests/game/content/fuzz_replay.h"

namespace game {
namespace {

// Every input the content fuzz target keeps must still go through the loader, the check, the
// graphs and the coverage report.
TEST(ContentFuzzReplayTest, ReplaysTheKeptCorpus) {
  content_testing::ReplayCorpus("content");
}

}  // namespace
}  // namespace game
