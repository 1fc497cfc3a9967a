#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// The settings screen's support button: opens the support page of the game's membership
// service in the system browser. The address is the scene's to set; until it does, a reserved
// example address stands in, so a build never sends players to a stranger's page.
class PatreonButton final : public engine::Component {
 public:
  static constexpr std::string_view kPlaceholderUrl = "https://example.com/support";

  std::string patreonUrl{kPlaceholderUrl};

  // The button's target. An empty address logs "Patreon URL is not set!"; anything but an
  // http or https address is refused by the platform's opener, which says so in the log.
  void OpenPatreonPage();
};

}  // namespace game
