#include <gtest/gtest.h>

#include "fuzz/asset_index_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace engine {
namespace {

// The asset index fuzz target's kept inputs, checked on every test run.
TEST(AssetIndexCorpus, EveryKeptInputKeepsTheIndexProperties) {
  const auto inputs = unread_testing::FuzzCorpus("asset_index");
  for (const auto& input : inputs)
    EXPECT_EQ(fuzzing::CheckAssetIndex(input.bytes.data(), input.bytes.size()), "") << input.name;
  EXPECT_GE(inputs.size(), 3u);
}

}  // namespace
}  // namespace engine
