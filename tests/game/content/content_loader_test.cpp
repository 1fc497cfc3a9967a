/*
 * Checks how ParseContent turns content texts into a library of linked records, and how
 * LoadContent does the same for the files a catalogue lists. Many tests take the small fixture
 * texts, some add extra or broken ones, and look at the library or the errors that come back.
 * References are plain pointers, to other records of the same load or to entries of the catalogue,
 * so the tests compare addresses, and the catalogue asked must be the one given to the loader. The
 * last tests load the bundled assets, write real files to a temporary folder and try the size
 * limit.
 */
#include "game/content/content_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content_fixtures.h"
#include "engine/core/log.h"
#include "record_defaults.h"

namespace game {
namespace {

using content_testing::ContentTextsUnder;
using content_testing::FixtureCatalogue;
using content_testing::FixturesDir;
using content_testing::ReadFile;

// Builds a new list on each call, so a test can append its own texts without touching another
// test's. The first folder of a key picks the kind of record and its last part gives the name:
// "conversations/Small" loads as the MessageSO "Small".
std::vector<ContentText> SmallContent() {
  return ContentTextsUnder(FixturesDir() / "small/content");
}

class ContentLoaderTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so no catalogue is shared between tests.
  // It outlives the load results inside a test body, which hold pointers to its pictures and
  // clips.
  engine::AssetCatalogue catalogue_ = FixtureCatalogue();
};

TEST_F(ContentLoaderTest, InlineDialogueResolvesLabelsToLineIndexes) {
  const ContentLoadResult result = ParseContent(SmallContent(), catalogue_);
  ASSERT_TRUE(result.Ok()) << result.ErrorText();

  const auto hello = result.library.Find<MessageSO>("Hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->name, "Hello");
  EXPECT_EQ(hello->characterSO, result.library.Find<CharacterSO>("Mia").get());
  EXPECT_EQ(hello->callerCharacterSO, hello->characterSO);
  EXPECT_TRUE(hello->triggersPhoneCall);
  // The same address, not merely an equal key: the record points at the catalogue's own entry.
  EXPECT_EQ(hello->phoneCallClip, catalogue_.FindClip("calls/MiaWelcome"));
  EXPECT_TRUE(hello->messageRequirements.empty());

  ASSERT_NE(hello->dialogueSO, nullptr);
  const auto& lines = hello->dialogueSO->messages;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].messageType, MessageType::Text);
  EXPECT_EQ(lines[0].messageText, "Hey! You must be the new moderator.");
  EXPECT_EQ(lines[1].messageType, MessageType::Image);
  EXPECT_EQ(lines[1].messageImage, catalogue_.FindPicture("GalleryImages/Office"));
  EXPECT_TRUE(lines[1].saveToGallery);
  EXPECT_EQ(lines[2].messageType, MessageType::Choice);
  EXPECT_EQ(lines[2].choice.answerA, "Yes, that's me!");
  // Labels become zero-based positions in the dialogue. Of the five lines, "who" marks the fourth
  // and "ready" the fifth, so the answers jump to 3 and 4.
  EXPECT_EQ(lines[2].choice.nextIndexA, 4);  // "ready"
  EXPECT_EQ(lines[2].choice.answerB, "Who are you?");
  EXPECT_EQ(lines[2].choice.nextIndexB, 3);  // "who"

  // The inline dialogue is the conversation's own, not a named dialogue record.
  EXPECT_EQ(hello->dialogueSO->name, "Hello");
  EXPECT_EQ(result.library.Find<DialogueSO>("Hello"), nullptr);
  // The source record is found by the dialogue's address, so it also works for an inline dialogue
  // that no name leads to. Its lines run parallel to the messages: entry 3 tells where message 3
  // stands in the file and which label it had there. Positions in the file count from 1, indexes
  // from 0.
  const RecordSource* source = result.library.SourceOf(hello->dialogueSO);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->lines.size(), 5u);
  EXPECT_EQ(source->lines[3].line, 14);
  EXPECT_EQ(source->lines[3].label, "who");
  EXPECT_EQ(source->lines[2].fields.LineOf("choice.nextIndexA", 0), 13);
}

TEST_F(ContentLoaderTest, FieldsLeftOutKeepTheirDefaults) {
  // Covers the ways to leave something out: an empty file, a file with only a comment, an empty
  // map as a message, a field with nothing after its colon and an explicit null. All four records
  // are called "Blank" without a clash, because a name has to be unique only within its kind.
  const std::vector<ContentText> files = {
      {"characters/Blank", "", {}},
      {"conversations/Blank", "# only a comment\n", {}},
      {"dialogues/Blank", "messages:\n  - {}\n  - messageType: 2\n  - messageType: 7\n", {}},
      {"imagesets/Blank", "images:\ncriteria: ~\n", {}},
  };
  const ContentLoadResult result = ParseContent(files, catalogue_);
  ASSERT_TRUE(result.Ok()) << result.ErrorText();

  testing::ExpectDefaultsOf<CharacterSO>(result.library, "Blank");
  testing::ExpectDefaultsOf<MessageSO>(result.library, "Blank");

  const auto dialogue = result.library.Find<DialogueSO>("Blank");
  ASSERT_NE(dialogue, nullptr);
  // The empty map still counts as a message. Dropping it would shift the index of every line after
  // it, and jumps go by index.
  ASSERT_EQ(dialogue->messages.size(), 3u);
  const Message& line = dialogue->messages[0];
  EXPECT_EQ(line.messageType, MessageType::Text);
  EXPECT_EQ(line.messageText, "");
  EXPECT_EQ(line.messageImage, nullptr);
  EXPECT_EQ(line.messageAudioClip, nullptr);
  EXPECT_FALSE(line.saveToGallery);
  EXPECT_FALSE(line.jumpToIndex);
  EXPECT_EQ(line.nextIndex, 0);
  EXPECT_EQ(line.choice.answerA, "");
  EXPECT_EQ(line.choice.answerB, "");
  EXPECT_TRUE(line.choice.nextMessagesA.empty());
  EXPECT_TRUE(line.choice.nextMessagesB.empty());
  EXPECT_EQ(line.choice.nextIndexA, 0);
  EXPECT_EQ(line.choice.nextIndexB, 0);
  // Numbers are taken as they are, also outside the four named kinds: the chat passes over
  // such a line, and the content check warns about it.
  EXPECT_EQ(dialogue->messages[1].messageType, MessageType::Choice);
  // The value has no enumerator, so it is compared as a number. The loader must neither refuse it
  // nor turn it into one of the named kinds.
  EXPECT_EQ(static_cast<int>(dialogue->messages[2].messageType), 7);

  const auto imageSet = result.library.Find<ImageSetSO>("Blank");
  ASSERT_NE(imageSet, nullptr);
  EXPECT_TRUE(imageSet->images.empty());
  EXPECT_TRUE(imageSet->criteria.empty());
}

TEST_F(ContentLoaderTest, ReferencesJoinRecordsAcrossFiles) {
  std::vector<ContentText> files = SmallContent();
  // Cycles among conversations are content faults for the check, not for the loader; they
  // must still load (and be freed: the records point at each other without owning).
  files.push_back({"conversations/Loop",
                   "messageRequirements: [Loop, Later]\n"
                   "dialogueSO: Shared\n"
                   "characterSO: Mia\n",
                   {}});
  // Names records that come from other files, one of them added just above. Conversations can be
  // named wherever their texts stand in the list, since names are resolved against the whole load.
  files.push_back({"dialogues/Branches",
                   "messages:\n"
                   "  - messageType: Choice\n"
                   "    choice: {answerA: a, nextMessagesA: [Hello, Loop], nextIndexB: -1}\n",
                   {}});
  const ContentLoadResult result = ParseContent(files, catalogue_);
  ASSERT_TRUE(result.Ok()) << result.ErrorText();

  const auto later = result.library.Find<MessageSO>("Later");
  const auto loop = result.library.Find<MessageSO>("Loop");
  const auto shared = result.library.Find<DialogueSO>("Shared");
  ASSERT_NE(later, nullptr);
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(later->dialogueSO, shared.get());
  EXPECT_EQ(loop->dialogueSO, shared.get());
  ASSERT_EQ(later->messageRequirements.size(), 1u);
  EXPECT_EQ(later->messageRequirements[0], result.library.Find<MessageSO>("Hello").get());
  // The list keeps the order written in the file, and the first entry is the record's own address:
  // a conversation that requires itself is a legal load.
  EXPECT_EQ(loop->messageRequirements, (std::vector<const MessageSO*>{loop.get(), later.get()}));

  ASSERT_EQ(shared->messages.size(), 2u);
  EXPECT_EQ(shared->messages[0].messageAudioClip, catalogue_.FindClip("voice/MiaHello"));
  // With two messages the valid indexes are 0 and 1, so 2 means that the dialogue stops after this
  // jump. Code that follows nextIndex has to compare it with the size before using it.
  EXPECT_EQ(shared->messages[1].nextIndex, 2);  // "end": one past the last line

  const auto branches = result.library.Find<DialogueSO>("Branches");
  ASSERT_NE(branches, nullptr);
  const PlayerChoice& choice = branches->messages[0].choice;
  EXPECT_EQ(choice.nextMessagesA, (std::vector<const MessageSO*>{
                                      result.library.Find<MessageSO>("Hello").get(), loop.get()}));
  EXPECT_EQ(choice.nextIndexB, -1);  // negative targets are the check's business

  const auto queue = result.library.Find<ImageSetSO>("Queue");
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->images,
            (std::vector<const engine::PictureAsset*>{catalogue_.FindPicture("Moderation/Cat"),
                                                      catalogue_.FindPicture("Moderation/Scam")}));
  // Flags and pictures are separate lists matched by position: Cat goes with true and Scam with
  // false.
  EXPECT_EQ(queue->criteria, (std::vector<bool>{true, false}));
}

TEST_F(ContentLoaderTest, LibraryListsInNameOrderAndHandlesKeepRecordsAlive) {
  // Both handles are declared outside the inner block so that they survive the result, which is
  // destroyed at the block's closing brace.
  std::shared_ptr<const DialogueSO> inlineDialogue;
  std::shared_ptr<const MessageSO> hello;
  {
    const ContentLoadResult result = ParseContent(SmallContent(), catalogue_);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    std::vector<std::string> names;
    for (const auto& conversation : result.library.Conversations()) {
      names.push_back(conversation->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Hello", "Later"}));
    ASSERT_EQ(result.library.All<CharacterSO>().size(), 2u);
    EXPECT_EQ(result.library.All<CharacterSO>()[1]->name, "Sam");
    EXPECT_EQ(result.library.Find<MessageSO>("hello"), nullptr);  // names are case-sensitive
    // "Hello" exists, but as a conversation. A lookup searches one kind only and gives null
    // instead of a record of another kind.
    EXPECT_EQ(result.library.Find<CharacterSO>("Hello"), nullptr);

    hello = result.library.Find<MessageSO>("Hello");
    // Turns the plain pointer held by a record into an owning handle. That is the way to keep an
    // inline dialogue, which Find cannot reach by name. A pointer that is not from this library,
    // such as the local one below, gives null.
    inlineDialogue = result.library.Share(hello->dialogueSO);
    const DialogueSO foreign;
    EXPECT_EQ(result.library.Share(&foreign), nullptr);
  }
  // The library is gone; the handles still reach every record of the load.
  ASSERT_NE(inlineDialogue, nullptr);
  EXPECT_EQ(inlineDialogue->messages.size(), 5u);
  // Follows a plain pointer from one record to another after the library is gone. This works only
  // if a handle keeps the whole load alive and not just its own record; with separate ownership
  // the character would be freed here.
  EXPECT_EQ(hello->characterSO->characterName, "Mia");
}

// One broken fixture and the single error it must give. The line is 0 when the fault concerns the
// file as a whole, such as a wrong folder, and the field is empty when no one field is to blame,
// as with malformed YAML. The fragment is only a part of the message, so the wording around it may
// change.
struct BrokenCase {
  const char* key;  // below tests/fixtures/content/broken/
  int line;
  const char* field;
  const char* fragment;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
  *out << broken.key;
}

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

// Each broken file, loaded with the small valid content, gives exactly one error that names it,
// its line and its field.
TEST_P(BrokenContentTest, NamesFileLineAndField) {
  const BrokenCase& broken = GetParam();
  std::vector<ContentText> files = SmallContent();
  const std::filesystem::path file = FixturesDir() / "broken" / (std::string(broken.key) + ".yaml");
  // The key decides the kind and name of the record, while the third member is what errors call
  // the file. Giving the full path here lets the test tell the two apart.
  files.push_back({broken.key, ReadFile(file), file.string()});
  const engine::AssetCatalogue catalogue = FixtureCatalogue();

  const ContentLoadResult result = ParseContent(files, catalogue);

  // The other texts are valid, so a second error would be a follow-up of the first, for instance a
  // complaint about a reference to the record that failed. One mistake must be reported once.
  ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
  const engine::DataError& error = result.errors[0];
  EXPECT_EQ(error.file, file.string());
  EXPECT_EQ(error.line, broken.line) << error.ToString();
  EXPECT_EQ(error.field, broken.field) << error.ToString();
  EXPECT_NE(error.message.find(broken.fragment), std::string::npos) << error.ToString();
  // A search from the end limited to position 0 matches only at the start, so this asks whether
  // the text begins with the path and a colon.
  EXPECT_EQ(error.ToString().rfind(file.string() + ":", 0), 0u) << error.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"conversations/UnknownField", 2, "characterSo", "did you mean 'characterSO'"},
        BrokenCase{"conversations/WrongKind", 3, "triggersPhoneCall", "expects true or false"},
        BrokenCase{"conversations/MissingCharacter", 2, "characterSO",
                   "no character named 'Nobody'"},
        BrokenCase{"conversations/MissingRequirement", 4, "messageRequirements",
                   "no conversation named 'Ghost'"},
        BrokenCase{"conversations/MissingDialogue", 1, "dialogueSO", "no dialogue named 'Nothing'"},
        BrokenCase{"characters/MissingPicture", 2, "profilePicture",
                   "no picture 'Profiles/Nobody'"},
        BrokenCase{"conversations/MissingClip", 3, "phoneCallClip", "no clip 'calls/Nobody'"},
        BrokenCase{"dialogues/UnknownLabel", 4, "nextIndex", "label 'nowhere'"},
        BrokenCase{"dialogues/DuplicateLabel", 4, "label", "already used on line 2"},
        BrokenCase{"dialogues/MalformedYaml", 3, "",
                   "indented 1 space, which matches no line above it"},
        BrokenCase{"dialogues/DeepNesting", 1, "", "nested more than 32 levels"},
        BrokenCase{"dialogues/Alias", 3, "", "aliases"},
        BrokenCase{"dialogues/BadMessageType", 2, "messageType", "'Video'"},
        BrokenCase{"dialogues/IndexOutOfRange", 5, "choice.nextIndexA", "out of range"},
        BrokenCase{"imagesets/BadCriteria", 4, "criteria", "'maybe'"},
        BrokenCase{"stories/Prologue", 0, "", "not in a record folder"},
        BrokenCase{"conversations/TwoDocuments", 2, "", "one record per file"},
        BrokenCase{"conversations/more/Hello", 1, "", "also named 'Hello'"},
        BrokenCase{"conversations/NotAMap", 1, "", "a record is a map of fields"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
      // Test names may hold only letters, digits and underscores, so the slashes of the key are
      // replaced: "conversations/more/Hello" becomes "conversations_more_Hello". Keys must stay
      // distinct after this change, or two tests would get the same name.
      std::string name = param.param.key;
      std::replace(name.begin(), name.end(), '/', '_');
      return name;
    });

TEST_F(ContentLoaderTest, ReportsEveryFaultOfAFileInLineOrder) {
  std::vector<ContentText> files = SmallContent();
  const auto file = FixturesDir() / "broken/conversations/ManyFaults.yaml";
  // A short file name in place of the path keeps the expected texts below the same wherever the
  // fixtures are.
  files.push_back({"conversations/ManyFaults", ReadFile(file), "ManyFaults.yaml"});

  const ContentLoadResult result = ParseContent(files, catalogue_);

  std::vector<std::string> texts;
  for (const engine::DataError& error : result.errors) texts.push_back(error.ToString());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "ManyFaults.yaml:1: characterSO: no character named 'Nobody'",
                       "ManyFaults.yaml:4: messageText: expects text, not a list",
                       "ManyFaults.yaml:6: choice.nextIndexA: no message of this dialogue has "
                       "the label 'missing'",
                       "ManyFaults.yaml:6: choice.answerC: unknown field; did you mean "
                       "'answerA' or 'answerB'?",
                       "ManyFaults.yaml:7: triggersPhoneCall: expects true or false, not 'maybe'",
                   }));
}

// Content errors are the scene files' error type, with the column where the problem starts.
TEST_F(ContentLoaderTest, ErrorsCarryTheColumnWhereTheyStart) {
  const ContentLoadResult result =
      ParseContent("conversations/Columns",
                   "dialogueSO:\n  messages:\n    - {messageText: hi, jumpToIndex: maybe}\n"
                   "messageRequirements: [Columns,  Ghost]\n",
                   catalogue_);
  ASSERT_EQ(result.errors.size(), 2u) << result.ErrorText();
  const engine::DataError& flag = result.errors[0];
  EXPECT_EQ(flag.ToString(),
            "conversations/Columns:3: jumpToIndex: expects true or false, not 'maybe'");
  // Columns count from 1. The line has four spaces, then "- {" in columns 5 to 7; "messageText:
  // hi, " fills 8 to 24 and "jumpToIndex: " 25 to 37, which puts "maybe" at 38.
  EXPECT_EQ(flag.column, 38);  // at the value that is wrong, not at its field's name
  const engine::DataError& requirement = result.errors[1];
  EXPECT_EQ(requirement.line, 4);
  // Each entry of a list has its own position: the bracket is at 22, "Columns," fills 23 to 30 and
  // two spaces follow, so "Ghost" starts at 33. The entry before it names this conversation itself
  // and is no error.
  EXPECT_EQ(requirement.column, 33);
  EXPECT_EQ(requirement.message, "no conversation named 'Ghost'");
}

TEST(BundledContentTest, LoadsWithoutErrors) {
  engine::Log::SetConsoleEnabled(false);
  const engine::AssetCatalogue catalogue =
      engine::AssetCatalogue::Scan(UNREAD_SOURCE_DIR "/assets");
  engine::Log::SetConsoleEnabled(true);
  const ContentLoadResult result = LoadContent(catalogue);
  ASSERT_TRUE(result.Ok()) << result.ErrorText();

  const auto conversations = result.library.Conversations();
  ASSERT_GE(conversations.size(), 4u);
  // The opening starts with exactly one conversation, and every other one waits for another.
  std::size_t openFromTheStart = 0;
  // Counts the conversations without requirements. None would leave a new player with an empty
  // inbox, and more than one would break the single opening.
  for (const auto& conversation : conversations) {
    EXPECT_NE(conversation->characterSO, nullptr) << conversation->name;
    ASSERT_NE(conversation->dialogueSO, nullptr) << conversation->name;
    EXPECT_FALSE(conversation->dialogueSO->messages.empty()) << conversation->name;
    if (conversation->messageRequirements.empty()) ++openFromTheStart;
  }
  EXPECT_EQ(openFromTheStart, 1u);
  const auto welcome = result.library.Find<MessageSO>("Welcome");
  ASSERT_NE(welcome, nullptr);
  EXPECT_TRUE(welcome->messageRequirements.empty());
  EXPECT_TRUE(welcome->triggersPhoneCall);
  EXPECT_NE(welcome->phoneCallClip, nullptr);

  const auto queue = result.library.Find<ImageSetSO>("FirstShiftQueue");
  ASSERT_NE(queue, nullptr);
  EXPECT_FALSE(queue->images.empty());
  // Each picture needs its flag at the same position, so the lists must be equally long.
  EXPECT_EQ(queue->images.size(), queue->criteria.size());
}

// Runs LoadContent on real files. Each test gets its own folder and a catalogue that starts with
// the fixture pictures and clips; Write adds a file to both, so the loader sees exactly what the
// test wrote or registered.
class LoadContentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("unread-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name is made of the seed and the test name and can come back in a later run.
    // Files left by a run that stopped early must go first. Only the "conversations" folder is
    // then made, so a key for Write has to lie in it.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "conversations");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path Write(const std::string& key, const std::string& text) {
    const auto file = root_ / (key + ".yaml");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the file is registered and read.
    std::ofstream(file, std::ios::binary) << text;
    catalogue_.Add(engine::AssetKind::Content, key, file);
    return file;
  }

  std::filesystem::path root_;
  engine::AssetCatalogue catalogue_ = FixtureCatalogue();
};

TEST_F(LoadContentFilesTest, ReadsTheCataloguesContentFiles) {
  Write("conversations/Small", "triggersPhoneCall: true\n");
  const ContentLoadResult result = LoadContent(catalogue_);
  ASSERT_TRUE(result.Ok()) << result.ErrorText();
  ASSERT_NE(result.library.Find<MessageSO>("Small"), nullptr);
  EXPECT_TRUE(result.library.Find<MessageSO>("Small")->triggersPhoneCall);
}

TEST_F(LoadContentFilesTest, RefusesOversizedAndUnreadableFilesAndGoesOn) {
  // Just over the limit, and valid YAML all the same: the size alone refuses it.
  const auto big = Write("conversations/Big", "# " + std::string(kMaxContentFileBytes, 'x') + "\n");
  const auto gone = root_ / "conversations/Gone.yaml";
  // Registered but never written, which stands for a file that vanished between the scan and the
  // load.
  catalogue_.Add(engine::AssetKind::Content, "conversations/Gone", gone);
  Write("conversations/Fine", "characterSO: ~\n");

  const ContentLoadResult result = LoadContent(catalogue_);

  ASSERT_EQ(result.errors.size(), 2u) << result.ErrorText();
  EXPECT_EQ(result.errors[0].file, big.string());
  EXPECT_NE(result.errors[0].message.find("larger than 1 MiB"), std::string::npos);
  EXPECT_EQ(result.errors[1].file, gone.string());
  EXPECT_NE(result.errors[1].message.find("cannot be read"), std::string::npos);
  // The library is filled even though the result has errors, so callers must ask Ok() before they
  // rely on it being complete.
  EXPECT_NE(result.library.Find<MessageSO>("Fine"), nullptr);
}

TEST(ParseContentTest, RefusesOversizedText) {
  const engine::AssetCatalogue catalogue;
  const ContentLoadResult result =
      ParseContent("dialogues/Big", std::string(kMaxContentFileBytes + 1, ' '), catalogue);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].ToString(),
            "dialogues/Big: larger than 1 MiB; no content file is that big");
}

}  // namespace
}  // namespace game
