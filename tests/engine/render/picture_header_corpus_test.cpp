#include <gtest/gtest.h>

#include "fuzz/picture_header_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace engine {
namespace {

// The fuzz target's kept inputs, checked on every test run.
TEST(PictureHeaderCorpus, EveryKeptInputKeepsTheHeaderProperties) {
  unread_testing::ExpectCorpusKeeps("picture_header", 6, fuzzing::CheckPictureHeader);
}

}  // namespace
}  // namespace engine
