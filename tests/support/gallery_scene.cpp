/*
 * Builds in code the node trees that the gallery tests run on and hands back structs of references
 * to their parts. AddGallery makes the phone's nodes first, has AddViewer put the viewer under the
 * gallery screen, and only then fills the manager's fields, since those refer to the nodes just
 * made. Thumbnails reads the carousel back as a list of names that a test can compare.
 */
#include "tests/support/gallery_scene.h"

#include <gtest/gtest.h>

namespace game::media_test {

// The script sits on the root and the image on a child, which is where Thumbnails looks for each.
CodeTemplate ThumbnailTemplate() {
  return CodeTemplate("GalleryThumbnail", [](engine::SceneNode& root) {
    root.AddComponent<engine::Button>();
    root.AddComponent<GalleryImageScript>();
    root.CreateChild("Picture").AddComponent<engine::Image>();
  });
}

Viewer AddViewer(engine::SceneNode& parent) {
  Viewer viewer;
  engine::SceneNode& node = parent.CreateChild("ImageViewer");
  engine::SceneNode& panel = node.CreateChild("Panel");
  viewer.panel = panel;
  viewer.picture = panel.CreateChild("Picture").AddComponent<engine::Image>();
  viewer.back = panel.CreateChild("Back").AddComponent<engine::Button>();
  viewer.setWallpaper = panel.CreateChild("SetWallpaper").AddComponent<engine::Button>();
  ImageDisplayManager& display = node.AddComponent<ImageDisplayManager>();
  display.selectedImageObject = viewer.panel;
  display.backButton = viewer.back;
  display.displayImage = viewer.picture;
  SelectedImageScript& selected = node.AddComponent<SelectedImageScript>();
  // Both components are given the same Image, so a picture that one puts there is what the other
  // finds.
  selected.selectedImage = viewer.picture;
  selected.changeBackgroundButton = viewer.setWallpaper;
  viewer.display = display;
  viewer.selected = selected;
  return viewer;
}

GalleryScreen AddGallery(engine::Scene& scene, const engine::Template* thumbnail) {
  GalleryScreen gallery;
  GalleryManager& manager = scene.CreateNode("Gallery").AddComponent<GalleryManager>();
  gallery.manager = manager;
  engine::SceneNode& phone = scene.CreateNode("Phone");
  engine::SceneNode& badge =
      phone.CreateChild("Apps").CreateChild("GalleryIcon").CreateChild("Badge");
  gallery.badge = badge;
  gallery.badgeCount = badge.CreateChild("Count").AddComponent<engine::Text>();
  engine::SceneNode& screen = phone.CreateChild("GalleryScreen");
  gallery.screen = screen;
  gallery.count = screen.CreateChild("Count").AddComponent<engine::Text>();
  gallery.carousel = screen.CreateChild("Carousel");
  gallery.emptyNotice = screen.CreateChild("Empty");
  gallery.viewer = AddViewer(screen);
  engine::SceneNode& indicator = phone.CreateChild("Chat").CreateChild("ImageCollected");
  indicator.AddComponent<CollectedImage>();
  // Switched off while still building, so with GameRun::AddScene the indicator is already inactive
  // when the scene joins the engine.
  indicator.SetActive(false);
  gallery.indicator = indicator;

  manager.collectionCountText = gallery.count;
  manager.imageCollectedObject = gallery.indicator;
  // Points at the caller's template, which has to outlive the scene.
  manager.imageTemplate = thumbnail;
  manager.galleryCarouselParent = gallery.carousel;
  manager.galleryNotification = gallery.badgeCount;
  manager.emptyGalleryNotice = gallery.emptyNotice;
  return gallery;
}

std::vector<std::string> Thumbnails(const engine::SceneNode& carousel) {
  std::vector<std::string> names;
  for (const auto& child : carousel.Children()) {
    // A node marked for destruction can still be among the children, so it is left out here.
    if (child->IsDestroyRequested()) continue;
    const auto* script = child->GetComponent<GalleryImageScript>();
    const auto* image = child->GetComponentInChildren<engine::Image>(engine::IncludeInactive::Yes);
    // A child without a script or sprite is listed under its node name, so it shows up in a
    // comparison instead of vanishing.
    if (script == nullptr || script->imageSprite == nullptr) {
      names.push_back(child->Name());
    } else {
      // A missing image counts as null, which cannot equal the sprite, so the check fails; the
      // sprite's name is still listed.
      EXPECT_EQ(image != nullptr ? image->picture : nullptr, script->imageSprite);
      names.push_back(script->imageSprite->name);
    }
  }
  return names;
}

Wallpaper AddWallpaper(engine::Scene& scene, const engine::PictureAsset* defaultPicture) {
  Wallpaper wallpaper;
  wallpaper.image = scene.CreateNode("Wallpaper").AddComponent<engine::Image>();
  BackgroundManager& manager = scene.CreateNode("Background").AddComponent<BackgroundManager>();
  manager.backgroundImage = wallpaper.image;
  manager.defaultBackgroundSprite = defaultPicture;
  wallpaper.manager = manager;
  return wallpaper;
}

}  // namespace game::media_test
