// The game's picture cache refuses a picture past the size limits, or cut short, before it is
// decoded, with one error line naming the picture and its file, and draws a plain rectangle for
// it; a picture at the limit is shown.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/picture_cache.h"
#include "tests/engine/render/picture_cache_fixture.h"
#include "tests/fixtures/pictures/picture_bytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing::PictureFiles;
using testing::SoftwareRenderer;

TEST(PictureCacheLimits, PicturesPastTheLimitsAreRefusedBeforeDecoding) {
  PictureFiles files;
  const PictureAsset& atLimit = files.Add("AtLimit", fixtures::GreyPng(1, 4096));
  const PictureAsset& wide = files.Add("Wide", fixtures::GreyPng(5000, 1));
  // The header of a 30000 x 30000 picture and 2 KB of its data: decoding it would allocate
  // 3.4 GB before finding the rest missing.
  const PictureAsset& huge =
      files.Add("Huge", fixtures::PngHead(30000, 30000) + std::string(2048, '\x5A'));
  std::string cut = fixtures::PngHead(4000, 4000);
  fixtures::PutPngChunk(cut, "IDAT", fixtures::StoredZlib(std::string(16004, '\0')));
  const PictureAsset& cutShort = files.Add("CutShort", cut);

  SoftwareRenderer frame;
  PictureCache cache(frame.renderer);
  LogCapture log;
  Log::SetConsoleEnabled(false);
  EXPECT_NE(cache.Texture(atLimit), nullptr);
  EXPECT_EQ(cache.SizeOf(atLimit)->y, 4096.0f);
  for (const PictureAsset* refused : {&wide, &huge, &cutShort}) {
    EXPECT_EQ(cache.Texture(*refused), nullptr) << refused->key;
    EXPECT_FALSE(cache.SizeOf(*refused).has_value()) << refused->key;
  }
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Picture Wide (" + wide.file.string() +
                    ") cannot be shown: the picture is 5000 x 1 pixels, and the game shows "
                    "pictures of at most 4096 pixels on a side",
                "Picture Huge (" + huge.file.string() +
                    ") cannot be shown: the picture is 30000 x 30000 pixels, and the game shows "
                    "pictures of at most 4096 pixels on a side",
                "Picture CutShort (" + cutShort.file.string() +
                    ") cannot be shown: the file ends before its last chunk, IEND: it was cut "
                    "short or damaged",
            }))
      << "one line each, however often it is asked for";
}

}  // namespace
}  // namespace engine
