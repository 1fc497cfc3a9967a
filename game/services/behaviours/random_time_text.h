#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// An inbox entry's "sent ... ago" label: writes a whole number of minutes from 1 to 28
// followed by "m" ("7m") once, when it first becomes active. Nothing is kept: every new label
// gets a new value.
class RandomTimeText final : public engine::Component {
 public:
  // Left unset, the label on the component's own node is used.
  engine::Ref<engine::Text> textLabel;

  static constexpr int kFewestMinutes = 1;
  static constexpr int kMostMinutes = 28;

 protected:
  void OnStart() override;
};

}  // namespace game
