// The settings screen's reset as a player meets it: the save files go, and so does what the
// kept gallery and wallpaper held, so the phone afterwards is the phone of a first start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/preference_store.h"
#include "game/services/settings/settings_manager.h"
#include "tests/support/gallery_scene.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"

namespace game::media_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Phone {
  GalleryScreen gallery;
  Wallpaper wallpaper;
  engine::Ref<SettingsManager> settings;
};

class GameResetTest : public ::testing::Test {
 protected:
  // The play scene: gallery, wallpaper (default Office) and the settings screen, whose reset
  // loads the play scene again.
  void BuildPhone(GameRun& run) {
    run.Scenes().builders["PlayScene"] = [this, &run](engine::Scene& scene) {
      Phone phone;
      phone.gallery = AddGallery(scene, &thumbnail_);
      phone.wallpaper = AddWallpaper(scene, run.Picture("GalleryImages/Office"));
      SettingsManager& settings = scene.CreateNode("Settings").AddComponent<SettingsManager>();
      settings.targetImage = scene.CreateNode("Swatch").AddComponent<engine::Image>();
      settings.buttonImage = scene.CreateNode("ThemeButton").AddComponent<engine::Image>();
      settings.sceneName = "PlayScene";
      phone.settings = settings;
      phones_.push_back(phone);
    };
    ASSERT_TRUE(run.Engine().LoadSceneAsync("PlayScene"));
    run.Step(2);
  }
  // A played game: two pictures collected, the second one made the wallpaper.
  void Play(GameRun& run) {
    GalleryManager* gallery = GalleryManager::Instance(run.Engine());
    gallery->AddImageToGallery(run.Picture("GalleryImages/Beach"));
    gallery->AddImageToGallery(run.Picture("GalleryImages/TeamPhoto"));
    BackgroundManager::Instance(run.Engine())
        ->SetBackgroundImage(run.Picture("GalleryImages/TeamPhoto"));
  }

  QuietLog log_;
  Disk disk_;
  CodeTemplate thumbnail_ = ThumbnailTemplate();
  std::vector<Phone> phones_;
};

TEST_F(GameResetTest, AResetLeavesThePhoneOfAFirstStartAndKeepsThePreferences) {
  GameRun run(disk_);
  BuildPhone(run);
  Play(run);
  run.Preferences().SetFloat("MusicVolume", 0.4f);
  run.Preferences().SetInt("FirstShift", 1);
  disk_.WriteSaveFile("messageData.json",
                      R"({"completedMessages":["Welcome"],"pendingMessages":[]})");
  log_.capture.Clear();

  phones_.back().settings->ResetGame();
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Save data deleted successfully.", "Gallery data deleted successfully.",
                          "Background data deleted successfully."));
  EXPECT_EQ(disk_.SaveFile("messageData.json"), std::nullopt);
  EXPECT_EQ(disk_.SaveFile("galleryData.json"), std::nullopt);
  // The wallpaper restored as at a first start: the default shown and its name saved again.
  EXPECT_EQ(disk_.SaveFile("backgroundData.json"), R"({"backgroundImageName":"Office"})");
  EXPECT_TRUE(GalleryManager::Instance(run.Engine())->galleryImages.empty());
  EXPECT_THAT(GalleryManager::Instance(run.Engine())->galleryData.collectedImageNames, IsEmpty());

  // No transition effect here: the scene is loaded directly, and the kept managers show what
  // they now hold on its widgets.
  run.Step(2);
  ASSERT_EQ(phones_.size(), 2u);
  const Phone& after = phones_.back();
  EXPECT_EQ(after.wallpaper.image->picture, run.Picture("GalleryImages/Office"));
  EXPECT_EQ(after.gallery.count->text, "0 / 5 Collected");
  EXPECT_FALSE(after.gallery.badge->ActiveSelf());
  GalleryManager::Instance(run.Engine())->VisitGallery();
  run.Step();
  EXPECT_THAT(Thumbnails(*after.gallery.carousel), IsEmpty());

  // What is collected next is written alone: the old progress does not come back.
  GalleryManager::Instance(run.Engine())->AddImageToGallery(run.Picture("GalleryImages/Post4471"));
  EXPECT_EQ(disk_.SaveFile("galleryData.json"),
            R"({"collectedImageNames":["Post4471"],"newImageCount":0})");

  EXPECT_FLOAT_EQ(run.Preferences().GetFloat("MusicVolume"), 0.4f);
  EXPECT_EQ(run.Preferences().GetInt("FirstShift"), 1);
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(GameResetTest, AResetWithoutSaveFilesSaysSoForEachAndStillStartsAfresh) {
  GameRun run(disk_);
  BuildPhone(run);
  std::filesystem::remove(disk_.DataFile("backgroundData.json"));
  log_.capture.Clear();

  phones_.back().settings->ResetGame();
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("No save data to delete.", "No gallery data to delete.",
                          "No background data to delete."));
  EXPECT_EQ(disk_.SaveFile("backgroundData.json"), R"({"backgroundImageName":"Office"})");
  run.Step(2);
  EXPECT_EQ(phones_.size(), 2u);
  EXPECT_EQ(phones_.back().wallpaper.image->picture, run.Picture("GalleryImages/Office"));
}

}  // namespace
}  // namespace game::media_test
