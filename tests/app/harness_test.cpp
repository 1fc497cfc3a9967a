#include "app/harness/harness.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

// The sample game of tests/fixtures/app, played through the same verbs as a script.
class HarnessTest : public test::HostTest {
 protected:
  void SetUp() override { StartGame(std::filesystem::path(UNREAD_FIXTURES_DIR) / "app", "Sample"); }
};

TEST_F(HarnessTest, VerbsPlayTheSampleAsAPlayerWould) {
  Harness& h = *harness_;
  EXPECT_TRUE(h.ExpectLog(engine::LogLevel::Info, "GameStateManager Started").ok);
  EXPECT_TRUE(h.ExpectLog(engine::LogLevel::Info, "Entered the Title State.").ok);
  // Lines are matched in order: the first line cannot be found again after the second.
  EXPECT_FALSE(h.ExpectLog(engine::LogLevel::Info, "GameStateManager Started").ok);
  EXPECT_TRUE(h.ExpectInactive("Screen/Panel").ok);
  EXPECT_TRUE(h.Tap("Screen/Open").ok);
  EXPECT_TRUE(h.ExpectActive("Screen/Panel").ok);
  EXPECT_TRUE(h.Type("Screen/Name", "Kim").ok);
  EXPECT_TRUE(h.ExpectText("Screen/Name", "Kim").ok);
}

TEST_F(HarnessTest, FailedVerbsSayWhatWasFoundInstead) {
  Harness& h = *harness_;
  struct Case {
    VerbResult result;
    const char* message;
  };
  const Case cases[] = {
      {h.Tap("Screen/Missing"), "no node at Screen/Missing"},
      {h.Tap("Screen/Panel"), "Screen/Panel is not active"},
      {h.Type("Screen/Title", "x"), "Screen/Title has no input field"},
      {h.ExpectText("Screen/Title", "Other"), "Screen/Title shows \"Sample\", not \"Other\""},
      {h.ExpectActive("Screen/Panel"), "Screen/Panel is not active"},
      {h.ExpectPicture("Screen/Title", "UI/Circle"), "Screen/Title has no image widget"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result.ok) << c.message;
    EXPECT_EQ(c.result.message, c.message);
  }
}

TEST_F(HarnessTest, AScriptNamesItsSceneAndSeed) {
  Harness& h = *harness_;
  h.Engine().Rng().Seed(99);
  const float drawn = h.Engine().Rng().Range(0.0f, 1.0f);
  h.Seed(99);
  EXPECT_EQ(h.Engine().Rng().Range(0.0f, 1.0f), drawn);

  ASSERT_TRUE(h.Tap("Screen/Open").ok);
  const engine::Ref<engine::SceneNode> before(h.Find("Screen"));
  const VerbResult loaded = h.LoadScene("Sample");
  EXPECT_TRUE(loaded.ok) << loaded.message;
  EXPECT_FALSE(before) << "the old scene is gone";
  EXPECT_TRUE(h.ExpectInactive("Screen/Panel").ok) << "a fresh copy of the scene";

  const VerbResult unknown = h.LoadScene("Nowhere");
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.message, "scene Nowhere does not load");
  EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "Scene 'Nowhere' does not exist."));
  EXPECT_TRUE(h.ExpectActive("Screen/Open").ok) << "the loaded scene stays";
}

}  // namespace
}  // namespace unread
