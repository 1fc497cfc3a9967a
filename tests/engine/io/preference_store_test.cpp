/*
 * Runs PreferenceStore against real files in a temporary folder and checks what its reads, flushes
 * and reloads give. The fixture supplies the folder, the paths of the preference file and of its
 * damaged copy, and a capture of the log. A typical test sets values, calls Flush, then inspects
 * the bytes on disk, a second store built on the same path, or the captured lines. Disk changes
 * are expected from Flush alone, so values set after the last flush are gone with their store.
 */
#include "engine/io/preference_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/bit_cast.h"
#include "engine/core/log.h"
#include "engine/io/text_file.h"
#include "tests/engine/io/temp_dir.h"

namespace engine::testing {
namespace {

// GoogleTest builds a fresh fixture for each test, so no preference file or log line carries over
// from one test to the next.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs. Turning the console off keeps expected
  // errors out of the test output, while log_ still has to receive them.
  PreferenceStoreTest() { Log::SetConsoleEnabled(false); }
  ~PreferenceStoreTest() override { Log::SetConsoleEnabled(true); }

  std::filesystem::path File() const { return dir_ / PreferenceStore::kFileName; }
  // The copy sits beside the original with a suffix added to the whole name: preferences.json
  // gives preferences.json.damaged.
  std::filesystem::path Damaged() const {
    return dir_ / (std::string(PreferenceStore::kFileName) + ".damaged");
  }

  TempDir dir_;
  LogCapture log_;
};

TEST_F(PreferenceStoreTest, ReadsGiveTheStoredValueOnlyForTheStoredType) {
  PreferenceStore store(File());
  store.SetFloat("MusicVolume", 0.25f);
  store.SetInt("ChatSpeed", 3);
  store.SetString("PlayerName", "Mia");
  // One row holds what all three getters must return for a single key. ChatSpeed stores the int 3,
  // so GetInt gives 3 while GetFloat and GetString fall back to 9.5 and "none".
  struct Case {
    const char* key;
    float asFloat;
    std::int32_t asInt;
    std::string asString;
  };
  // Defaults: 9.5f, 7, "none".
  const Case cases[] = {
      {"MusicVolume", 0.25f, 7, "none"},
      {"ChatSpeed", 9.5f, 3, "none"},
      {"PlayerName", 9.5f, 7, "Mia"},
      {"Missing", 9.5f, 7, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetFloat(c.key, 9.5f), c.asFloat);
    EXPECT_EQ(store.GetInt(c.key, 7), c.asInt);
    EXPECT_EQ(store.GetString(c.key, "none"), c.asString);
    // HasKey looks at the key whatever the stored type. The string_view makes this a comparison of
    // characters; two plain char pointers would be compared by address.
    EXPECT_EQ(store.HasKey(c.key), std::string_view(c.key) != "Missing");
  }
  EXPECT_EQ(store.GetInt("Missing"), 0);
  EXPECT_EQ(store.GetString("Missing"), "");

  store.SetString("ChatSpeed", "fast");  // another type replaces the entry
  EXPECT_EQ(store.GetInt("ChatSpeed", 7), 7);
  EXPECT_EQ(store.GetString("ChatSpeed"), "fast");
}

TEST_F(PreferenceStoreTest, FlushedStateIsWhatTheNextStoreLoads) {
  using Limits = std::numeric_limits<float>;
  // The length is passed because construction from the bare literal would stop at the embedded
  // zero and give just "x".
  const std::string nul("x\0y", 3);
  {
    // The inner scope destroys the first store before the second is built, so the values below can
    // come only from the file.
    PreferenceStore store(File());
    store.SetFloat("nan", Limits::quiet_NaN());
    store.SetFloat("inf", Limits::infinity());
    store.SetFloat("-inf", -Limits::infinity());
    store.SetFloat("-0", -0.0f);
    store.SetFloat("denorm", Limits::denorm_min());
    store.SetFloat("tenth", 0.1f);
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetString("PlayerName", "Zoë \xf0\x9f\x98\x80");
    store.SetString(nul, nul);
    // These bytes are not valid UTF-8: 0xff never occurs in it, and 0xc3 lacks its continuation
    // byte. They must still survive the JSON file unchanged.
    store.SetString("bytes", std::string("\xff\x00\xc3", 3));
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Flush().ok);
    store.SetInt("not flushed", 1);
  }
  PreferenceStore store(File());
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetFloat("inf"), Limits::infinity());
  EXPECT_EQ(store.GetFloat("-inf"), -Limits::infinity());
  // -0.0 compares equal to 0.0, so the sign bit is tested instead. The default 1.0f has a clear
  // sign bit, so a lost entry fails here too.
  EXPECT_TRUE(std::signbit(store.GetFloat("-0", 1.0f)));
  EXPECT_EQ(store.GetFloat("denorm"), Limits::denorm_min());
  EXPECT_EQ(BitCast<std::uint32_t>(store.GetFloat("tenth")),
            BitCast<std::uint32_t>(0.1f));
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetString("PlayerName"), "Zoë \xf0\x9f\x98\x80");
  EXPECT_EQ(store.GetString(nul), nul);
  EXPECT_EQ(store.GetString("bytes"), std::string("\xff\x00\xc3", 3));
  EXPECT_FALSE(store.HasKey("deleted"));
  EXPECT_FALSE(store.HasKey("not flushed"));
  // Six floats, two ints and three strings make 11; the deleted key and the one set after the
  // flush are not among them.
  EXPECT_EQ(store.Entries().size(), 11u);

  store.DeleteAll();
  ASSERT_TRUE(store.Flush().ok);
  EXPECT_TRUE(PreferenceStore(File()).Entries().empty());
  EXPECT_TRUE(log_.Entries().empty());
  EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferenceStoreTest, AFailedFlushIsLoggedKeepsTheEntriesAndIsRetried) {
  PreferenceStore store(dir_ / "later" / "preferences.json");
  EXPECT_TRUE(store.Flush().ok);  // nothing changed: nothing to write, nowhere needed
  store.SetInt("Welcome", 1);
  const IoResult failed = store.Flush();
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, "No such file or directory");
  EXPECT_EQ(log_.Texts(LogLevel::Error),
            std::vector<std::string>{"Failed to save preferences: No such file or directory"});

  std::filesystem::create_directory(dir_ / "later");
  // Nothing is set between the failed flush and this one, so the store must still count its change
  // as unsaved. Were the mark cleared by the failure, this flush would write nothing and the
  // reload below would give 0.
  ASSERT_TRUE(store.Flush().ok);
  EXPECT_EQ(PreferenceStore(store.File()).GetInt("Welcome"), 1);
}

TEST_F(PreferenceStoreTest, APreferenceFileTooLargeToLoadIsNeverWritten) {
  PreferenceStore store(File());
  store.SetInt("ChatSpeed", 2);
  ASSERT_TRUE(store.Flush().ok);
  const std::string before = ReadRaw(File());
  // The value alone fills the whole limit, so the JSON around it pushes the file over. Written
  // anyway, it would be refused as too large at the next load.
  store.SetString("huge", std::string(kMaxTextFileBytes, 'x'));
  const IoResult refused = store.Flush();
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Failed to save preferences: preferences too large"));
  EXPECT_EQ(ReadRaw(File()), before);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string good = "{\"version\":1,\"entries\":[[\"ChatSpeed\",\"int\",3]]}";
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // The reason is a fragment looked for in the log line. 2147483648 is one more than an int32 can
  // hold, and the last row is valid JSON made too long by trailing spaces.
  const Case cases[] = {
      {good.substr(0, good.size() / 2), "parse error"},  // cut short
      {"", "parse error"},
      {std::string(64, '\0'), "parse error"},
      {"{\"completedMessages\":[]}", "version"},
      {"{\"version\":1,\"entries\":[[\"ChatSpeed\",\"int\",2147483648]]}", "bad value"},
      {good + std::string(kMaxTextFileBytes, ' '), "file too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    WriteRaw(File(), c.bytes);
    // Clears the copy from the previous row, so the copy found below must come from this one. In
    // the first row there is nothing to remove, which is not an error.
    std::filesystem::remove(Damaged());
    log_.Clear();

    PreferenceStore store(File());
    EXPECT_TRUE(store.Entries().empty());
    // A failed file operation is an error, said once, and the copy is named once it exists.
    ASSERT_EQ(log_.Texts().size(), 1u);
    ASSERT_EQ(log_.Texts(LogLevel::Error).size(), 1u);
    const std::string line = log_.Texts(LogLevel::Error)[0];
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("it is kept as " + Damaged().string()), std::string::npos) << line;
    EXPECT_EQ(ReadRaw(Damaged()), c.bytes);
    EXPECT_EQ(ReadRaw(File()), c.bytes);  // loading alone replaces nothing

    // The first flush replaces the damaged file even with nothing set; the copy stays.
    ASSERT_TRUE(store.Flush().ok);
    EXPECT_TRUE(ParsePreferenceFile(ReadRaw(File())).ok);
    EXPECT_EQ(ReadRaw(Damaged()), c.bytes);
  }
}

TEST_F(PreferenceStoreTest, ADamagedFileIsNotReplacedUntilItsCopyExists) {
  WriteRaw(File(), "garbage");
  // The file inside makes the copy's path a folder that is not empty, so no copy can be put there.
  WriteRaw(Damaged() / "blocker", "");  // a folder where the copy should go
  PreferenceStore store(File());
  ASSERT_EQ(log_.Texts().size(), 1u);
  EXPECT_EQ(log_.Entries()[0].level, LogLevel::Error);
  EXPECT_NE(log_.Texts()[0].find("could not be kept aside"), std::string::npos) << log_.Texts()[0];
  EXPECT_EQ(log_.Texts()[0].find("kept as " + Damaged().string()), std::string::npos)
      << "there is no copy to name";
  store.SetInt("Welcome", 1);
  // The second attempt shows that a refusal does not use up the check: the flush fails again, logs
  // one line again and leaves the damaged file alone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    log_.Clear();
    EXPECT_FALSE(store.Flush().ok);
    EXPECT_EQ(log_.Texts(),
              std::vector<std::string>{"Failed to save preferences: the damaged preference file "
                                       "could not be kept aside (Is a directory)"});
    EXPECT_EQ(ReadRaw(File()), "garbage");
  }

  std::filesystem::remove_all(Damaged());
  log_.Clear();
  ASSERT_TRUE(store.Flush().ok);
  // The copy is made during this flush, so its name is logged now and not when the store was
  // built.
  EXPECT_EQ(log_.Texts(), std::vector<std::string>{"Preference file " + File().string() +
                                                   " is kept as " + Damaged().string() + "."});
  EXPECT_EQ(ReadRaw(Damaged()), "garbage");
  EXPECT_EQ(PreferenceStore(File()).GetInt("Welcome"), 1);
}

}  // namespace
}  // namespace engine::testing
