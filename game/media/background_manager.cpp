/*
 * Restores, shows and saves the wallpaper. OnCreate registers the manager and reads the saved
 * record, and LoadBackgroundImage turns the name in it into a picture or falls back to the
 * default. Every change of the widget goes through Show, which also notes the picture in shown_ so
 * that AdoptSceneReferences can repeat it on a later scene's widget.
 */
#include "game/media/background_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "game/media/gallery_pictures.h"
#include "game/save/save_data_owners.h"
#include "game/save/save_system.h"

namespace game {

namespace {
constexpr const char* kNoWallpaperWidget =
    "Background Image component is not assigned in BackgroundManager.";
}  // namespace

void BackgroundManager::OnCreate() {
  // The references are taken over before the newcomer's object is destroyed, and the return keeps
  // the newcomer from replacing instance_ or joining the save owners.
  if (BackgroundManager* registered = Instance(); registered != nullptr && registered != this) {
    registered->AdoptSceneReferences(*this);
    GetEngine().Destroy(Node());
    return;
  }
  instance_ = this;
  GetEngine().KeepAcrossLoads(Node());
  SaveDataOwners::Join(*this, &BackgroundManager::ReloadFromSaves);
  backgroundData = SaveSystem::LoadBackgroundData();
  LoadBackgroundImage();
}

void BackgroundManager::LoadBackgroundImage() {
  if (!backgroundImage) {
    engine::Log::Error(kNoWallpaperWidget);
    return;
  }
  // A missing name and an empty one are treated alike: both lead to the default without the
  // warning.
  const std::string name = backgroundData.backgroundImageName.value_or(std::string());
  if (!name.empty()) {
    if (const engine::PictureAsset* saved = FindGalleryPicture(CatalogueOf(*this), name)) {
      Show(saved);
      return;
    }
    engine::Log::Warning("Failed to load sprite with name: " + engine::EscapeForLog(name) +
                         ". Loading default background.");
  }
  // This also saves the default's name over one that was not found, so the lost picture is not
  // looked for again at the next start.
  SetDefaultBackground();
}

void BackgroundManager::SetDefaultBackground() {
  if (defaultBackgroundSprite == nullptr) {
    engine::Log::Error("Default background sprite is not assigned in BackgroundManager.");
    return;
  }
  // Reached from the reset without a widget: the default's name is still what is saved.
  if (backgroundImage) {
    Show(defaultBackgroundSprite);
  } else {
    engine::Log::Error(kNoWallpaperWidget);
  }
  backgroundData.backgroundImageName = defaultBackgroundSprite->name;
  SaveSystem::SaveBackgroundData(backgroundData);
}

void BackgroundManager::SetBackgroundImage(const engine::PictureAsset* sprite) {
  if (!backgroundImage || sprite == nullptr) {
    engine::Log::Error("Background Image or sprite is null in BackgroundManager.");
    return;
  }
  Show(sprite);
  backgroundData.backgroundImageName = sprite->name;
  SaveSystem::SaveBackgroundData(backgroundData);
}

void BackgroundManager::ResetBackgroundToDefault() {
  SaveSystem::DeleteBackgroundData();
  backgroundData = BackgroundData{};
  SetDefaultBackground();
}

void BackgroundManager::ReloadFromSaves() {
  backgroundData = SaveSystem::LoadBackgroundData();
  // Without a widget LoadBackgroundImage returns early. A picture left in shown_ would then
  // reappear on the next widget handed over, although the record has been reloaded since.
  shown_ = nullptr;
  LoadBackgroundImage();
}

void BackgroundManager::Show(const engine::PictureAsset* picture) {
  // The widget is not checked here, so callers must have made sure that backgroundImage is set.
  backgroundImage->picture = picture;
  shown_ = picture;
}

void BackgroundManager::AdoptSceneReferences(const BackgroundManager& newcomer) {
  // A widget that is still there is kept, and the newcomer's default picture is taken only if this
  // manager has none.
  if (backgroundImage || !newcomer.backgroundImage) return;
  backgroundImage = newcomer.backgroundImage;
  if (defaultBackgroundSprite == nullptr)
    defaultBackgroundSprite = newcomer.defaultBackgroundSprite;
  if (shown_ != nullptr) {
    Show(shown_);
  } else {
    LoadBackgroundImage();  // nothing was shown yet: restore as at start-up
  }
}

}  // namespace game
