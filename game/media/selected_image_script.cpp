/*
 * Turns a tap on the button into a wallpaper change: OnStart binds the tap to ChangeBackground,
 * which hands the picture on selectedImage to the BackgroundManager. The picture is read at the
 * moment of the tap, so whichever was put there last is the one used.
 */
#include "game/media/selected_image_script.h"

#include "engine/core/log.h"
#include "game/media/background_manager.h"

namespace game {

void SelectedImageScript::OnStart() {
  if (!changeBackgroundButton) {
    engine::Log::Error("Change Background Button is not assigned in SelectedImageScript.");
    return;
  }
  changeBackgroundButton->onClick.AddListener(this, &SelectedImageScript::ChangeBackground);
}

void SelectedImageScript::ChangeBackground() {
  if (!selectedImage || selectedImage->picture == nullptr) {
    engine::Log::Error("Selected image or sprite is null in SelectedImageScript.");
    return;
  }
  BackgroundManager* wallpaper = BackgroundManager::Instance(GetEngine());
  if (wallpaper == nullptr) {
    engine::Log::Error(
        "SelectedImageScript: there is no BackgroundManager; the wallpaper is "
        "unchanged.");
    return;
  }
  wallpaper->SetBackgroundImage(selectedImage->picture);
  // The manager reports its own failures; only a wallpaper that really changed is confirmed.
  if (wallpaper->backgroundImage && wallpaper->backgroundImage->picture == selectedImage->picture)
    onBackgroundChanged.Invoke();
}

// Null is accepted and leaves the image without a picture; a ChangeBackground after that logs an
// error and keeps the wallpaper as it is.
void SelectedImageScript::SetSelectedImage(const engine::PictureAsset* sprite) {
  if (!selectedImage) {
    engine::Log::Error("Selected Image component is not assigned in SelectedImageScript.");
    return;
  }
  selectedImage->picture = sprite;
}

}  // namespace game
