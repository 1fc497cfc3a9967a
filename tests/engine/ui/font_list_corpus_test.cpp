#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fuzz/font_list_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace engine {
namespace {

// The font list fuzz target's kept inputs, checked on every test run.
TEST(FontListCorpus, EveryKeptInputKeepsTheListProperties) {
  Log::SetConsoleEnabled(false);
  unread_testing::ExpectCorpusKeeps("font_list", 2, fuzzing::CheckFontList);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
