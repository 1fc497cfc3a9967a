// The bundled assets as the Android package holds them (packed by the build, see
// tests/app/CMakeLists.txt), played through the game host as the device plays them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/packed_asset_source.h"
#include "engine/ui/font_library.h"

namespace unread {
namespace {

// One folder serves both ways of reading: it holds the asset files and also the index that lists
// them.
const std::filesystem::path kPacked = UNREAD_PACKED_ASSETS_DIR;

// Turns each asset into its key and its path below root, so a mismatch prints readably. The lists
// are compared element by element, so both catalogues must also give the same order.
std::vector<std::string> Files(const engine::AssetCatalogue& catalogue, engine::AssetKind kind,
                               const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (const engine::AssetFile* asset : catalogue.All(kind))
    files.push_back(asset->key + " " + asset->file.lexically_relative(root).generic_string());
  return files;
}

TEST(PackedAssetsTest, TheIndexListsEveryAssetTheFolderHolds) {
  const engine::AssetCatalogue folder = engine::AssetCatalogue::Scan(kPacked);
  const engine::AssetCatalogue packed = engine::AssetCatalogue::Index(
      std::make_unique<engine::PackedAssetSource>(kPacked, kPacked / engine::kAssetIndexFileName));
  for (engine::AssetKind kind : {engine::AssetKind::Picture, engine::AssetKind::Clip,
                                 engine::AssetKind::Scene, engine::AssetKind::Template,
                                 engine::AssetKind::Content}) {
    EXPECT_EQ(Files(packed, kind, kPacked), Files(folder, kind, kPacked));
  }
  // Two empty catalogues would pass the comparison above; finding a known scene and a known
  // picture rules that out.
  EXPECT_NE(packed.FindScene("PlayScene"), nullptr);
  EXPECT_NE(packed.FindPicture("GalleryImages/Office"), nullptr);
}

TEST(PackedAssetsTest, TheGameDrawsWithItsOwnFacesFromThePackage) {
  engine::Log::SetConsoleEnabled(false);
  HostSettings settings;
  settings.assetsDir = kPacked;
  settings.assetIndex = kPacked / engine::kAssetIndexFileName;
  // The name is the same on every run, so the folder is emptied before the game starts as well as
  // afterwards.
  settings.dataDir = std::filesystem::temp_directory_path() / "unread-packed-fonts";
  std::filesystem::remove_all(settings.dataDir);
  // Begins before the host exists and is read after the inner block has destroyed it, so warnings
  // from starting up and from shutting down both count.
  engine::LogCapture log;
  std::string error;
  {
    const std::unique_ptr<GameHost> host = GameHost::Create(settings, error);
    ASSERT_TRUE(host) << error;
    // The bold italic style is served by the file named BoldOblique, and it has to be the one
    // inside the packed folder, not a font found elsewhere.
    EXPECT_EQ(engine::FontLibrary::Shared().FaceFile(engine::FontStyle::BoldItalic),
              kPacked / "fonts/DejaVuSans-BoldOblique.ttf");
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  std::filesystem::remove_all(settings.dataDir);
  engine::Log::SetConsoleEnabled(true);
}

TEST(PackedAssetsTest, AMissingIndexIsSaidAndTheGameDoesNotStart) {
  HostSettings settings;
  settings.assetsDir = kPacked;
  settings.assetIndex = kPacked / "no-index.txt";
  settings.dataDir = std::filesystem::temp_directory_path() / "unread-packed-missing";
  std::string error;
  EXPECT_EQ(GameHost::Create(settings, error), nullptr);
  // The message is checked in two pieces, because the index's full path stands between them and
  // the reason after the last colon is left open.
  EXPECT_NE(error.find("The game's assets cannot be read. Asset index "), std::string::npos)
      << error;
  EXPECT_NE(error.find("no-index.txt cannot be read: "), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(settings.dataDir))
      << "nothing is made for a game that cannot start";
}

}  // namespace
}  // namespace unread
