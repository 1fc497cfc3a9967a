#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fuzz/font_list_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace engine {
namespace {

// The font list fuzz target's kept inputs, checked on every test run.
TEST(FontListCorpus, EveryKeptInputKeepsTheListProperties) {
  const auto inputs = unread_testing::FuzzCorpus("font_list");
  Log::SetConsoleEnabled(false);
  for (const auto& input : inputs)
    EXPECT_EQ(fuzzing::CheckFontList(input.bytes.data(), input.bytes.size()), "") << input.name;
  Log::SetConsoleEnabled(true);
  EXPECT_GE(inputs.size(), 2u);
}

}  // namespace
}  // namespace engine
