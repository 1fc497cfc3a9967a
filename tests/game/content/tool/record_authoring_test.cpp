/*
 * Exercises the making of new content records: the text a new record starts with, the file written
 * for it, the names it may have and the lookup of menu entries. Records are written to a temporary
 * assets folder or taken straight as text, then read by the game's own content loading, so a
 * starting text that no longer fits the loader fails here. A refused creation must report an error
 * and leave the files on disk as they were.
 */
#include "game/content/tool/record_authoring.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../content_fixtures.h"
#include "../record_defaults.h"
#include "engine/core/log.h"
#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"
#include "game/content/tool/content_check.h"
#include "temp_folder.h"

namespace game {
namespace {

using content_testing::ReadFile;
using content_testing::TempFolder;

TEST(RecordAuthoringTest, MenuEntriesWriteRecordsThatLoadBackWithTheDefaults) {
  TempFolder assets;
  for (const RecordMenuEntry& entry : RecordMenu()) {
    const NewRecordResult result = CreateRecordFile(assets.Path(), entry.type, entry.defaultName);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.file, assets.Path() / "content" / ContentFolder(entry.type) /
                               (std::string(entry.defaultName) + ".yaml"));
  }
  // The scan comes after the loop, so every menu entry's record is loaded into one library, where
  // they must also get along with each other.
  const engine::AssetCatalogue catalogue = engine::AssetCatalogue::Scan(assets.Path());
  const ContentLoadResult load = LoadContent(catalogue);
  ASSERT_TRUE(load.Ok()) << load.ErrorText();

  testing::ExpectDefaultsOf<CharacterSO>(load.library, "New Character");

  // A conversation has every field at its default but its dialogue, which is written out with
  // one example message, as is a dialogue record's.
  const auto conversation = load.library.Find<MessageSO>("MessageSO");
  ASSERT_NE(conversation, nullptr);
  EXPECT_EQ(conversation->characterSO, nullptr);
  EXPECT_TRUE(conversation->messageRequirements.empty());
  EXPECT_EQ(conversation->phoneCallClip, nullptr);
  EXPECT_FALSE(conversation->triggersPhoneCall);
  EXPECT_EQ(conversation->callerCharacterSO, nullptr);
  const auto dialogue = load.library.Find<DialogueSO>("DialogueSO");
  ASSERT_NE(dialogue, nullptr);
  // The dialogue inside the conversation and the one with a file of its own must start out alike.
  for (const DialogueSO* written : {conversation->dialogueSO, dialogue.get()}) {
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->messages.size(), 1u);
    EXPECT_EQ(written->messages[0].messageType, MessageType::Text);
    EXPECT_FALSE(written->messages[0].messageText.empty());
  }

  const auto imageSet = load.library.Find<ImageSetSO>("New Image Set");
  ASSERT_NE(imageSet, nullptr);
  EXPECT_TRUE(imageSet->images.empty());
  EXPECT_TRUE(imageSet->criteria.empty());
}

// The text with the example's commented lines taken in, as a designer would: the "# " before
// "- " or before a field of an entry removed. Notes in comments stay as they are.
std::string TakenIn(const std::string& text) {
  std::string result;
  std::size_t start = 0;
  while (start < text.size()) {
    // On a last line without a newline this is npos; the count passed to substr is then huge, and
    // substr cuts it to the rest of the text.
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    const std::size_t hash = line.find_first_not_of(' ');
    // A blank line has no first character, so npos is ruled out before compare, which throws for a
    // position past the end. After "# ", a "- " or two more spaces mark example lines; "# A note"
    // has neither and stays a comment.
    if (hash != std::string::npos && line.compare(hash, 2, "# ") == 0 &&
        (line.compare(hash + 2, 2, "- ") == 0 || line.compare(hash + 2, 2, "  ") == 0)) {
      // Only the two characters go, so the indentation that YAML depends on survives: four spaces
      // and "#   choice:" become six spaces and "choice:".
      line.erase(hash, 2);
    }
    result += line + "\n";
    // Adding 1 to npos would wrap round to 0 and start the text again without end.
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return result;
}

// The commented choice is a working one: taken in, it loads, and the check finds nothing wrong
// with the dialogue (every message reached, the end too).
TEST(RecordAuthoringTest, TheExampleChoiceWorksOnceItsLinesAreTakenIn) {
  for (const RecordType type : {RecordType::Dialogue, RecordType::Conversation}) {
    SCOPED_TRACE(ContentFolder(type));
    const std::string text = TakenIn(NewRecordText(type));
    const engine::AssetCatalogue catalogue;
    // The part after the folder is the record's name, by which it is looked up below.
    const std::string key = std::string(ContentFolder(type)) + "/Example";
    const ContentLoadResult load = ParseContent(key, text, catalogue);
    ASSERT_TRUE(load.Ok()) << load.ErrorText() << text;
    const DialogueSO* dialogue = type == RecordType::Dialogue
                                     ? load.library.Find<DialogueSO>("Example").get()
                                     : load.library.Find<MessageSO>("Example")->dialogueSO;
    ASSERT_NE(dialogue, nullptr);
    // Messages count from 0. The choice at 1 sends answer A to 2 and answer B to 3; message 2 then
    // names 4, one past the last index, so the branch of A ends there and does not run on into B's
    // message.
    ASSERT_EQ(dialogue->messages.size(), 4u) << text;
    EXPECT_EQ(dialogue->messages[1].messageType, MessageType::Choice);
    EXPECT_EQ(dialogue->messages[1].choice.nextIndexA, 2);
    EXPECT_EQ(dialogue->messages[1].choice.nextIndexB, 3);
    EXPECT_EQ(dialogue->messages[2].nextIndex, 4);  // end
    for (const ContentFinding& finding : CheckContent(load, catalogue).findings) {
      // The new conversation has no character yet: that is for the designer to fill in.
      EXPECT_NE(finding.message.find("no characterSO"), std::string::npos) << finding.ToString();
    }
  }
}

TEST(RecordAuthoringTest, NeverReplacesAFileOrReusesARecordName) {
  TempFolder assets;
  const auto folder = assets.Path() / "content/conversations";
  std::filesystem::create_directories(folder / "act1");
  // The unnamed stream closes at the end of the statement, so the text is on disk before a record
  // is created beside it.
  std::ofstream(folder / "Taken.yaml") << "characterSO: Mia\n";
  std::ofstream(folder / "act1/Elsewhere.yaml") << "characterSO: Mia\n";

  const NewRecordResult replaced =
      CreateRecordFile(assets.Path(), RecordType::Conversation, "Taken");
  EXPECT_FALSE(replaced.ok);
  EXPECT_NE(replaced.error.find("already exists"), std::string::npos) << replaced.error;
  // Reading the file back catches a creation that reports failure but has already emptied or
  // overwritten it.
  EXPECT_EQ(ReadFile(folder / "Taken.yaml"), "characterSO: Mia\n");

  // The same name in another subfolder would give two conversations one identity.
  const NewRecordResult twin =
      CreateRecordFile(assets.Path(), RecordType::Conversation, "Elsewhere");
  EXPECT_FALSE(twin.ok);
  // The refusal points to the file that already holds the name, not to the one that was asked for.
  EXPECT_EQ(twin.file, folder / "act1/Elsewhere.yaml");
  EXPECT_FALSE(std::filesystem::exists(folder / "Elsewhere.yaml"));

  // Another type may use the name.
  EXPECT_TRUE(CreateRecordFile(assets.Path(), RecordType::Dialogue, "Taken").ok);
}

TEST(RecordAuthoringTest, RefusesNamesThatCouldLeaveTheFolder) {
  TempFolder assets;
  // Separators, "..", a leading dot, spaces at either end, control characters, an empty name and
  // one of 201 characters are refused. The name with a NUL gives its length, 5, because building
  // it from the literal alone would stop at the NUL and leave the acceptable "nul".
  const std::vector<std::string> names = {
      "",
      "../Escape",
      "a/b",
      "/etc/passwd",
      "a\\b",
      "..",
      "a..b",
      ".hidden",
      " Leading",
      "Trailing ",
      "tab\there",
      std::string("nul\0x", 5),
      std::string(201, 'n'),
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(::testing::PrintToString(name));
    // The rule is asked on its own and again through the creation, which has to apply it before it
    // makes a folder.
    EXPECT_TRUE(RecordNameProblem(name).has_value());
    const NewRecordResult result = CreateRecordFile(assets.Path(), RecordType::Character, name);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
  }
  // Nothing was written anywhere, not even the folders.
  EXPECT_TRUE(std::filesystem::is_empty(assets.Path()));
  // The emptiness test above sees only the inside of the temporary folder, so the place beside it
  // is looked at separately.
  EXPECT_FALSE(std::filesystem::exists(assets.Path().parent_path() / "Escape.yaml"));

  // The near neighbours of the refused names: inner spaces, a single dot and letters beyond ASCII
  // are allowed.
  for (const char* fine : {"Mia", "New Character", "Night 2", "Zoë", "a.b"}) {
    EXPECT_FALSE(RecordNameProblem(fine).has_value()) << fine;
  }
}

TEST(RecordAuthoringTest, FindsMenuEntriesByTheirNamesAndShortNames) {
  // A type answers to several spellings: conversations are found by the type's name, by that name
  // after "Data/", and by a short lower-case word.
  const std::pair<const char*, RecordType> names[] = {
      {"Character Profile", RecordType::Character}, {"character", RecordType::Character},
      {"MessageSO", RecordType::Conversation},      {"Data/MessageSO", RecordType::Conversation},
      {"conversation", RecordType::Conversation},   {"DialogueSO", RecordType::Dialogue},
      {"dialogue", RecordType::Dialogue},           {"Image Set", RecordType::ImageSet},
      {"image-set", RecordType::ImageSet},
  };
  for (const auto& [text, type] : names) {
    const RecordMenuEntry* entry = FindRecordMenuEntry(text);
    ASSERT_NE(entry, nullptr) << text;
    EXPECT_EQ(entry->type, type) << text;
  }
  EXPECT_EQ(FindRecordMenuEntry("scene"), nullptr);
  // Empty text must count as unknown; a lookup that matched by prefix would return the first entry
  // for it.
  EXPECT_EQ(FindRecordMenuEntry(""), nullptr);
}

}  // namespace
}  // namespace game
