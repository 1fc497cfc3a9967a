#pragma once

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/image.h"
#include "game/save/background_data.h"

namespace game {

// The phone's wallpaper. It is remembered by picture name in "backgroundData.json" and found
// again at start-up under "GalleryImages/<name>"; without a saved name, or when the saved
// picture is gone, the default picture is shown and its name saved.
//
// One lives for the whole run, kept across scene loads. A copy arriving with a later scene
// removes its own object; the manager takes that scene's wallpaper widget if its own has died
// with an earlier scene, and shows the current wallpaper there.
class BackgroundManager final : public engine::SingleInstance<BackgroundManager> {
 public:
  engine::Ref<engine::Image> backgroundImage;
  const engine::PictureAsset* defaultBackgroundSprite = nullptr;
  BackgroundData backgroundData;

  // Shows the picture as the wallpaper and saves its name at once.
  void SetBackgroundImage(const engine::PictureAsset* sprite);
  // Deletes the file, then applies the default, which writes its name into a new one.
  void ResetBackgroundToDefault();
  // After the reset has deleted the save files: restores the wallpaper from the (missing) file
  // as a first start does, which shows the default and saves its name again.
  void ReloadFromSaves();

 protected:
  void OnCreate() override;
  void OnHandOver(const engine::HandOver& handOver) override;

 private:
  void LoadBackgroundImage();
  void SetDefaultBackground();
  void Show(const engine::PictureAsset* picture);

  // What the wallpaper shows, so that a widget handed over later can show it too.
  const engine::PictureAsset* shown_ = nullptr;
};

}  // namespace game
