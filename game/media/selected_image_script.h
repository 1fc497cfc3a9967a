#pragma once

#include "engine/core/component.h"
#include "engine/core/control_event.h"
#include "engine/core/ref.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

// The viewer's set-as-wallpaper button: the picture on `selectedImage` (the viewer's display
// image, so that the wallpaper is the picture being viewed) becomes the wallpaper.
// `onBackgroundChanged` is raised once the wallpaper shows it, so the scene can confirm it to
// the player, who does not see the wallpaper behind the viewer.
class SelectedImageScript final : public engine::Component {
 public:
  engine::Ref<engine::Image> selectedImage;
  engine::Ref<engine::Button> changeBackgroundButton;
  engine::ClickEvent onBackgroundChanged;

  void ChangeBackground();
  void SetSelectedImage(const engine::PictureAsset* sprite);

 protected:
  void OnStart() override;
};

}  // namespace game
