#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fuzz/clip_stream_properties.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace engine {
namespace {

// The streaming fuzz target's kept inputs, checked on every test run.
TEST(ClipStreamCorpus, EveryKeptInputKeepsTheStreamProperties) {
  const auto scratch = std::filesystem::temp_directory_path() /
                       ("unread_clip_stream_corpus_" + std::to_string(::getpid()));
  const auto inputs = unread_testing::FuzzCorpus("clip_stream");
  for (const auto& input : inputs)
    EXPECT_EQ(fuzzing::CheckClipStream(input.bytes.data(), input.bytes.size(), scratch), "")
        << input.name;
  std::filesystem::remove(scratch);
  EXPECT_GE(inputs.size(), 4u);
}

}  // namespace
}  // namespace engine
