/*
 * Checks which wallpaper the game shows and which name it keeps in the save file. Start builds a
 * scene with a wallpaper and runs one step, in which the manager reads the file, picks a picture
 * and, when it falls back to the default, saves that name. The disk belongs to the fixture while
 * each GameRun is one start of the game, so a second run on the same disk sees what the first one
 * saved. Most tests prepare the file before creating the run, then compare the picture, the file
 * and the log.
 */
#include "game/media/background_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/gallery_scene.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"

namespace game::media_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kBackgroundFile = "backgroundData.json";

// The file exactly as the manager writes it, without spaces. The name goes in unescaped, so a
// caller can pass JSON escapes such as \n and have the parser turn them into the real characters.
std::string BackgroundText(const std::string& name) {
  return R"({"backgroundImageName":")" + name + "\"}";
}

class BackgroundManagerTest : public ::testing::Test {
 protected:
  // Takes the run from the caller, so a test can prepare the disk or the run's options first. A
  // null defaultPicture gives a wallpaper without a default.
  Wallpaper Start(GameRun& run, const char* defaultPicture = "GalleryImages/Office") {
    Wallpaper wallpaper;
    run.AddScene([&](engine::Scene& scene) {
      wallpaper = AddWallpaper(scene, defaultPicture ? run.Picture(defaultPicture) : nullptr);
    });
    run.Step();
    return wallpaper;
  }

  QuietLog log_;
  Disk disk_;
};

TEST_F(BackgroundManagerTest, AFirstStartShowsTheDefaultAndSavesItsName) {
  GameRun run(disk_);
  Wallpaper wallpaper = Start(run);
  EXPECT_EQ(BackgroundManager::Instance(run.Engine()), wallpaper.manager.Get());
  // The manager moves itself out of the scene it was made in, which is what keeps it alive when
  // the play scene is loaded again.
  EXPECT_EQ(wallpaper.manager->Node().GetScene(), &run.Engine().PersistentScene());
  EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Office"));
  // Only the last part of the picture's path is saved: GalleryImages/Office becomes Office.
  EXPECT_EQ(disk_.SaveFile(kBackgroundFile), BackgroundText("Office"));
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(BackgroundManagerTest, AStartRestoresTheSavedNameOrFallsBackToTheDefault) {
  struct Case {
    std::string file;
    const char* shown;
    std::optional<std::string> warning;
    std::string fileAfter;  // empty: unchanged
  };
  // Valid JSON with spaces the manager would not write itself, so any rewrite of the file would
  // show as a difference.
  const std::string spaced = R"({ "backgroundImageName" : "TeamPhoto" })";
  auto warning = [](const std::string& name) {
    return "Failed to load sprite with name: " + name + ". Loading default background.";
  };
  // A name that is found leaves the file alone. Any other row ends with Office shown and saved:
  // with Gone, the lookup fails, the warning names Gone, and the file then says Office, so the bad
  // name does not return at the next start.
  const std::vector<Case> cases = {
      // Found: shown and nothing written (the file keeps its spaces).
      {spaced, "GalleryImages/TeamPhoto", std::nullopt, ""},
      {BackgroundText("Gone"), "GalleryImages/Office", warning("Gone"), BackgroundText("Office")},
      // Path-like names match no picture, though pictures/Loose.png exists.
      {BackgroundText("../Loose"), "GalleryImages/Office", warning("../Loose"),
       BackgroundText("Office")},
      {BackgroundText("/etc/passwd"), "GalleryImages/Office", warning("/etc/passwd"),
       BackgroundText("Office")},
      {BackgroundText("Wallpapers/Night"), "GalleryImages/Office", warning("Wallpapers/Night"),
       BackgroundText("Office")},
      // No name: the default, silently.
      {BackgroundText(""), "GalleryImages/Office", std::nullopt, BackgroundText("Office")},
      {R"({"backgroundImageName":null})", "GalleryImages/Office", std::nullopt,
       BackgroundText("Office")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    QuietLog log;
    // Must come before the run's first step, since the file is read at start-up.
    disk_.WriteSaveFile(kBackgroundFile, c.file);
    GameRun run(disk_);
    Wallpaper wallpaper = Start(run);
    EXPECT_EQ(wallpaper.image->picture, run.Picture(c.shown));
    if (c.warning) {
      EXPECT_THAT(log.capture.Texts(), ElementsAre(*c.warning));
    } else {
      EXPECT_THAT(log.capture.Texts(), IsEmpty());
    }
    // An empty fileAfter means the file must still be byte for byte what the row wrote.
    EXPECT_EQ(disk_.SaveFile(kBackgroundFile), c.fileAfter.empty() ? c.file : c.fileAfter);
  }
}

// A name is outside input: a line break or a control in it is written as an escape, so it
// cannot forge a log line of its own; the fixed words around it stay as they are.
TEST_F(BackgroundManagerTest, ASavedNameIsLoggedWithItsControlsEscaped) {
  const struct {
    const char* json;
    const char* logged;
  } cases[] = {
      {R"(Beach\n[error] Failed to save data: disk full)",
       R"(Beach\n[error] Failed to save data: disk full)"},
      {R"(a\r\tb\u001b[2J)", R"(a\r\tb\x1b[2J)"},
      {R"(x\u0085y\u202egpj.exe)", R"(x\u0085y\u202egpj.exe)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    QuietLog log;
    disk_.WriteSaveFile(kBackgroundFile, BackgroundText(c.json));
    GameRun run(disk_);
    Wallpaper wallpaper = Start(run);
    EXPECT_THAT(log.capture.Texts(),
                ElementsAre("Failed to load sprite with name: " + std::string(c.logged) +
                            ". Loading default background."));
    EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Office"));
  }
}

// Nothing may replace a file that did not load while it is the only copy: the default is shown
// for this run, the saves are refused and say why, and the file stays for the next start.
TEST_F(BackgroundManagerTest, AnUnloadableFileThatCannotBeKeptAsideIsNotOverwrittenByTheDefault) {
  // Cut off in the middle of the name, so it cannot be parsed.
  disk_.WriteSaveFile(kBackgroundFile, "{\"backgroundImageName\":\"Bea");
  // A directory that is not empty takes the name the damaged file would be kept under, so setting
  // the file aside fails.
  std::filesystem::create_directories(disk_.DataFile("backgroundData.json.damaged") / "x");
  GameRun run(disk_);
  Wallpaper wallpaper = Start(run);
  EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Office"));
  wallpaper.manager->SetBackgroundImage(run.Picture("GalleryImages/Beach"));
  // The picture changes on screen even though its name cannot be saved.
  EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Beach"));
  EXPECT_EQ(disk_.SaveFile(kBackgroundFile), "{\"backgroundImageName\":\"Bea");
  const std::vector<std::string> errors = log_.capture.Texts(engine::LogLevel::Error);
  // In order: the load fails, the copy aside fails, the save of the default at start-up is
  // refused, and so is the save of Beach from SetBackgroundImage.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_TRUE(errors[0].starts_with("Failed to load background data: ")) << errors[0];
  EXPECT_TRUE(errors[1].starts_with("Failed to keep the damaged file ")) << errors[1];
  for (const std::string& refused : {errors[2], errors[3]})
    EXPECT_TRUE(
        refused.starts_with("Failed to save background data: the file could not be "
                            "loaded and no copy of it could be kept aside"))
        << refused;
}

TEST_F(BackgroundManagerTest, AWallpaperWhosePictureWasRemovedGivesWayToTheDefault) {
  disk_.WriteSaveFile(kBackgroundFile, BackgroundText("Beach"));
  // A later version of the game dropped it.
  GameRun run(disk_, test::RunOptions().Without({"GalleryImages/Beach"}));
  Wallpaper wallpaper = Start(run);
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("Failed to load sprite with name: Beach. Loading default background."));
  EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Office"));
  // The saved name is replaced as well, so the next start finds Office and has nothing to warn
  // about.
  EXPECT_EQ(disk_.SaveFile(kBackgroundFile), BackgroundText("Office"));
}

TEST_F(BackgroundManagerTest, ADefaultOutsideTheGalleryFolderIsWarnedAboutOnEveryLaterStart) {
  // The first start has no file, so it shows Mia and saves that name silently. Later starts look
  // for Mia among the gallery pictures, fail, warn, and fall back to the same default, which saves
  // Mia again. The picture is right each time, and the warning never stops.
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    QuietLog log;
    GameRun run(disk_);
    Wallpaper wallpaper = Start(run, "Profiles/Mia");
    EXPECT_EQ(wallpaper.image->picture, run.Picture("Profiles/Mia"));
    EXPECT_EQ(disk_.SaveFile(kBackgroundFile), BackgroundText("Mia"));
    if (start == 0) {
      EXPECT_THAT(log.capture.Texts(), IsEmpty());
    } else {
      EXPECT_THAT(log.capture.Texts(),
                  ElementsAre("Failed to load sprite with name: Mia. Loading default background."));
    }
  }
}

TEST_F(BackgroundManagerTest, ASetWallpaperIsSavedAtOnceAndTheResetGoesBackToTheDefault) {
  GameRun run(disk_);
  Wallpaper wallpaper = Start(run);
  wallpaper.manager->SetBackgroundImage(run.Picture("GalleryImages/Beach"));
  EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Beach"));
  // No step runs between the call and this check, so the save happens inside SetBackgroundImage.
  EXPECT_EQ(disk_.SaveFile(kBackgroundFile), BackgroundText("Beach"));

  wallpaper.manager->ResetBackgroundToDefault();
  // The only line of the whole test: setting a wallpaper logs nothing, and neither does saving the
  // default again.
  EXPECT_THAT(log_.capture.Texts(), ElementsAre("Background data deleted successfully."));
  EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Office"));
  // The reset deletes the file and then applies the default like a first start, so a file exists
  // again afterwards with the default's name.
  EXPECT_EQ(disk_.SaveFile(kBackgroundFile), BackgroundText("Office"));
}

TEST_F(BackgroundManagerTest, AMissingWidgetOrPictureChangesNothingAndSaysWhy) {
  // The first two faults are put in before start-up and stop it from choosing a picture. The third
  // starts normally and fails only at the later call.
  enum class Fault { NoWidget, NoDefault, NoPictureToSet };
  struct Case {
    Fault fault;
    const char* error;
  };
  const std::vector<Case> cases = {
      {Fault::NoWidget, "Background Image component is not assigned in BackgroundManager."},
      {Fault::NoDefault, "Default background sprite is not assigned in BackgroundManager."},
      {Fault::NoPictureToSet, "Background Image or sprite is null in BackgroundManager."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Each row needs its own disk: the third row saves a file at start-up, while the others check
    // that none was made.
    Disk disk;
    QuietLog log;
    GameRun run(disk);
    Wallpaper wallpaper;
    run.AddScene([&](engine::Scene& scene) {
      wallpaper = AddWallpaper(scene, run.Picture("GalleryImages/Office"));
      // Differs from the default, so the check below can tell a picture left alone from one that
      // start-up replaced.
      wallpaper.image->picture = run.Picture("GalleryImages/Post4471");  // what the scene shows
      if (c.fault == Fault::NoWidget) wallpaper.manager->backgroundImage = nullptr;
      if (c.fault == Fault::NoDefault) wallpaper.manager->defaultBackgroundSprite = nullptr;
    });
    run.Step();
    // Taken after start-up and before the null picture is set, so it is the state that the failed
    // call must leave unchanged.
    std::optional<std::string> file = disk.SaveFile(kBackgroundFile);
    if (c.fault == Fault::NoPictureToSet) {
      log.capture.Clear();
      wallpaper.manager->SetBackgroundImage(nullptr);
      EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Office"));
      EXPECT_EQ(disk.SaveFile(kBackgroundFile), file);
    } else {
      EXPECT_EQ(wallpaper.image->picture, run.Picture("GalleryImages/Post4471"));
      // Without a widget or a default, start-up gives up before it saves anything.
      EXPECT_EQ(file, std::nullopt);
    }
    EXPECT_THAT(log.capture.Texts(), ElementsAre(c.error));
  }
}

TEST_F(BackgroundManagerTest, APlaySceneLoadedAgainShowsTheWallpaperOfTheFirstManager) {
  GameRun run(disk_);
  // Collects one entry per load of the play scene: scenes[0] from the first, scenes[1] from the
  // second.
  std::vector<Wallpaper> scenes;
  run.Scenes().builders["PlayScene"] = [&](engine::Scene& scene) {
    scenes.push_back(AddWallpaper(scene, run.Picture("GalleryImages/Office")));
  };
  // The callback puts Beach on the kept manager, so the second scene's image can show Beach only
  // if it was handed over to that manager; its own default is Office.
  BackgroundManager* first =
      LoadPlaySceneTwice<BackgroundManager>(run, scenes, [&](BackgroundManager& kept) {
        kept.SetBackgroundImage(run.Picture("GalleryImages/Beach"));
      });
  // Stops the test here, since the pointer is used below.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(scenes[1].image->picture, run.Picture("GalleryImages/Beach"));
  // The first manager now works on the second scene's image, so a later change must show there and
  // not on the image of the scene that is gone.
  first->SetBackgroundImage(run.Picture("GalleryImages/TeamPhoto"));
  EXPECT_EQ(scenes[1].image->picture, run.Picture("GalleryImages/TeamPhoto"));
  EXPECT_EQ(disk_.SaveFile(kBackgroundFile), BackgroundText("TeamPhoto"));
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

}  // namespace
}  // namespace game::media_test
