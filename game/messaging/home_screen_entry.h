#pragma once

#include "engine/core/component.h"

namespace game {

// What entering the home screen does for the messages until the screen flow takes it over:
// the inbox gets its new entries and a queued call rings. The controls that lead home call
// Enter; the game's first entry is the inbox's own first fill.
class HomeScreenEntry final : public engine::Component {
 public:
  void Enter();
};

}  // namespace game
