/*
 * Runs the gallery manager inside a whole game run and checks what the player and the disk would
 * see: badge, indicator, count line, empty notice, thumbnails and save file. A typical case builds
 * the scene, hands over pictures by catalogue key, visits the gallery and reads the carousel after
 * a further step. What one run leaves for the next lies on the Disk object, so a restart is simply
 * a second run on the same disk. The captured log is checked too, often for being empty, so an
 * unexpected warning fails a case.
 */
#include "game/media/gallery_manager.h"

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

constexpr const char* kGalleryFile = "galleryData.json";

// Gives the exact text expected in the save file, so key order and spacing matter: a list with
// just Office yields {"collectedImageNames":["Office"],"newImageCount":0}. Names are inserted
// without escaping, so one with a backslash has to be passed in its JSON form already.
std::string GalleryText(const std::vector<std::string>& names, int newImageCount = 0) {
  std::string text = R"({"collectedImageNames":[)";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ',';
    text += '"' + names[i] + '"';
  }
  return text + "],\"newImageCount\":" + std::to_string(newImageCount) + "}";
}

// Keeps the order of galleryImages, which the cases compare with the order of collecting or
// saving. Each pointer is dereferenced, so the list must hold no null.
std::vector<std::string> Names(const GalleryManager& manager) {
  std::vector<std::string> names;
  for (const engine::PictureAsset* picture : manager.galleryImages) names.push_back(picture->name);
  return names;
}

// The disk belongs to the fixture and each GameRun to a test body. A run can therefore end inside
// a test and another can start on the files it left.
class GalleryManagerTest : public ::testing::Test {
 protected:
  // The lambda fills a local of this method, so the scene has to be built before the method
  // returns. The step then lets the scene start, and the handles returned belong to a running
  // gallery.
  GalleryScreen Start(GameRun& run) {
    GalleryScreen gallery;
    run.AddScene([&](engine::Scene& scene) { gallery = AddGallery(scene, &thumbnail_); });
    run.Step();
    return gallery;
  }

  QuietLog log_;
  Disk disk_;
  CodeTemplate thumbnail_ = ThumbnailTemplate();
};

TEST_F(GalleryManagerTest, AFirstRunShowsAnEmptyCollectionWithoutBadgeOrFile) {
  GameRun run(disk_);
  GalleryScreen gallery = Start(run);
  EXPECT_EQ(GalleryManager::Instance(run.Engine()), gallery.manager.Get());
  // The manager's node sits in the persistent scene rather than the one that was added, which is
  // how it can outlive a change of scene.
  EXPECT_EQ(gallery.manager->Node().GetScene(), &run.Engine().PersistentScene());
  EXPECT_EQ(gallery.count->text, "0 / 5 Collected");
  EXPECT_FALSE(gallery.badge->ActiveSelf());
  // Starting up with nothing saved must not create a file; the first write comes with the first
  // picture.
  EXPECT_EQ(disk_.SaveFile(kGalleryFile), std::nullopt);
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

// The line under the count says how many pictures are still to find, and when all are found.
TEST(GalleryStillToFindTest, SaysHowManyPicturesAreLeftAndWhenEveryOneIsFound) {
  struct Case {
    int collected, total;
    const char* text;
  };
  // One picture left takes the singular: 15 - 14 = 1. With 16 collected of 15 the difference is
  // -1, which must read as complete and not as a negative number left.
  const Case cases[] = {
      {0, 15, "15 more pictures to find in your messages"},
      {14, 15, "1 more picture to find in your messages"},
      {15, 15, "Every picture found"},
      {16, 15, "Every picture found"},  // a picture removed from the assets since
      {0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GalleryManager::StillToFind(c.collected, c.total), c.text)
        << c.collected << " of " << c.total;
}

TEST_F(GalleryManagerTest, CollectedPicturesRiseOnTheBadgeAreSavedAtOnceAndShownOnAVisit) {
  GameRun run(disk_);
  GalleryScreen gallery = Start(run);
  gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
  EXPECT_TRUE(gallery.badge->ActiveSelf());
  EXPECT_EQ(gallery.badgeCount->text, "1");
  EXPECT_TRUE(gallery.indicator->ActiveSelf());
  // The badge already shows 1, yet the file is expected to hold a newImageCount of 0: the number
  // of unseen pictures is not written to disk.
  EXPECT_EQ(disk_.SaveFile(kGalleryFile), GalleryText({"Office"}));
  // Hiding the indicator first means that the next check for it being active proves that a later
  // picture raised it again.
  gallery.indicator->GetComponent<CollectedImage>()->DisableImageCollectedObject();
  EXPECT_FALSE(gallery.indicator->ActiveSelf());

  gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Beach"));
  gallery.manager->AddImageToGallery(run.Picture("GalleryImages/TeamPhoto"));
  // Hiding the indicator did not reset the badge: 1 from before plus 2 new pictures makes 3.
  EXPECT_EQ(gallery.badgeCount->text, "3");
  EXPECT_TRUE(gallery.indicator->ActiveSelf());
  EXPECT_EQ(disk_.SaveFile(kGalleryFile), GalleryText({"Office", "Beach", "TeamPhoto"}));
  EXPECT_EQ(gallery.count->text, "0 / 5 Collected") << "refreshed only by a visit";

  gallery.carousel->CreateChild("Placeholder");  // whatever else the scene put there goes too
  run.Step();
  // A visit does three things at once: it resets the badge and its counter, refreshes the count
  // line and rebuilds the carousel. The children are read only after the next step.
  gallery.manager->VisitGallery();
  EXPECT_FALSE(gallery.badge->ActiveSelf());
  EXPECT_EQ(gallery.manager->newImageCount, 0);
  EXPECT_EQ(gallery.count->text, "3 / 5 Collected");
  run.Step();
  EXPECT_THAT(Thumbnails(*gallery.carousel), ElementsAre("Office", "Beach", "TeamPhoto"));
  // Three children for three pictures shows that the placeholder was removed along with any
  // earlier content.
  EXPECT_EQ(gallery.carousel->ChildCount(), 3u);
  EXPECT_EQ(gallery.carousel->Child(0).Name(), "GalleryThumbnail(Clone)");

  // A second visit with nothing new must end with 3 thumbnails, not 6.
  gallery.manager->VisitGallery();
  run.Step();
  EXPECT_EQ(gallery.carousel->ChildCount(), 3u) << "the old thumbnails are replaced";
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

// Three runs share one disk, and their order matters: the second restores what the first saved,
// and the third looks for the picture saved at the end of the second.
TEST_F(GalleryManagerTest, TheEmptyNoticeShowsExactlyWhileNothingIsCollected) {
  {
    GameRun run(disk_);
    GalleryScreen gallery = Start(run);
    EXPECT_TRUE(gallery.emptyNotice->ActiveSelf()) << "a first run";
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
    EXPECT_FALSE(gallery.emptyNotice->ActiveSelf()) << "gone with the first picture";
    gallery.manager->VisitGallery();
    EXPECT_FALSE(gallery.emptyNotice->ActiveSelf());
  }
  {
    GameRun run(disk_);
    GalleryScreen gallery = Start(run);
    EXPECT_FALSE(gallery.emptyNotice->ActiveSelf()) << "a collection restored at start-up";
    gallery.manager->ClearGallery();
    EXPECT_TRUE(gallery.emptyNotice->ActiveSelf());
    // Clearing leaves no save file, so Office is collected again to give the last run a saved name
    // to look up.
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
  }
  // A later version without that picture.
  GameRun run(disk_, test::RunOptions().Without({"GalleryImages/Office"}));
  GalleryScreen gallery = Start(run);
  // The notice follows the pictures found, not the names saved: the file lists one name here, but
  // the gallery holds no picture.
  EXPECT_TRUE(gallery.emptyNotice->ActiveSelf()) << "a saved name that finds nothing";
}

TEST_F(GalleryManagerTest, APictureCollectedTwiceChangesNothing) {
  // A dialogue replayed hands the same picture again; another asset of the same name is the
  // same picture to the gallery.
  for (const char* again : {"GalleryImages/Office", "Moderation/Office"}) {
    SCOPED_TRACE(again);
    // A disk for each pass hides the fixture's own, so the second pass does not start with Office
    // already restored from the first.
    Disk disk;
    GameRun run(disk);
    GalleryScreen gallery = Start(run);
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
    // The indicator is hidden and the file removed so that a repeat which raised the one or wrote
    // the other would be noticed.
    gallery.indicator->SetActive(false);
    std::filesystem::remove(disk.DataFile(kGalleryFile));

    gallery.manager->AddImageToGallery(run.Picture(again));
    // A null picture is ignored in the same way as a repeat: no count, no indicator, no write.
    gallery.manager->AddImageToGallery(nullptr);
    EXPECT_EQ(gallery.badgeCount->text, "1");
    EXPECT_FALSE(gallery.indicator->ActiveSelf());
    EXPECT_EQ(disk.SaveFile(kGalleryFile), std::nullopt) << "not written again";
    EXPECT_THAT(Names(*gallery.manager), ElementsAre("Office"));
    EXPECT_THAT(gallery.manager->galleryData.collectedImageNames, ElementsAre("Office"));
  }
}

TEST_F(GalleryManagerTest, ARestartBringsBackTheCollectionWithTheBadgeHidden) {
  {
    GameRun run(disk_);
    GalleryScreen gallery = Start(run);
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Post4471"));
  }
  GameRun run(disk_);
  // The instance is looked up by engine, so a new run has none until its own scene has started,
  // even though the save file is already there.
  EXPECT_EQ(GalleryManager::Instance(run.Engine()), nullptr) << "the first run's went with it";
  GalleryScreen gallery = Start(run);
  EXPECT_THAT(Names(*gallery.manager), ElementsAre("Office", "Post4471"));
  // Restored pictures do not count as new; only those collected during this run raise the badge.
  EXPECT_EQ(gallery.manager->newImageCount, 0);
  EXPECT_FALSE(gallery.badge->ActiveSelf());
  EXPECT_EQ(gallery.count->text, "2 / 5 Collected");
  gallery.manager->VisitGallery();
  run.Step();
  EXPECT_THAT(Thumbnails(*gallery.carousel), ElementsAre("Office", "Post4471"));
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(GalleryManagerTest, SavedNamesThatFindNoPictureAreWarnedAboutAndKept) {
  // "../Loose" would lead, as a path, to a picture that does exist (pictures/Loose.png); names
  // are looked up as catalogue keys, never joined into a path.
  const std::vector<std::string> saved = {"Office",           "Gone",   "../Loose", "/etc/passwd",
                                          "Wallpapers/Night", "a\\\\b", "",         "Beach"};
  // The file has to be in place before the run starts, because the manager reads it at start-up.
  // The 7 is there to differ from anything the badge could show.
  disk_.WriteSaveFile(kGalleryFile, GalleryText(saved, 7));
  GameRun run(disk_);
  GalleryScreen gallery = Start(run);
  // Of the eight saved names two are found and six give a warning each, in file order. The
  // backslash name is a\\b in the JSON text and a\b once parsed, which is the form the warning
  // prints.
  EXPECT_THAT(
      log_.capture.Texts(engine::LogLevel::Warning),
      ElementsAre("Could not load image: Gone", "Could not load image: ../Loose",
                  "Could not load image: /etc/passwd", "Could not load image: Wallpapers/Night",
                  "Could not load image: a\\b", "Could not load image: "));
  EXPECT_THAT(Names(*gallery.manager), ElementsAre("Office", "Beach"));
  EXPECT_EQ(gallery.count->text, "2 / 5 Collected");
  EXPECT_FALSE(gallery.badge->ActiveSelf()) << "the saved count is not the badge's";

  gallery.manager->AddImageToGallery(run.Picture("GalleryImages/TeamPhoto"));
  std::vector<std::string> kept = saved;
  kept.push_back("TeamPhoto");
  // Saving writes back all eight old names in their places, including the six that found nothing,
  // then the new one, and leaves the stored 7 as it was. Writing only the loaded pictures would
  // lose the six names.
  EXPECT_EQ(disk_.SaveFile(kGalleryFile), GalleryText(kept, 7));
}

// The file stores the bare name Sunset, without its folder. The lookup at the next start covers
// the gallery folder, so a picture from elsewhere counts in its own run but is not found again.
TEST_F(GalleryManagerTest, APictureFromOutsideTheGalleryFolderLastsOneRun) {
  {
    GameRun run(disk_);
    GalleryScreen gallery = Start(run);
    gallery.manager->AddImageToGallery(run.Picture("Moderation/Sunset"));
    gallery.manager->VisitGallery();
    EXPECT_EQ(gallery.count->text, "1 / 5 Collected");
  }
  GameRun run(disk_);
  GalleryScreen gallery = Start(run);
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("Could not load image: Sunset"));
  EXPECT_EQ(gallery.count->text, "0 / 5 Collected");
  gallery.manager->AddImageToGallery(run.Picture("Moderation/Sunset"));
  // A saved name that found no picture does not make the picture count as collected, so collecting
  // it again appends the name a second time.
  EXPECT_EQ(disk_.SaveFile(kGalleryFile), GalleryText({"Sunset", "Sunset"}));
}

TEST_F(GalleryManagerTest, ClearGalleryForgetsEverythingAndWritesNothingUntilTheNextPicture) {
  {
    GameRun run(disk_);
    GalleryScreen gallery = Start(run);
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Beach"));
    gallery.manager->VisitGallery();
    // Collected after the visit, this picture brings the badge back, so that clearing has
    // thumbnails, a count line and a visible badge to undo.
    gallery.manager->AddImageToGallery(run.Picture("GalleryImages/TeamPhoto"));
    run.Step();
    log_.capture.Clear();

    gallery.manager->ClearGallery();
    EXPECT_THAT(log_.capture.Texts(), ElementsAre("Gallery data deleted successfully."));
    EXPECT_EQ(disk_.SaveFile(kGalleryFile), std::nullopt);
    EXPECT_FALSE(gallery.badge->ActiveSelf());
    EXPECT_EQ(gallery.count->text, "0 / 5 Collected");
    // The pictures, their identifiers and the saved names are separate collections, and clearing
    // has to empty all three.
    EXPECT_THAT(gallery.manager->galleryImages, IsEmpty());
    EXPECT_THAT(gallery.manager->loadedImageIdentifiers, IsEmpty());
    EXPECT_THAT(gallery.manager->galleryData.collectedImageNames, IsEmpty());
    run.Step();
    EXPECT_EQ(gallery.carousel->ChildCount(), 0u);
  }
  log_.capture.Clear();
  GameRun run(disk_);
  GalleryScreen gallery = Start(run);
  EXPECT_THAT(gallery.manager->galleryImages, IsEmpty());
  EXPECT_EQ(gallery.count->text, "0 / 5 Collected");
  gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
  // Only Office is written: Beach and TeamPhoto, saved before the clearing, do not come back with
  // the next save.
  EXPECT_EQ(disk_.SaveFile(kGalleryFile), GalleryText({"Office"}));
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(GalleryManagerTest, DevModeClearsTheCollectionWheneverTheManagerIsDisabled) {
  // The two ways the manager becomes disabled: switched off while the run goes on, or taken down
  // with the run itself.
  enum class Ending { Disabled, Quit };
  for (Ending ending : {Ending::Disabled, Ending::Quit}) {
    SCOPED_TRACE(ending == Ending::Disabled ? "disabled" : "quit");
    Disk disk;
    {
      GameRun run(disk);
      GalleryScreen gallery;
      run.AddScene([&](engine::Scene& scene) {
        gallery = AddGallery(scene, &thumbnail_);
        // Set while the scene is being built, so the flag is in place before the manager starts.
        gallery.manager->DevMode = true;
      });
      run.Step();
      gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
      // Proves that there was a file to delete; without this the final check would also pass if
      // nothing had ever been saved.
      ASSERT_NE(disk.SaveFile(kGalleryFile), std::nullopt);
      if (ending == Ending::Disabled) {
        gallery.manager->SetEnabled(false);
        EXPECT_THAT(gallery.manager->galleryImages, IsEmpty());
        EXPECT_EQ(gallery.count->text, "0 / 5 Collected");
      }
    }
    // Checked after the inner scope, since for Quit it is the end of the run that triggers the
    // clearing.
    EXPECT_EQ(disk.SaveFile(kGalleryFile), std::nullopt);
  }
}

TEST_F(GalleryManagerTest, AThumbnailTemplateWithoutItsScriptIsReportedForEachPicture) {
  // Has a picture child like a working thumbnail but no GalleryImageScript on its root, so there
  // is nothing to hand the picture to.
  CodeTemplate bare("GalleryThumbnail", [](engine::SceneNode& root) {
    root.CreateChild("Picture").AddComponent<engine::Image>();
  });
  GameRun run(disk_);
  GalleryScreen gallery;
  run.AddScene([&](engine::Scene& scene) { gallery = AddGallery(scene, &bare); });
  run.Step();
  gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
  gallery.manager->AddImageToGallery(run.Picture("GalleryImages/Beach"));
  gallery.manager->VisitGallery();
  // Two pictures give two errors, and they are read before the next step: the visit itself reports
  // them.
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error),
              ElementsAre("GalleryImageScript not found on the instantiated image blueprint.",
                          "GalleryImageScript not found on the instantiated image blueprint."));
  run.Step();
  EXPECT_EQ(gallery.carousel->ChildCount(), 2u) << "the objects stay, without a picture";
  EXPECT_EQ(gallery.count->text, "2 / 5 Collected");
}

// The manager from the first load stays the instance, and the second load's manager gives way to
// it. The kept one must take over the new scene's widgets, because its old ones went with the
// first scene.
TEST_F(GalleryManagerTest, APlaySceneLoadedAgainKeepsTheFirstManagerAndLendsItItsScreen) {
  GameRun run(disk_);
  std::vector<GalleryScreen> screens;
  run.Scenes().builders["PlayScene"] = [&](engine::Scene& scene) {
    screens.push_back(AddGallery(scene, &thumbnail_));
    // The size is read after the push: 1 on the first load gives false, 2 on the second gives
    // true. Only the newcomer is in dev mode, so its removal could wipe the save if it were
    // allowed to clear.
    screens.back().manager->DevMode = screens.size() > 1;  // the newcomer must not clear it
  };
  GalleryManager* first = LoadPlaySceneTwice<GalleryManager>(
      run, screens,
      [&](GalleryManager& kept) { kept.AddImageToGallery(run.Picture("GalleryImages/Office")); });
  ASSERT_NE(first, nullptr);
  EXPECT_THAT(Names(*first), ElementsAre("Office"));
  EXPECT_EQ(disk_.SaveFile(kGalleryFile), GalleryText({"Office"}));

  // The first scene's screen is gone; the new one shows the collection.
  EXPECT_EQ(screens[1].count->text, "1 / 5 Collected");
  // Office was collected before the second load and not yet visited, so the badge with its 1 has
  // to appear on the new screen too.
  EXPECT_TRUE(screens[1].badge->ActiveSelf());
  EXPECT_EQ(screens[1].badgeCount->text, "1");
  first->VisitGallery();
  run.Step();
  EXPECT_THAT(Thumbnails(*screens[1].carousel), ElementsAre("Office"));
  first->AddImageToGallery(run.Picture("GalleryImages/Beach"));
  EXPECT_TRUE(screens[1].indicator->ActiveSelf());
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

}  // namespace
}  // namespace game::media_test
