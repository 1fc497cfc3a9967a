/*
 * Checks that a ClipCache keeps the outcome of the first request for an asset, so asking again
 * gives the same clip, or null without a second error.
 */
#include "engine/audio/clip_cache.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/asset_catalogue.h"

namespace engine {
namespace {

ClipAsset Asset(std::string key, std::filesystem::path file) {
  ClipAsset asset;
  // Taken before key is moved from. Without a slash, rfind gives npos and adding 1 wraps to 0, so
  // the whole key becomes the name.
  asset.name = key.substr(key.rfind('/') + 1);
  asset.key = std::move(key);
  asset.file = std::move(file);
  return asset;
}

TEST(ClipCacheTest, DecodesEachClipOnceAndReportsAFailureOnce) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  const std::filesystem::path fixtures = std::filesystem::path(UNREAD_FIXTURES_DIR) / "audio";
  const ClipAsset tone = Asset("sfx/Tone", fixtures / "tone_mono_22050.ogg");
  const ClipAsset broken = Asset("sfx/Broken", fixtures / "does_not_exist.ogg");
  ClipCache cache;
  const auto first = cache.Get(tone);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Tone");
  EXPECT_EQ(cache.Get(tone), first);
  EXPECT_EQ(cache.Get(broken), nullptr);
  EXPECT_EQ(cache.Get(broken), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "'Broken'"));
  // The failed clip takes up an entry as well.
  EXPECT_EQ(cache.Size(), 2u);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
