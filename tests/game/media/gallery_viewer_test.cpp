/*
 * Follows a picture from a tapped thumbnail into the viewer and on to the wallpaper, using the
 * real button presses of a built scene. The gallery manager makes the thumbnails, a thumbnail's
 * script passes its picture to the viewer, and the viewer's own buttons close it or set the
 * wallpaper, which is saved. The later cases take one part of the setup away at a time and check
 * the single error logged and what still works. Thumbnails exist only after a visit, so each case
 * collects or restores pictures and visits before it taps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/hit_test.h"
#include "game/media/gallery_image_script.h"
#include "game/media/image_display_manager.h"
#include "game/media/selected_image_script.h"
#include "tests/support/gallery_scene.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"

namespace game::media_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The index follows the order of the carousel, which is the order of collecting. Both the child
// and its Button must exist, since the result is dereferenced unchecked.
engine::Button& ThumbnailButton(const GalleryScreen& gallery, std::size_t index) {
  return *gallery.carousel->Child(index).GetComponent<engine::Button>();
}

// The scene handles are members, so the lambdas in the tables below can reach them. Each new scene
// overwrites them, and they then refer to the latest run only.
class GalleryViewerTest : public ::testing::Test {
 protected:
  // The play scene's gallery and wallpaper; the gallery holds `collected`, visited once.
  void Start(GameRun& run, const std::vector<const char*>& collected) {
    run.AddScene([&](engine::Scene& scene) {
      gallery_ = AddGallery(scene, &thumbnail_);
      wallpaper_ = AddWallpaper(scene, run.Picture("GalleryImages/Office"));
    });
    run.Step();
    // Pictures are added after the first step, once the manager has started and restored its save.
    // With an empty list the visit shows just what came from the disk.
    for (const char* key : collected) gallery_.manager->AddImageToGallery(run.Picture(key));
    gallery_.manager->VisitGallery();
    run.Step();
  }

  QuietLog log_;
  Disk disk_;
  CodeTemplate thumbnail_ = ThumbnailTemplate();
  GalleryScreen gallery_;
  Wallpaper wallpaper_;
};

// The first run makes TeamPhoto the wallpaper and the second must restore it, along with the two
// collected pictures, from the save files alone.
TEST_F(GalleryViewerTest, AViewedPictureMadeTheWallpaperIsThereAfterARestart) {
  {
    GameRun run(disk_);
    Start(run, {"GalleryImages/Beach", "GalleryImages/TeamPhoto"});
    const Viewer& viewer = gallery_.viewer;
    EXPECT_FALSE(viewer.panel->ActiveSelf()) << "closed until a thumbnail is tapped";

    ThumbnailButton(gallery_, 0).Press();
    EXPECT_TRUE(viewer.panel->ActiveSelf());
    EXPECT_EQ(viewer.picture->picture, run.Picture("GalleryImages/Beach"));
    ThumbnailButton(gallery_, 1).Press();  // without closing: the second picture replaces it
    EXPECT_EQ(viewer.picture->picture, run.Picture("GalleryImages/TeamPhoto"));

    viewer.setWallpaper->Press();
    EXPECT_EQ(wallpaper_.image->picture, run.Picture("GalleryImages/TeamPhoto"));
    // The file is read while the run is still going, so the choice is saved on the press and not
    // at the end of the run.
    EXPECT_EQ(disk_.SaveFile("backgroundData.json"), R"({"backgroundImageName":"TeamPhoto"})");
    viewer.back->Press();
    EXPECT_FALSE(viewer.panel->ActiveSelf());
  }
  GameRun run(disk_);
  Start(run, {});
  // The scene was built with Office as its default wallpaper; the saved name takes precedence over
  // it.
  EXPECT_EQ(wallpaper_.image->picture, run.Picture("GalleryImages/TeamPhoto"));
  EXPECT_FALSE(gallery_.badge->ActiveSelf());
  EXPECT_THAT(Thumbnails(*gallery_.carousel), ElementsAre("Beach", "TeamPhoto"));
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(GalleryViewerTest, BackClosesAnOpenViewerBeforeTheScreenAndLeavingTheScreenClosesIt) {
  GameRun run(disk_);
  engine::Ref<engine::Button> screenBack;
  run.AddScene([&](engine::Scene& scene) {
    // The phone's back button comes first in the scene; the gallery screen is drawn above it.
    screenBack = test::AddTopBarBack(scene);
    gallery_ = AddGallery(scene, &thumbnail_);
    // Raising the parent's minimum y anchor to the bar's height keeps the gallery off that strip,
    // so the bar's back button stays uncovered and can be found while the gallery is open.
    gallery_.screen->Parent()->Rect().anchorMin = {0.0f, test::kTopBarHeight};
  });
  run.Step();
  gallery_.manager->AddImageToGallery(run.Picture("GalleryImages/Beach"));
  gallery_.manager->VisitGallery();
  run.Step();
  const Viewer& viewer = gallery_.viewer;
  EXPECT_EQ(engine::FindBackControl(run.Engine()), screenBack.Get()) << "viewer closed";

  ThumbnailButton(gallery_, 0).Press();
  // An assertion and not an expectation, because the next line presses whatever control is found.
  ASSERT_EQ(engine::FindBackControl(run.Engine()), viewer.back.Get());
  engine::FindBackControl(run.Engine())->Press();  // what Escape and the back key do
  EXPECT_FALSE(viewer.panel->ActiveSelf());
  EXPECT_TRUE(gallery_.screen->ActiveSelf()) << "still on the gallery";

  ThumbnailButton(gallery_, 0).Press();
  // Hiding the screen has to close the viewer inside it. If the panel merely became invisible with
  // its parent, it would be open again as soon as the screen returned.
  gallery_.screen->SetActive(false);  // another screen is shown
  gallery_.screen->SetActive(true);   // and the gallery again
  EXPECT_FALSE(viewer.panel->ActiveSelf()) << "the viewer did not wait open behind it";
  EXPECT_EQ(engine::FindBackControl(run.Engine()), screenBack.Get());
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(GalleryViewerTest, OnlyAWallpaperThatReallyChangedIsConfirmed) {
  struct Case {
    const char* name;
    // Runs after the scene has started and the gallery was visited, so it removes something that
    // was working and not something that was never set up.
    std::function<void(GameRun&)> breakIt;
    int confirmations;
  };
  const std::vector<Case> cases = {
      {"it changed", [](GameRun&) {}, 1},
      {"the wallpaper widget is gone",
       [this](GameRun& run) {
         // Only the widget goes; the wallpaper manager remains and has nothing to show the picture
         // on. The step lets the removal take effect before the button is pressed.
         run.Engine().Destroy(wallpaper_.image->Node());
         run.Step();
       },
       0},
      {"there is no wallpaper manager",
       [this](GameRun& run) {
         run.Engine().Destroy(wallpaper_.manager->Node());
         run.Step();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Disk disk;
    QuietLog log;
    GameRun run(disk);
    Start(run, {"GalleryImages/Beach"});
    int confirmations = 0;
    // Counts the event raised by a successful change. It is attached before anything is broken, so
    // a confirmation given in error would be counted.
    gallery_.viewer.selected->onBackgroundChanged.AddListener([&] { ++confirmations; });
    c.breakIt(run);
    ThumbnailButton(gallery_, 0).Press();
    gallery_.viewer.setWallpaper->Press();
    EXPECT_EQ(confirmations, c.confirmations);
    // Ties the two outcomes together: a confirmed change logs no error, and an unconfirmed one
    // logs at least one.
    EXPECT_EQ(log.capture.Texts(engine::LogLevel::Error).empty(), c.confirmations == 1);
  }
}

TEST_F(GalleryViewerTest, ThumbnailsBuiltWhileTheGalleryScreenIsHiddenWorkOnceItShows) {
  // The control that opens the gallery may run before the screen's panel is shown.
  GameRun run(disk_);
  run.AddScene([&](engine::Scene& scene) { gallery_ = AddGallery(scene, &thumbnail_); });
  run.Step();
  gallery_.manager->AddImageToGallery(run.Picture("GalleryImages/Office"));
  // Hidden before the visit, so the thumbnails are created under an inactive parent and pass a
  // whole step there. The tap below works only if they are still set up properly once the screen
  // shows.
  gallery_.screen->SetActive(false);
  gallery_.manager->VisitGallery();
  run.Step();
  gallery_.screen->SetActive(true);
  run.Step();
  EXPECT_THAT(Thumbnails(*gallery_.carousel), ElementsAre("Office"));
  ThumbnailButton(gallery_, 0).Press();
  EXPECT_EQ(gallery_.viewer.picture->picture, run.Picture("GalleryImages/Office"));
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(GalleryViewerTest, AViewerThatIsNotSetUpSaysWhatIsMissing) {
  struct Case {
    const char* error;
    // Changes the scene before it starts; then `act` plays the player's part.
    std::function<void(GalleryScreen&)> breakScene;
    // Takes the run as well, for the case that needs a picture from the catalogue.
    std::function<void(GalleryScreen&, GameRun&)> act;
    bool viewerOpens;
  };
  // Shared by the cases where a tap on the only thumbnail is enough to bring out the error.
  auto tapFirst = [](GalleryScreen& g, GameRun&) { ThumbnailButton(g, 0).Press(); };
  const std::vector<Case> cases = {
      {"Selected Image SceneNode is not assigned in ImageDisplayManager.",
       [](GalleryScreen& g) { g.viewer.display->selectedImageObject = nullptr; }, tapFirst,
       true},  // never hidden: the scene's panel is left as it was made
      {"Display Image is not assigned in ImageDisplayManager.",
       [](GalleryScreen& g) { g.viewer.display->displayImage = nullptr; }, tapFirst, false},
      {"Back Button is not assigned in ImageDisplayManager.",
       [](GalleryScreen& g) { g.viewer.display->backButton = nullptr; },
       [](GalleryScreen& g, GameRun&) {
         // The tap still opens the viewer, so a lack of a back button stops the closing and not
         // the viewing.
         ThumbnailButton(g, 0).Press();
         g.viewer.back->Press();  // not bound: the viewer stays open
       },
       true},
      {"Change Background Button is not assigned in SelectedImageScript.",
       [](GalleryScreen& g) { g.viewer.selected->changeBackgroundButton = nullptr; },
       [](GalleryScreen& g, GameRun&) {
         // The viewer opens with Beach in it, but the press reaches no handler, so the wallpaper
         // stays Office.
         ThumbnailButton(g, 0).Press();
         g.viewer.setWallpaper->Press();
       },
       true},
      {"Selected image or sprite is null in SelectedImageScript.", [](GalleryScreen&) {},
       // Bound elsewhere in a scene, it can be reached with nothing in the viewer.
       [](GalleryScreen& g, GameRun&) { g.viewer.selected->ChangeBackground(); }, false},
      {"Selected Image component is not assigned in SelectedImageScript.",
       [](GalleryScreen& g) { g.viewer.selected->selectedImage = nullptr; },
       [](GalleryScreen& g, GameRun& run) {
         // Called directly, without a tap, so the panel is never opened and the error comes from
         // the script alone.
         g.viewer.selected->SetSelectedImage(run.Picture("GalleryImages/Beach"));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Disk disk;
    QuietLog log;
    GameRun run(disk);
    run.AddScene([&](engine::Scene& scene) {
      gallery_ = AddGallery(scene, &thumbnail_);
      wallpaper_ = AddWallpaper(scene, run.Picture("GalleryImages/Office"));
      // Applied while the scene is being built, so the parts start with the reference already
      // null.
      c.breakScene(gallery_);
    });
    run.Step();
    gallery_.manager->AddImageToGallery(run.Picture("GalleryImages/Beach"));
    gallery_.manager->VisitGallery();
    run.Step();
    c.act(gallery_, run);

    // Exactly one error for the whole pass, start-up and action together: a gap reported twice, or
    // one that set off further errors, would fail here.
    EXPECT_THAT(log.capture.Texts(engine::LogLevel::Error), ElementsAre(c.error));
    EXPECT_EQ(gallery_.viewer.panel->ActiveSelf(), c.viewerOpens);
    EXPECT_EQ(wallpaper_.image->picture, run.Picture("GalleryImages/Office")) << "unchanged";
  }
}

TEST_F(GalleryViewerTest, AThumbnailThatIsNotSetUpSaysWhatIsMissing) {
  struct Case {
    const char* error;
    // Builds the thumbnail's root for each case, leaving out one part or none; it becomes the
    // template that the visit instantiates.
    std::function<void(engine::SceneNode&)> thumbnail;
    bool withViewer;
    bool tapOpens;
  };
  const std::vector<Case> cases = {
      {"Image component not found in children of GalleryImage blueprint.",
       [](engine::SceneNode& root) {
         root.AddComponent<engine::Button>();
         root.AddComponent<GalleryImageScript>();
       },
       true, true},  // no picture shown, but the tap still opens it
      {"Button component not found on GalleryImage blueprint.",
       [](engine::SceneNode& root) {
         root.AddComponent<GalleryImageScript>();
         root.CreateChild("Picture").AddComponent<engine::Image>();
       },
       true, false},
      {"ImageDisplayManager not found in the scene.",
       [](engine::SceneNode& root) {
         // This thumbnail is complete; what is absent is the viewer, which is removed from the
         // scene because withViewer is false.
         root.AddComponent<engine::Button>();
         root.AddComponent<GalleryImageScript>();
         root.CreateChild("Picture").AddComponent<engine::Image>();
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Disk disk;
    QuietLog log;
    GameRun run(disk);
    CodeTemplate thumbnail("GalleryThumbnail", c.thumbnail);
    run.AddScene([&](engine::Scene& scene) {
      gallery_ = AddGallery(scene, &thumbnail);
      // Removed during building, so there is no ImageDisplayManager to find by the time the
      // thumbnails are made.
      if (!c.withViewer) run.Engine().Destroy(gallery_.viewer.display->Node());
    });
    run.Step();
    gallery_.manager->AddImageToGallery(run.Picture("GalleryImages/Beach"));
    gallery_.manager->VisitGallery();
    run.Step();
    auto* script = gallery_.carousel->Child(0).GetComponent<GalleryImageScript>();
    // The script holds its picture in all three cases, so the gap affects only showing or opening
    // it.
    EXPECT_EQ(script->imageSprite, run.Picture("GalleryImages/Beach"));
    // The case without a Button has nothing to press, hence the check.
    if (auto* button = gallery_.carousel->Child(0).GetComponent<engine::Button>()) button->Press();

    EXPECT_THAT(log.capture.Texts(engine::LogLevel::Error), ElementsAre(c.error));
    // The viewer's handles are read only when it was left in the scene. An unopened viewer must
    // also hold no picture, not just stay hidden.
    if (c.withViewer) {
      EXPECT_EQ(gallery_.viewer.panel->ActiveSelf(), c.tapOpens);
      EXPECT_EQ(gallery_.viewer.picture->picture,
                c.tapOpens ? run.Picture("GalleryImages/Beach") : nullptr);
    }
  }
}

}  // namespace
}  // namespace game::media_test
