#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// Shows a user name on the title screen, drawn once, when it first becomes active, from
// `usernames` (by default the built-in list). Nothing is saved: every run shows a new one.
class UsernameGenerator final : public engine::Component {
 public:
  UsernameGenerator();

  // Left unset, the label on the component's own node is used.
  engine::Ref<engine::Text> textLabel;
  std::vector<std::string> usernames;

  // The domain every built-in name shares: a name under a reserved test domain, so none of
  // them is anyone's real address.
  static constexpr std::string_view kBuiltInDomain = "mods.test";
  // 47 distinct "handle@mods.test" names, handles of 9 to 18 lower-case letters, digits and
  // underscores, 19 to 28 characters in all.
  static const std::vector<std::string>& BuiltInUsernames();

 protected:
  void OnStart() override;
};

}  // namespace game
