#include <gtest/gtest.h>

#include "fuzz/script_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace unread {
namespace {

// The script parser fuzz target's kept inputs, checked on every test run.
TEST(ScriptCorpus, EveryKeptInputKeepsTheParserProperties) {
  const auto inputs = unread_testing::FuzzCorpus("script");
  for (const auto& input : inputs)
    EXPECT_EQ(fuzzing::CheckScript(input.bytes.data(), input.bytes.size()), "") << input.name;
  EXPECT_GE(inputs.size(), 4u);
}

}  // namespace
}  // namespace unread
