#pragma once

#include "engine/core/component.h"
#include "game/earlier/earlier_screens.h"

namespace game {

// A control inside a template (an inbox entry) cannot name the nodes of the scene it is copied
// into. Bound to such a control, this finds the scene's EarlierScreens (the first active one)
// when clicked and shows its screen.
class EarlierScreenLink final : public engine::Component {
 public:
  EarlierScreen screen = EarlierScreen::Chat;

  void Open();
};

}  // namespace game
