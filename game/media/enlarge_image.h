#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/swipe_area.h"

namespace game {

// The chat screen's one enlarged-image overlay: a full-size picture with an exit button. It is
// hidden on creation. The component must sit outside the overlay it hides, so that image
// bubbles can find it while the overlay is closed.
//
// The exit button is made a back control, so that Escape and the Android back key close the
// picture before they leave the chat (the scene draws the overlay above the screen's own back
// control); leaving the chat screen closes it too. With a swipe area over the overlay, a tap
// outside the picture closes it as well.
class EnlargeImage final : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> enlargedImageParent;  // the overlay, shown and hidden whole
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<engine::SwipeArea> tapArea;  // optional: the overlay's taps

  // A tap on the overlay: outside the picture as drawn, the overlay closes.
  void OnOverlayTapped(engine::Vec2 position);

  // Shows the overlay with `imageSprite`, replacing any picture shown.
  void ShowEnlargedImage(const engine::PictureAsset* imageSprite);

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void HideEnlargedImage();
};

}  // namespace game
