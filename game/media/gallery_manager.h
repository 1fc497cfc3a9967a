#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/text.h"
#include "game/save/gallery_data.h"

namespace game {

// The player's collection of gallery pictures. Chat lines marked for the gallery hand their
// picture to AddImageToGallery; the collection is remembered by picture name in
// "galleryData.json" (saved on every new picture) and found again at start-up under
// "GalleryImages/<name>". It counts new pictures on a badge, shows an image-collected
// indicator, and builds the gallery screen's thumbnails when the gallery is visited.
//
// One lives for the whole run, kept across scene loads. A copy arriving with a later scene
// removes its own object; the manager takes that scene's references wherever its own have died
// with an earlier scene and shows the collection there, so the gallery screen of a scene loaded
// again still works.
class GalleryManager final : public engine::SingleInstance<GalleryManager> {
 public:
  // Set in the scene. The count label, template and list parent must be set; a step that needs
  // one that is missing is skipped rather than failing.
  engine::Ref<engine::Text> collectionCountText;
  engine::Ref<engine::SceneNode> imageCollectedObject;  // optional; others may hide it
  const engine::Template* imageTemplate = nullptr;      // its root carries a GalleryImageScript
  engine::Ref<engine::SceneNode> galleryCarouselParent;
  engine::Ref<engine::Text> galleryNotification;  // optional; its parent is the badge
  // Optional: what the gallery screen shows while nothing is collected (how pictures are
  // collected, instead of an empty grid). Hidden as soon as there is a picture.
  engine::Ref<engine::SceneNode> emptyGalleryNotice;
  // Optional: how many of the gallery's pictures are still to find ("3 more to find in your
  // messages"), or that every one is found; written with the count.
  engine::Ref<engine::Text> stillToFindText;
  bool DevMode = false;  // clears the whole collection whenever this component is disabled

  // The still-to-find line for `collected` of `total` pictures.
  static std::string StillToFind(int collected, int total);

  // Kept by the code.
  std::vector<const engine::PictureAsset*> galleryImages;  // in collection order
  std::set<std::string, std::less<>> loadedImageIdentifiers;
  int newImageCount = 0;  // since the last visit; memory only, 0 on every run
  GalleryData galleryData;

  // Collects a picture once per name: saves the record and shows the indicator.
  void AddImageToGallery(const engine::PictureAsset* image);
  // The control that opens the gallery: hides the badge, rebuilds thumbnails and count.
  void VisitGallery();
  // Forgets the collection and deletes the file; nothing is written until the next picture.
  void ClearGallery();
  // After the reset has deleted the save files: drops the collection and reads the (missing)
  // file again as a first start does, so the next picture does not write the old ones back.
  void ReloadFromSaves();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnHandOver(const engine::HandOver& handOver) override;

 private:
  void LoadGalleryFromData();
  int TotalAvailableImages() const;
  void UpdateCollectionCount();
  void UpdateGalleryDisplay();
  void ClearGalleryDisplay();
  void UpdateGalleryNotification();
  // What the screen shows once the collection in memory is gone: no badge, no thumbnails.
  void ShowForgottenCollection();
  void UpdateEmptyGalleryNotice();
};

}  // namespace game
