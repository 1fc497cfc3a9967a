/*
 * Forwards a click to the scene's screen switcher; without one, nothing happens.
 */
#include "game/earlier/earlier_screen_link.h"

#include "engine/core/engine.h"

namespace game {

void EarlierScreenLink::Open() {
  if (!HasEngine()) return;
  if (EarlierScreens* screens = GetEngine().FindFirst<EarlierScreens>()) screens->Show(screen);
}

}  // namespace game
