/*
 * Passes the configured address to the platform's opener, or logs an error when it is empty.
 */
#include "game/services/settings/patreon_button.h"

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"

namespace game {

void PatreonButton::OpenPatreonPage() {
  if (patreonUrl.empty()) {
    engine::Log::Error("Patreon URL is not set!");
    return;
  }
  engine::OpenUrl(patreonUrl);
}

}  // namespace game
