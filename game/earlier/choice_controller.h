#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/content/player_choice.h"

namespace game {

// A two-button answer widget of the earlier generation: Setup writes the two answers on the
// buttons and reports the picked answer's line. Nothing in the game uses it yet.
class ChoiceController final : public engine::Component {
 public:
  engine::Ref<engine::Button> answerButtonA;
  engine::Ref<engine::Button> answerButtonB;

  // Listeners are only ever added: after a second Setup a click reports to both callbacks,
  // each with the line of the choice it was given.
  void Setup(const PlayerChoice& choice, const std::function<void(std::int32_t)>& onChoiceMade);
};

}  // namespace game
