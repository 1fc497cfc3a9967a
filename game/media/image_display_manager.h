#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

// The gallery's full-size viewer: a panel shown with one picture and closed by its back
// button. The component must sit outside the panel it hides, so that thumbnails can find it
// while the panel is closed.
class ImageDisplayManager final : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> selectedImageObject;  // the panel, shown and hidden whole
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Image> displayImage;  // the full-size picture

  // Opens the viewer with `sprite` (replacing any picture shown); stays closed without a
  // display image.
  void ShowSelectedImage(const engine::PictureAsset* sprite);
  void HideSelectedImage();

 protected:
  void OnStart() override;
};

}  // namespace game
