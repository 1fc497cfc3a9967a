#pragma once

// Replays a fuzz target's kept corpus (tests/fuzz_corpus/<name>) through its entry point, which
// the test executable compiles in: every input must still go through, and under the sanitizers
// this is also a memory check of what it reaches.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/game/content/content_fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace game::content_testing {

inline void ReplayCorpus(const std::string& name) {
  const std::filesystem::path corpus =
      std::filesystem::path(UNREAD_SOURCE_DIR) / "tests" / "fuzz_corpus" / name;
  std::size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    const std::string input = ReadFile(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
        0);
    ++replayed;
  }
  EXPECT_GT(replayed, 0u);
}

}  // namespace game::content_testing
