#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"

namespace game {

class ImageDisplayManager;

// One thumbnail of the gallery screen: the gallery hands it its picture right after creating
// it, and a tap opens that picture in the viewer.
class GalleryImageScript final : public engine::Component {
 public:
  const engine::PictureAsset* imageSprite = nullptr;
  engine::Ref<engine::Button> button;  // the one on this object, found when first active
  engine::Ref<ImageDisplayManager> imageDisplayManager;  // found in the loaded scenes then

  // Keeps the picture and shows it in the first image widget of the thumbnail, also while the
  // gallery screen is hidden (the thumbnails may be built before it is shown).
  void SetImage(const engine::PictureAsset* sprite);

 protected:
  void OnStart() override;

 private:
  void OnImageClicked();
};

}  // namespace game
