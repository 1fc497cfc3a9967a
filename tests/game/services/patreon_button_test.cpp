/*
 * Checks which addresses a PatreonButton passes to the platform's URL opener and what it logs when
 * it refuses one. The fixture swaps the opener for one that records into opened_, so no browser
 * starts, and the tests compare that list and the captured log.
 */
#include "game/services/settings/patreon_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/url_opener.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

class PatreonButtonTest : public test::BehaviourTest {
 protected:
  PatreonButtonTest() {
    // Returning true reports success, so an accepted address logs no failure.
    engine::SetUrlOpenerForTesting([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  // The opener captures this fixture, so it has to be removed before the fixture is gone.
  ~PatreonButtonTest() override { engine::SetUrlOpenerForTesting(nullptr); }

  std::vector<std::string> opened_;
};

TEST_F(PatreonButtonTest, TheConfiguredPageIsOpenedAndByDefaultAReservedExampleOne) {
  PatreonButton button;
  EXPECT_EQ(button.patreonUrl, "https://example.com/support");
  button.OpenPatreonPage();
  button.patreonUrl = "https://example.org/members/unread";
  button.OpenPatreonPage();
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.com/support",
                                               "https://example.org/members/unread"}));
  EXPECT_TRUE(log_.capture.Entries().empty());
}

TEST_F(PatreonButtonTest, AnEmptyAddressOrOneThatIsNotAWebPageOpensNothing) {
  struct Case {
    const char* url;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"", "Patreon URL is not set!"},
      {"file:///etc/passwd",
       "Refused to open \"file:///etc/passwd\": only http and https addresses are opened."},
      {"https://example.com/a b", "Refused to open \"https://example.com/a b\": it holds a space."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The log gathers entries across cases; clearing it lets each case expect exactly one error.
    log_.capture.Clear();
    PatreonButton button;
    button.patreonUrl = c.url;
    button.OpenPatreonPage();
    EXPECT_EQ(log_.capture.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
  }
  // Checked once at the end, since opened_ gathers addresses from all cases.
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace game
