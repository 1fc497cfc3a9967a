#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/image.h"
#include "game/save/background_data.h"

namespace game {

// The phone's wallpaper. It is remembered by picture name in "backgroundData.json" and found
// again at start-up under "GalleryImages/<name>"; without a saved name, or when the saved
// picture is gone, the default picture is shown and its name saved.
//
// One lives for the whole run, kept across scene loads. A copy arriving with a later scene
// removes its own object; before it goes it hands its scene's wallpaper widget to the
// registered manager if the manager's own has died with an earlier scene, and the manager
// shows the current wallpaper there.
class BackgroundManager final : public engine::Component {
 public:
  engine::Ref<engine::Image> backgroundImage;
  const engine::PictureAsset* defaultBackgroundSprite = nullptr;
  BackgroundData backgroundData;

  // The registered manager; null before one is created and once it is destroyed.
  static BackgroundManager* Instance() { return instance_.Get(); }

  // Shows the picture as the wallpaper and saves its name at once.
  void SetBackgroundImage(const engine::PictureAsset* sprite);
  // Deletes the file, then applies the default, which writes its name into a new one.
  void ResetBackgroundToDefault();
  // After the reset has deleted the save files: restores the wallpaper from the (missing) file
  // as a first start does, which shows the default and saves its name again.
  void ReloadFromSaves();

 protected:
  void OnCreate() override;

 private:
  void LoadBackgroundImage();
  void SetDefaultBackground();
  void Show(const engine::PictureAsset* picture);
  void AdoptSceneReferences(const BackgroundManager& newcomer);

  static inline engine::Ref<BackgroundManager> instance_;
  // What the wallpaper shows, so that a widget handed over later can show it too.
  const engine::PictureAsset* shown_ = nullptr;
};

}  // namespace game
