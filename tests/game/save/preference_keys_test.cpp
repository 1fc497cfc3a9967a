// Every preference key the game keeps a setting under comes from one table, so the checks that
// keep conversation and entry template names off those keys cannot miss one.
#include "game/save/preference_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(PreferenceKeysTest, NamesAreFoundExactlyAndOnlyAsWritten) {
  struct Case {
    const char* name;
    const char* meaning;  // null: no fixed key
  };
  const Case cases[] = {
      {"PlayerName", "the player's name"},
      {"TextSize", "the text size"},
      {"ReducedMotion", "the reduced-motion setting"},
      {"HasPlayedBefore", "an earlier inbox flag"},
      {"playerName", nullptr},
      {"PlayerName ", nullptr},
      {"", nullptr},
      {"FirstShift", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FixedPreferenceKey* key = FindFixedPreferenceKey(c.name);
    ASSERT_EQ(key != nullptr, c.meaning != nullptr);
    if (key) {
      EXPECT_EQ(key->meaning, c.meaning);
    }
  }
}

// A key written as a text of its own somewhere in the game ("static constexpr std::string_view
// FooKey = \"Foo\";") would be a setting the checks do not know: every key constant is taken
// from the table instead.
TEST(PreferenceKeysTest, NoKeyConstantOfTheGameIsWrittenOutsideTheTable) {
  const std::regex literalKey(R"(\b\w*Key\s*=\s*")");
  std::vector<std::string> found;
  for (const char* folder : {"game", "app"}) {
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(fs::path(UNREAD_SOURCE_DIR) / folder)) {
      const fs::path& file = entry.path();
      if (file.extension() != ".h" && file.extension() != ".cpp") continue;
      if (file.filename() == "preference_keys.h") continue;
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (line.find("string_view") != std::string::npos && std::regex_search(line, literalKey))
          found.push_back(file.string() + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  std::ostringstream all;
  for (const std::string& line : found) all << line << "\n";
  EXPECT_TRUE(found.empty()) << all.str();
}

}  // namespace
}  // namespace game
