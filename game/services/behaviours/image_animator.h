#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/image.h"

namespace game {

// Plays a list of pictures on an image widget at 12 pictures per second of game time (the
// typing dots, a ringing phone), looping or stopping on the last picture. At most one picture
// is shown per frame, so a slow frame rate slows the animation instead of skipping pictures.
// Nothing moves while the game's time scale is 0.
//
// An index beyond the pictures (from SetIndex) or an empty list shows nothing and never fails:
// a looping animation starts again at the first picture, a one-shot one counts as ended.
class ImageAnimator final : public engine::Component {
 public:
  std::vector<const engine::PictureAsset*> sprites;  // the pictures, in playing order
  bool loop = true;
  float speedModifier = 1.0f;  // 2 plays twice as fast
  // Left unset, the image widget on the component's own node is used.
  engine::Ref<engine::Image> spriteRenderer;
  bool randomStartingFrame = false;  // any picture but the last
  int m_Index = 0;                   // the picture the next step shows
  // Game seconds since the last step. Counted in the clock's precision, so that five frames
  // of 1/60 s are exactly one step.
  double m_Frame = 0.0;

  static constexpr double kFrameTime = 1.0 / 12.0;

  // The next step shows picture `index`; a one-shot animation that ended plays again from it.
  void SetIndex(int index);
  // Shows picture `m_Index` now, without advancing.
  void Draw();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  // Every frame while it animates; nothing once a single run has ended or time stands still.
  double NextUpdateDue() const override;

 private:
  bool IndexInRange() const;
  void Show(int index);
};

}  // namespace game
