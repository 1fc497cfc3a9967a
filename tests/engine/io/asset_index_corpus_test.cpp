#include <gtest/gtest.h>

#include "fuzz/asset_index_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace engine {
namespace {

// The asset index fuzz target's kept inputs, checked on every test run.
TEST(AssetIndexCorpus, EveryKeptInputKeepsTheIndexProperties) {
  unread_testing::ExpectCorpusKeeps("asset_index", 3, fuzzing::CheckAssetIndex);
}

}  // namespace
}  // namespace engine
