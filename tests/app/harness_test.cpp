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

TEST_F(HarnessTest, APressIsHeldUntilReleasedAndKeysReachTheFocusedField) {
  Harness& h = *harness_;
  ASSERT_TRUE(h.Press("Screen/Open").ok);
  h.Frames(3);
  EXPECT_TRUE(h.ExpectInactive("Screen/Panel").ok);  // held: no click yet
  ASSERT_TRUE(h.Release("Screen/Open").ok);
  EXPECT_TRUE(h.ExpectActive("Screen/Panel").ok);

  ASSERT_TRUE(h.Type("Screen/Name", "Kim").ok);
  h.Key(engine::KeyCode::Backspace);
  EXPECT_TRUE(h.ExpectText("Screen/Name", "Ki").ok);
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
      {h.Press("Screen/Panel"), "Screen/Panel is not active"},
      {h.Release("Screen/Missing"), "no node at Screen/Missing"},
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

}  // namespace
}  // namespace unread
