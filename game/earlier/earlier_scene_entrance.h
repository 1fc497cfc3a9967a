#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// The quiet way into the earlier generation's scene from the title screen. The scene-level
// state machine knows only the title and play scenes; this loads the earlier one through it,
// entering the play state once the load is done, as the way to the phone does.
class EarlierSceneEntrance final : public engine::Component {
 public:
  std::string sceneName = "EarlierScene";

  void Enter();
};

}  // namespace game
