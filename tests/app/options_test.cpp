/*
 * Checks how a list of command-line words becomes the game's options, without starting a game. One
 * full line sets every value at once and is read back field by field; shorter lines show what
 * holds when an option is left out. The last part feeds in faulty lines, each of which must come
 * back with an error text.
 */
#include "app/harness/options.h"

#include <gtest/gtest.h>

namespace unread {
namespace {

TEST(OptionsTest, EveryOptionAndItsMistakes) {
  const OptionsResult ok = ParseOptions({"--headless", "--script", "a.script", "--frames", "3",
                                         "--seed", "42", "--scene", "PlayScene", "--data-dir",
                                         "/tmp/x", "--fast", "--window", "600x900",
                                         "--assets", "packed", "--asset-index", "index.txt",
                                         "--coverage", "run.json", "--watch"});
  // The values below are read through a dereference, so the test stops here if parsing failed.
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_TRUE(ok.options.headless);
  EXPECT_EQ(*ok.options.script, "a.script");
  EXPECT_EQ(*ok.options.frames, 3);
  EXPECT_EQ(ok.options.seed, 42u);
  // Kept apart from the number itself, so that a seed asked for can be told from a default.
  EXPECT_TRUE(ok.options.seedGiven);
  EXPECT_EQ(*ok.options.scene, "PlayScene");
  EXPECT_EQ(ok.options.windowHeight, 900);
  EXPECT_EQ(*ok.options.assetsDir, "packed");
  EXPECT_EQ(*ok.options.assetIndex, "index.txt");
  EXPECT_EQ(*ok.options.coverage, "run.json");
  EXPECT_TRUE(ok.options.watch);
  EXPECT_FALSE(ParseOptions({}).options.coverage) << "nothing is recorded unless asked";
  EXPECT_FALSE(ParseOptions({}).options.watch);
  EXPECT_TRUE(ParseOptions({"--script", "a.script"}).options.headless)
      << "a script is played, never left unread behind a window";

  // Each line holds one mistake: a value missing, negative, not a number, empty, without its
  // height or too small, or an unknown option.
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                               {"--frames", "-1"},
                                                               {"--seed", "x"},
                                                               {"--window", "600"},
                                                               {"--window", "1x1"},
                                                               {"--what"},
                                                               {"--asset-index"},
                                                               {"--data-dir", ""},
                                                               {"--coverage"}}) {
    EXPECT_FALSE(ParseOptions(bad).error.empty()) << bad[0];
  }
}

}  // namespace
}  // namespace unread
