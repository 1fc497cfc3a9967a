#include <gtest/gtest.h>

#include "fuzz/script_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace unread {
namespace {

// The script parser fuzz target's kept inputs, checked on every test run.
TEST(ScriptCorpus, EveryKeptInputKeepsTheParserProperties) {
  unread_testing::ExpectCorpusKeeps("script", 4, fuzzing::CheckScript);
}

}  // namespace
}  // namespace unread
