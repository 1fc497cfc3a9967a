#pragma once

// The gallery as a play scene holds it: the manager on its own object, the apps screen's
// new-images badge, the gallery screen's count label and thumbnail list, the chat's
// image-collected indicator, and the viewer with the wallpaper. Built by code on a run of the
// game.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/media/background_manager.h"
#include "game/media/collected_image.h"
#include "game/media/gallery_image_script.h"
#include "game/media/gallery_manager.h"
#include "game/media/image_display_manager.h"
#include "game/media/selected_image_script.h"
#include "tests/support/code_template.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game::media_test {

using test::CodeTemplate;
using test::Disk;
using test::GameRun;
using test::QuietLog;

// The thumbnail as its template file has it: a button with the script, the picture below.
CodeTemplate ThumbnailTemplate();

struct Viewer {
  engine::Ref<ImageDisplayManager> display;
  engine::Ref<SelectedImageScript> selected;
  engine::Ref<engine::SceneNode> panel;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Button> back;
  engine::Ref<engine::Button> setWallpaper;
};

// The viewer beside the panel it hides, so thumbnails find it while the panel is closed.
Viewer AddViewer(engine::SceneNode& parent);

struct GalleryScreen {
  engine::Ref<GalleryManager> manager;
  engine::Ref<engine::SceneNode> badge;
  engine::Ref<engine::Text> badgeCount;
  engine::Ref<engine::SceneNode> screen;
  engine::Ref<engine::Text> count;
  engine::Ref<engine::SceneNode> carousel;
  engine::Ref<engine::SceneNode> indicator;
  engine::Ref<engine::SceneNode> emptyNotice;
  Viewer viewer;
};

GalleryScreen AddGallery(engine::Scene& scene, const engine::Template* thumbnail);

// The names of the pictures on the thumbnails still alive, in list order.
std::vector<std::string> Thumbnails(const engine::SceneNode& carousel);

struct Wallpaper {
  engine::Ref<BackgroundManager> manager;
  engine::Ref<engine::Image> image;
};

Wallpaper AddWallpaper(engine::Scene& scene, const engine::PictureAsset* defaultPicture);

// The play scene loaded twice, as a return to it loads it again; its builder adds one screen to
// `screens` a load. After the first load the first screen's manager is in charge and `between`
// runs on it; after the second the newcomer's own manager has given way to it (its object
// destroyed). Returns the kept manager, or null after a test failure when that is not so.
template <class Manager, class Screen>
Manager* LoadPlaySceneTwice(GameRun& run, const std::vector<Screen>& screens,
                            const std::function<void(Manager&)>& between) {
  const auto load = [&run] {
    EXPECT_TRUE(run.Engine().LoadSceneAsync("PlayScene"));
    run.Step(2);
  };
  load();
  Manager* first = Manager::Instance(run.Engine());
  if (screens.empty() || first == nullptr || first != screens[0].manager.Get()) {
    ADD_FAILURE() << "the first play scene's manager is not the one in charge";
    return nullptr;
  }
  between(*first);
  load();
  if (screens.size() != 2u) {
    ADD_FAILURE() << "the play scene was built " << screens.size() << " times, not twice";
    return nullptr;
  }
  EXPECT_FALSE(screens[1].manager) << "the newcomer's object is destroyed";
  EXPECT_EQ(Manager::Instance(run.Engine()), first);
  return first;
}

}  // namespace game::media_test
