#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "content_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace game {
namespace {

// Every input the coverage fuzz target keeps must still read (or be refused) and write back as
// it was read; under the sanitizers this is also a memory check of the reader.
TEST(CoverageFuzzReplayTest, ReplaysTheKeptCorpus) {
  const std::filesystem::path corpus = UNREAD_SOURCE_DIR "/tests/fuzz_corpus/coverage";
  std::size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    const std::string input = content_testing::ReadFile(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
        0);
    ++replayed;
  }
  EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace game
