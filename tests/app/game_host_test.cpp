#include "app/harness/game_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"

namespace unread {
namespace {

TEST(GameHost, AHeadlessRunNamesAPageInTheLogInsteadOfOpeningABrowser) {
  engine::Log::SetConsoleEnabled(false);
  engine::LogCapture log;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "unread-game-host-headless-url";
  std::filesystem::remove_all(data);
  {
    HostSettings settings;
    settings.assetsDir = std::filesystem::path(UNREAD_FIXTURES_DIR) / "app";
    settings.dataDir = data;
    settings.headless = true;
    std::string error;
    const std::unique_ptr<GameHost> host = GameHost::Create(settings, error);
    ASSERT_TRUE(host) << error;
    EXPECT_TRUE(engine::OpenUrl("https://example.com/support"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "Headless run: not opening https://example.com/support in the browser."));
    EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd")) << "the address check still applies";
  }
  std::filesystem::remove_all(data);
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace unread
