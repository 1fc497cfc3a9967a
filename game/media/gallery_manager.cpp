/*
 * Keeps the collected pictures in two forms: the saved record of names, and the pictures those
 * names resolve to, with a set of names for quick duplicate checks. Loading turns the record into
 * pictures; collecting extends both and saves at once. Badge, count, empty notice and thumbnails
 * are redrawn from that state by small update steps, each of which skips a widget that is not set.
 * Thumbnails are built only on a visit.
 */
#include "game/media/gallery_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "game/content/story_coverage.h"
#include "game/media/gallery_image_script.h"
#include "game/media/gallery_pictures.h"
#include "game/save/save_data_owners.h"
#include "game/save/save_system.h"

namespace game {

void GalleryManager::OnCreate() {
  // A copy that loses the claim must stop here, before it registers for reloads or reads the save
  // a second time.
  if (!ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads)) return;
  SaveDataOwners::Join(*this, &GalleryManager::ReloadFromSaves);

  galleryData = SaveSystem::LoadGalleryData();
  LoadGalleryFromData();
}

void GalleryManager::OnStart() {
  UpdateGalleryNotification();
  UpdateCollectionCount();
}

void GalleryManager::OnDisable() {
  if (DevMode) ClearGallery();
}

// The badge and the count of a scene loaded again show the collection at once.
void GalleryManager::OnHandOver(const engine::HandOver&) {
  UpdateGalleryNotification();
  UpdateCollectionCount();
  UpdateEmptyGalleryNotice();
}

// Rebuilds the pictures and the name set from the record. Both are emptied first because
// ReloadFromSaves runs this again on a manager that is already filled.
void GalleryManager::LoadGalleryFromData() {
  galleryImages.clear();
  loadedImageIdentifiers.clear();
  const engine::AssetCatalogue* catalogue = CatalogueOf(*this);
  // A name that finds nothing stays in the record: the picture may come back with an update.
  for (const std::string& name : galleryData.collectedImageNames) {
    if (const engine::PictureAsset* picture = FindGalleryPicture(catalogue, name)) {
      galleryImages.push_back(picture);
      loadedImageIdentifiers.insert(name);
    } else {
      engine::Log::Warning("Could not load image: " + engine::EscapeForLog(name));
    }
  }
}

// The name, not the pointer, decides whether a picture is already collected. The thumbnails and
// the count label are not touched here; VisitGallery brings them up to date.
void GalleryManager::AddImageToGallery(const engine::PictureAsset* image) {
  if (image == nullptr) return;
  // Counted for every showing, also of a picture collected on an earlier run.
  if (auto* coverage = GetEngine().Service<StoryCoverage>()) coverage->PictureCollected(image->key);
  if (loadedImageIdentifiers.contains(image->name)) return;  // a dialogue replayed

  galleryImages.push_back(image);
  loadedImageIdentifiers.insert(image->name);

  ++newImageCount;
  UpdateGalleryNotification();

  galleryData.collectedImageNames.push_back(image->name);
  // Writes the whole record, so names that found no picture at loading are kept in the file too.
  SaveSystem::SaveGalleryData(galleryData);

  if (imageCollectedObject) imageCollectedObject->SetActive(true);
  UpdateEmptyGalleryNotice();
}

// Despite its name, ShowForgottenCollection resets only the new-picture counter and the widgets;
// the collection survives and the thumbnails are rebuilt from it.
void GalleryManager::VisitGallery() {
  // What a reset leaves (no badge, the counts), then the thumbnails of what is collected.
  ShowForgottenCollection();
  UpdateGalleryDisplay();
}

// Memory must be emptied before the last call, since the count and the empty notice are drawn from
// galleryImages.
void GalleryManager::ClearGallery() {
  SaveSystem::DeleteGalleryData();
  galleryData.collectedImageNames.clear();
  galleryImages.clear();
  loadedImageIdentifiers.clear();
  ShowForgottenCollection();
}

void GalleryManager::ReloadFromSaves() {
  galleryData = SaveSystem::LoadGalleryData();
  LoadGalleryFromData();
  ShowForgottenCollection();
}

void GalleryManager::ShowForgottenCollection() {
  // Zeroed before the badge update, which reads this number to decide whether to hide the badge.
  newImageCount = 0;
  UpdateGalleryNotification();
  ClearGalleryDisplay();
  UpdateCollectionCount();
}

int GalleryManager::TotalAvailableImages() const {
  return static_cast<int>(CountGalleryPictures(CatalogueOf(*this)));
}

// With 3 of 4 collected this gives "1 more picture to find in your messages", with 4 of 4 "Every
// picture found", and with a total of 0 an empty line. Holding more than the total also counts as
// complete.
std::string GalleryManager::StillToFind(int collected, int total) {
  const int left = total - collected;
  if (left <= 0) return total > 0 ? "Every picture found" : "";
  return std::to_string(left) + (left == 1 ? " more picture" : " more pictures") +
         " to find in your messages";
}

void GalleryManager::UpdateCollectionCount() {
  // Comes first so that the notice is refreshed even when the count label is missing and the
  // method returns early.
  UpdateEmptyGalleryNotice();
  const int total = TotalAvailableImages();
  const auto collected = static_cast<int>(galleryImages.size());
  if (stillToFindText) stillToFindText->text = StillToFind(collected, total);
  if (!collectionCountText) return;
  collectionCountText->text =
      std::to_string(collected) + " / " + std::to_string(total) + " Collected";
}

// The old thumbnails go first, so a missing template leaves an empty list rather than a stale one.
// New ones follow the order of collection.
void GalleryManager::UpdateGalleryDisplay() {
  ClearGalleryDisplay();
  if (imageTemplate == nullptr || !galleryCarouselParent || !HasEngine()) return;
  for (const engine::PictureAsset* picture : galleryImages) {
    engine::SceneNode& thumbnail = GetEngine().Instantiate(*imageTemplate, *galleryCarouselParent);
    if (auto* script = thumbnail.GetComponent<GalleryImageScript>()) {
      script->SetImage(picture);
    } else {
      engine::Log::Error("GalleryImageScript not found on the instantiated image blueprint.");
    }
  }
}

void GalleryManager::ClearGalleryDisplay() {
  if (!galleryCarouselParent || !HasEngine()) return;
  // Destruction takes effect at the end of the frame, so the list does not change under us.
  for (const auto& child : galleryCarouselParent->Children()) GetEngine().Destroy(*child);
}

// The label's parent node is what gets hidden, so number and badge vanish together. At zero the
// text is left as it was, unseen until a new picture overwrites it.
void GalleryManager::UpdateGalleryNotification() {
  if (!galleryNotification) return;
  engine::SceneNode* badge = galleryNotification->Node().Parent();
  if (newImageCount <= 0) {
    if (badge != nullptr) badge->SetActive(false);
    return;
  }
  if (badge != nullptr) badge->SetActive(true);
  galleryNotification->text = std::to_string(newImageCount);
}

// Judged by the pictures found, not by the names on record: a record whose names all find nothing
// still shows the notice.
void GalleryManager::UpdateEmptyGalleryNotice() {
  if (emptyGalleryNotice) emptyGalleryNotice->SetActive(galleryImages.empty());
}

}  // namespace game
