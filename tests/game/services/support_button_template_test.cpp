// The support button as its template has it, placed in a phone-sized screen and tapped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/services/settings/patreon_button.h"
#include "tests/support/placed_template.h"

namespace game {
namespace {

// Loads the real template and goes through layout and pointer input, so a label too wide or a
// button that cannot be hit fails here.
TEST(SupportButtonTemplate, ATapOpensTheConfiguredPage) {
  test::PlacedTemplate placed("SupportButton",
                              "{anchor: bottom, size: [240, 56], position: [0, -40]}");
  engine::SceneNode& button = placed.Node("SupportButton");
  EXPECT_EQ(button.GetComponent<PatreonButton>()->patreonUrl, PatreonButton::kPlaceholderUrl);
  const engine::Rect rect = button.Rect().rect;
  EXPECT_GE(rect.height, 44.0f) << "large enough to touch";
  // The caption's natural width has to fit the 240 units given by the placement above.
  EXPECT_LE(button.Find("Label")->GetComponent<engine::Text>()->PreferredWidth(), rect.width);

  placed.Tap("SupportButton");
  // Comparing the whole list also proves that one tap opens one page.
  EXPECT_EQ(placed.run.opened, std::vector<std::string>{"https://example.com/support"});
  EXPECT_TRUE(placed.log.capture.Entries().empty());
}

}  // namespace
}  // namespace game
