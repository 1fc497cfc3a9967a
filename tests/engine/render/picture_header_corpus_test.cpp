#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/picture_header_properties.h"

namespace engine {
namespace {

// The fuzz target's kept inputs, checked on every test run.
TEST(PictureHeaderCorpus, EveryKeptInputKeepsTheHeaderProperties) {
  const auto corpus = std::filesystem::path(UNREAD_SOURCE_DIR) / "tests/fuzz_corpus/picture_header";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(fuzzing::CheckPictureHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()),
              "")
        << entry.path().filename();
    ++inputs;
  }
  EXPECT_GE(inputs, 6);
}

}  // namespace
}  // namespace engine
