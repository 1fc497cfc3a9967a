#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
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
// removes its own object; before it goes it hands the scene references of its scene to the
// registered manager wherever the manager's own have died with an earlier scene, so the
// gallery screen of a scene loaded again still works.
class GalleryManager final : public engine::Component {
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
  bool DevMode = false;  // clears the whole collection whenever this component is disabled

  // Kept by the code.
  std::vector<const engine::PictureAsset*> galleryImages;  // in collection order
  std::set<std::string, std::less<>> loadedImageIdentifiers;
  int newImageCount = 0;  // since the last visit; memory only, 0 on every run
  GalleryData galleryData;

  // The registered manager; null before one is created and once it is destroyed.
  static GalleryManager* Instance() { return instance_.Get(); }

  // Collects a picture once per name: saves the record and shows the indicator.
  void AddImageToGallery(const engine::PictureAsset* image);
  // The control that opens the gallery: hides the badge, rebuilds thumbnails and count.
  void VisitGallery();
  // Forgets the collection and deletes the file; nothing is written until the next picture.
  void ClearGallery();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void LoadGalleryFromData();
  int TotalAvailableImages() const;
  void UpdateCollectionCount();
  void UpdateGalleryDisplay();
  void ClearGalleryDisplay();
  void UpdateGalleryNotification();
  void UpdateEmptyGalleryNotice();
  // Takes the newcomer's references where this manager's own are gone, and shows the
  // collection on them.
  void AdoptSceneReferences(const GalleryManager& newcomer);

  static inline engine::Ref<GalleryManager> instance_;
  // A newcomer whose object is on its way out: it must not act in the frame that is left, nor
  // clear the registered manager's collection when its disabling comes.
  bool standingDown_ = false;
};

}  // namespace game
