/*
 * Puts one randomly drawn name into a text label when the component starts. The constructor fills
 * `usernames` with a copy of a shared built-in list, so changing it before OnStart changes the
 * draw for this component alone. OnStart finds the label, then draws from the engine's generator;
 * lacking a label or names, it logs an error and writes nothing.
 */
#include "game/services/title/username_generator.h"

#include <cstddef>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

namespace {

constexpr std::string_view kHandles[] = {
    "nova_reed",      "quiet_harbor",       "nightowl_ren",     "moth_and_lamp",  "static_river",
    "paper_lantern7", "lowtide_jules",      "sleepless_kit",    "blue_hour_sam",  "northwind88",
    "coffee_at_3am",  "velvet_signal",      "glasshouse_ivy",   "ember_and_ash",  "orbit_lane",
    "tidepool_max",   "marble_fox",         "softreset_ana",    "afterglow_teo",  "bluemoth9",
    "lastbus_home",   "rainy_window",       "inkblot_nora",     "neon_gardener",  "slow_comet",
    "graveyardshift", "unread_reply",       "pixel_tinker",     "hollow_oak_21",  "late_checkout",
    "silverline_jo",  "midnight_ferry",     "backspace_bea",    "fern_and_fog",   "cobalt_hawk",
    "dimlight_omar",  "lighthouse_keeper",  "snow_on_static",   "wander_lin",     "thirdshift_kai",
    "moonlit_errand", "quiet_moderator_9",  "echo_in_the_hall", "nightdesk_lena", "sparrow_sync",
    "redacted_rosa",  "just_one_more_post",
};

}  // namespace

UsernameGenerator::UsernameGenerator() : usernames(BuiltInUsernames()) {}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for callers.
const std::vector<std::string>& UsernameGenerator::BuiltInUsernames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const std::string_view handle : kHandles)
      all.push_back(std::string(handle) + "@" + std::string(kBuiltInDomain));
    return all;
  }();
  return names;
}

void UsernameGenerator::OnStart() {
  if (!textLabel) textLabel = GetComponent<engine::Text>();
  if (!textLabel) {
    engine::Log::Error("UsernameGenerator: there is no text label to show the name in.");
    return;
  }
  // Checked before the draw, since an empty list has no index to pick.
  if (usernames.empty()) {
    engine::Log::Error("UsernameGenerator: the list of user names is empty.");
    return;
  }
  const int count = static_cast<int>(usernames.size());
  // The index must stay below `count`: 47 names allow 0 to 46.
  const int index = GetEngine().Rng().Range(0, count);
  textLabel->text = usernames[static_cast<std::size_t>(index)];
}

}  // namespace game
