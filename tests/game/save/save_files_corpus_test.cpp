// The save-file fuzz targets' kept corpora, replayed in the normal suite. Seeds named "ok-*"
// must load and "bad-*" must be refused; every input, those the fuzzer added included, must
// keep the loaders' properties.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/text_file.h"
#include "fuzz/save_file_properties.h"
#include "tests/game/save/save_record_parse.h"

namespace game {
namespace {

using fuzzing::SaveFileKind;

TEST(SaveFilesCorpusTest, EveryKeptInputReplays) {
  const struct {
    const char* folder;
    SaveFileKind kind;
  } corpora[] = {
      {"save_message_data", SaveFileKind::Messages},
      {"save_gallery_data", SaveFileKind::Gallery},
      {"save_background_data", SaveFileKind::Background},
  };
  for (const auto& corpus : corpora) {
    const std::filesystem::path dir =
        std::filesystem::path(UNREAD_SOURCE_DIR) / "tests" / "fuzz_corpus" / corpus.folder;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(std::string(corpus.folder) + "/" + name);
      const engine::ReadResult read = engine::ReadTextFile(entry.path());
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_EQ(fuzzing::CheckSaveFileText(corpus.kind, read.text), "");
      if (name.starts_with("ok-")) {
        EXPECT_TRUE(testing::ParseAs(corpus.kind, read.text).ok);
        ++seeds;
      } else if (name.starts_with("bad-")) {
        EXPECT_FALSE(testing::ParseAs(corpus.kind, read.text).ok);
        ++seeds;
      }
    }
    EXPECT_GE(seeds, 8) << corpus.folder;
  }
}

}  // namespace
}  // namespace game
