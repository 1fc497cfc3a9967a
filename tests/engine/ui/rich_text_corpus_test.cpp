#include <gtest/gtest.h>

#include "fuzz/rich_text_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace engine {
namespace {

// The fuzz target's kept inputs, checked on every test run.
TEST(RichTextCorpus, EveryKeptInputKeepsTheTextProperties) {
  unread_testing::ExpectCorpusKeeps("rich_text", 4, fuzzing::CheckRichText);
}

}  // namespace
}  // namespace engine
