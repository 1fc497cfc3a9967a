#pragma once

#include "engine/core/component.h"

namespace game {

// Sits on the gallery's image-collected indicator and hides it again; the indicator's own
// scene setup calls it (a tap, or the end of its display).
class CollectedImage final : public engine::Component {
 public:
  void DisableImageCollectedObject();
};

}  // namespace game
