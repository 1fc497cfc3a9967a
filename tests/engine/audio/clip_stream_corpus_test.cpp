/*
 * Replays stored fuzz inputs through the property check from the fuzz headers, handing each call
 * the same scratch path, which is removed at the end.
 */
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
  // The process id keeps test processes that run at the same time off each other's path.
  const auto scratch = std::filesystem::temp_directory_path() /
                       ("unread_clip_stream_corpus_" + std::to_string(::getpid()));
  unread_testing::ExpectCorpusKeeps("clip_stream", 4,
                                    [&](const std::uint8_t* data, std::size_t size) {
                                      return fuzzing::CheckClipStream(data, size, scratch);
                                    });
  std::filesystem::remove(scratch);
}

}  // namespace
}  // namespace engine
