#pragma once

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/swipe_area.h"
#include "engine/ui/text.h"

namespace game {

// The gallery's full-size viewer: a panel shown with one picture and closed by its back
// button. The component must sit outside the panel it hides, so that thumbnails can find it
// while the panel is closed.
//
// The back button is made the screen's back control (see engine::Button::backControl), so that
// Escape and the Android back key close an open viewer before they leave the gallery; the
// scene must draw the viewer above the screen's own back control for that. Leaving the
// gallery screen (this component disabled with it) closes the viewer, so it never waits open
// behind another screen.
//
// With a swipe area over the panel, the viewer handles as a phone's does: a tap outside the
// picture closes it, a swipe to the left shows the next collected picture and one to the right
// the previous (in the gallery's order, stopping at either end).
class ImageDisplayManager final : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> selectedImageObject;  // the panel, shown and hidden whole
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Image> displayImage;   // the full-size picture
  engine::Ref<engine::SwipeArea> swipeArea;  // optional: the panel's taps and swipes
  engine::Ref<engine::Text> positionText;    // optional: "2 / 4", where the picture is

  // Opens the viewer with `sprite` (replacing any picture shown); stays closed without a
  // display image.
  void ShowSelectedImage(const engine::PictureAsset* sprite);
  void HideSelectedImage();
  // The collected picture after or before the one shown; nothing at either end.
  void ShowNextImage();
  void ShowPreviousImage();
  // A tap on the panel: outside the picture as drawn (its proportions kept), the viewer closes.
  void OnPanelTapped(engine::Vec2 position);

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  void Step(int by);
  void ShowPosition();
};

}  // namespace game
