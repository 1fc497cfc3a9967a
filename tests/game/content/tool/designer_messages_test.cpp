// What a story designer is told about the mistakes they make, by the tool itself: each case
// copies a small story the check finds nothing wrong with, makes one mistake and compares the
// whole report (or, for the story map, the lines that draw the mistake) with what a designer
// must read: the sentence, the file, the line and column, the suggestion.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../content_fixtures.h"
#include "engine/render/png_chunks.h"
#include "engine/render/png_decoding.h"
#include "temp_folder.h"
#include "tests/fixtures/pictures/picture_bytes.h"
#include "tool_run.h"

namespace game {
namespace {

#ifdef UNREAD_CONTENT_EXE

namespace fs = std::filesystem;

const fs::path kStory = UNREAD_FIXTURES_DIR "/designer";

// A file of the copy, below its assets folder: new text, or nothing to remove it.
struct Edit {
  const char* file;
  std::optional<std::string> text;
};

struct MistakeCase {
  const char* mistake;
  std::vector<Edit> edits;
  std::vector<std::string> command;   // "check", or "graph" and what it draws
  std::vector<std::string> expected;  // check: every line; graph: lines among the others
};

const std::string kHello =
    "characterSO: Mia\n"
    "dialogueSO:\n"
    "  messages:\n"
    "    - messageText: Hi! The door is open.\n"
    "    - messageType: Image\n"
    "      messageImage: GalleryImages/RoofParty\n"
    "      saveToGallery: true\n"
    "    - messageType: Choice\n"
    "      choice:\n"
    "        answerA: Come in\n"
    "        nextIndexA: door\n"
    "        answerB: Later\n"
    "        nextIndexB: end\n"
    "    - label: door\n"
    "      messageText: Welcome in.\n";

// kHello with `from` replaced by `to` once.
std::string Hello(const std::string& from, const std::string& to) {
  std::string text = kHello;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

const char* const kHelloFile = "content/conversations/Hello.yaml";
const char* const kLaterFile = "content/conversations/Later.yaml";

// The check of a story whose Mia.yaml has "characterName: Mia: x" on its first line: the slip
// itself, then Hello's characterSO, which names the character that file was to hold.
const std::vector<std::string> kMiaUnreadable = {
    "assets/content/characters/Mia.yaml:1:19: error: a text with a colon in it must be in "
    "quotes, or YAML reads the ': ' as the start of a field: write characterName: \"Mia: x\"",
    "assets/content/conversations/Hello.yaml:1:14: error: characterSO: the character 'Mia' "
    "is in a file that could not be read: assets/content/characters/Mia.yaml (its own error "
    "says why)",
    "2 errors, 0 warnings"};

const std::vector<std::string> kCheck = {"check"};
const std::vector<std::string> kGraph = {"graph"};

// The story's gallery picture with one byte of its first data chunk's checksum changed, as a
// bad copy leaves it.
std::string DamagedPicture() {
  std::string png = content_testing::ReadFile(kStory / "pictures/GalleryImages/RoofParty.png");
  const std::size_t idat = png.find("IDAT");
  EXPECT_NE(idat, std::string::npos);
  if (idat == std::string::npos || idat < 4) return png;
  std::size_t length = 0;
  for (std::size_t i = idat - 4; i < idat; ++i)
    length = length * 256 + static_cast<unsigned char>(png[i]);
  const std::size_t crc = idat + 4 + length;
  if (crc < png.size()) png[crc] = static_cast<char>(~png[crc]);
  return png;
}

// The picture with its compressed data garbled and its checksums made right again: whole to the
// checksum, broken to the decoder, whose own words are then part of the finding.
std::string GarbledPicture() {
  std::string png = content_testing::ReadFile(kStory / "pictures/GalleryImages/RoofParty.png");
  const std::size_t idat = png.find("IDAT");
  if (idat == std::string::npos || idat < 4) return png;
  std::size_t length = 0;
  for (std::size_t i = idat - 4; i < idat; ++i)
    length = length * 256 + static_cast<unsigned char>(png[i]);
  for (std::size_t i = idat + 6; i < idat + 4 + std::min<std::size_t>(length, 40); ++i)
    png[i] = static_cast<char>(png[i] ^ 0x5A);
  std::uint32_t crc =
      engine::PngChunkChecksum(std::as_bytes(std::span(png.data() + idat, 4 + length)));
  for (std::size_t i = 0; i < 4; ++i, crc <<= 8)
    png[idat + 4 + length + i] = static_cast<char>((crc >> 24) & 0xFFu);
  return png;
}

// The picture with a malformed gamma chunk (three bytes where four belong), checksums right:
// the decoder shows it and warns.
std::string PictureWithOddGamma() {
  std::string png = content_testing::ReadFile(kStory / "pictures/GalleryImages/RoofParty.png");
  const std::size_t afterHeader = 8 + 8 + 13 + 4;
  if (png.size() < afterHeader) return png;
  std::string chunk;
  engine::fixtures::PutPngChunk(chunk, "gAMA", std::string(3, '\x01'));
  return png.insert(afterHeader, chunk);
}

std::vector<MistakeCase> Cases() {
  return {
      // 1. A slip of YAML: what it is, where, and how to mend it.
      {"1: a text with a colon in it",
       {{kHelloFile, Hello("Hi! The door is open.", "Note: the door is open.")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:4:24: error: a text with a colon in it must be "
        "in quotes, or YAML reads the ': ' as the start of a field: write messageText: \"Note: "
        "the door is open.\"",
        "assets/content/conversations/Later.yaml:2:23: error: messageRequirements: the "
        "conversation 'Hello' is in a file that could not be read: "
        "assets/content/conversations/Hello.yaml (its own error says why)",
        "2 errors, 0 warnings"}},
      {"1: a wrong indent",
       {{kHelloFile, Hello("        answerB: Later", "       answerB: Later")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:12:8: error: this line is indented 7 spaces, "
        "which matches no line above it: indent it like the line above (8 spaces)",
        "assets/content/conversations/Later.yaml:2:23: error: messageRequirements: the "
        "conversation 'Hello' is in a file that could not be read: "
        "assets/content/conversations/Hello.yaml (its own error says why)",
        "2 errors, 0 warnings"}},
      {"1: a tab",
       {{kHelloFile, Hello("    - label: door", "\t- label: door")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:14:1: error: a tab indents this line, and YAML "
        "indents with spaces only: replace the tab with spaces",
        "assets/content/conversations/Later.yaml:2:23: error: messageRequirements: the "
        "conversation 'Hello' is in a file that could not be read: "
        "assets/content/conversations/Hello.yaml (its own error says why)",
        "2 errors, 0 warnings"}},
      // Text files are UTF-8; a file saved in another encoding would show its accented
      // letters as marks in the game, so it is refused at its first byte that is not UTF-8.
      {"1: a file saved as Windows-1252",
       {{"content/characters/Mia.yaml",
         "characterName: Ros\xE9 Mu\xF1oz\nprofilePicture: Profiles/Mia\n"}},
       kCheck,
       {"assets/content/characters/Mia.yaml:1:19: error: the file is not UTF-8 text: the byte "
        "0xE9 here is not UTF-8 (it may be saved as Windows-1252 or Latin-1); save the file as "
        "UTF-8",
        "assets/content/conversations/Hello.yaml:1:14: error: characterSO: the character 'Mia' "
        "is in a file that could not be read: assets/content/characters/Mia.yaml (its own error "
        "says why)",
        "2 errors, 0 warnings"}},
      // A byte-order mark and Windows line ends are how some editors save UTF-8: accepted, and
      // the mark is neither a column nor part of a quoted fix.
      {"1: a byte-order mark and Windows line ends",
       {{"content/characters/Mia.yaml",
         "\xEF\xBB\xBF"
         "characterName: Ros\xC3\xA9\r\nprofilePicture: Profiles/Mia\r\n"}},
       kCheck,
       {"0 errors, 0 warnings"}},
      {"1: a slip after a byte-order mark",
       {{"content/characters/Mia.yaml",
         "\xEF\xBB\xBF"
         "characterName: Mia: x\r\nprofilePicture: Profiles/Mia\r\n"}},
       kCheck,
       kMiaUnreadable},
      // 2. One report for an unreadable file, however many places name what it holds: here
      // the inbox too, which would otherwise say there is no such record.
      {"2: a record in a file that cannot be read",
       {{kLaterFile, "characterSO: Jonah\nmessageRequirements: [Hello\n"}},
       kCheck,
       {"assets/content/conversations/Later.yaml:2:22: error: the list opened with '[' here is "
        "never closed: end it with ']'",
        "assets/scenes/PlayScene.yaml:5: error: Inbox.messages[1]: the conversation 'Later' is "
        "in a file that could not be read: assets/content/conversations/Later.yaml (its own "
        "error says why)",
        "2 errors, 0 warnings"}},
      // The file that could not be read is the cause, so its error comes first, though its
      // name sorts after the file that requires it.
      {"2: the cause before what follows from it",
       {{kLaterFile,
         "characterSO: Jonah\ndialogueSO:\n  messages:\n    - messageText: Note: see you\n"},
        {kHelloFile,
         Hello("characterSO: Mia\n", "characterSO: Mia\nmessageRequirements: [Later]\n")}},
       kCheck,
       {"assets/content/conversations/Later.yaml:4:24: error: a text with a colon in it must be "
        "in quotes, or YAML reads the ': ' as the start of a field: write messageText: \"Note: "
        "see you\"",
        "assets/content/conversations/Hello.yaml:2:23: error: messageRequirements: the "
        "conversation 'Later' is in a file that could not be read: "
        "assets/content/conversations/Later.yaml (its own error says why)",
        "2 errors, 0 warnings"}},
      // A character in a file that cannot be read is told of once; the other conversations
      // that name it do have a characterSO, and are not told they have none.
      {"2: a character two conversations name, in a file that cannot be read",
       {{"content/characters/Mia.yaml", "characterName: Mia: x\nprofilePicture: Profiles/Mia\n"},
        {kLaterFile,
         "characterSO: Mia\nmessageRequirements: [Hello]\n"
         "dialogueSO: {messages: [{messageText: Hi}]}\n"}},
       kCheck,
       kMiaUnreadable},
      // One mistake, one error: not also the messages after it unreached, the dialogue endless
      // and the conversations that require it never shown.
      {"2: a choice without answers",
       {{kHelloFile, Hello("      choice:\n        answerA: Come in\n        nextIndexA: door\n"
                           "        answerB: Later\n        nextIndexB: end\n",
                           "")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:8: error: a choice without answers shows no "
        "button: the dialogue stops here for good",
        "1 errors, 0 warnings"}},
      // 3. The nearest name, where one is close.
      {"3: a misspelt character",
       {{kHelloFile, Hello("characterSO: Mia", "characterSO: Maa")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:1:14: error: characterSO: no character named "
        "'Maa'; did you mean 'Mia'?",
        "1 errors, 0 warnings"}},
      {"3: a misspelt label",
       {{kHelloFile, Hello("nextIndexA: door", "nextIndexA: dor")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:11:21: error: choice.nextIndexA: no message of "
        "this dialogue has the label 'dor'; did you mean 'door'?",
        "1 errors, 0 warnings"}},
      {"3: a misspelt picture",
       {{kHelloFile, Hello("GalleryImages/RoofParty", "GalleryImages/RoofPary")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:6:21: error: messageImage: no picture "
        "'GalleryImages/RoofPary' in the assets; did you mean 'GalleryImages/RoofParty'?",
        "1 errors, 0 warnings"}},
      {"3: a misspelt requirement",
       {{kLaterFile,
         "characterSO: Jonah\nmessageRequirements: [Helo]\n"
         "dialogueSO: {messages: [{messageText: Hi}]}\n"}},
       kCheck,
       {"assets/content/conversations/Later.yaml:2:23: error: messageRequirements: no "
        "conversation named 'Helo'; did you mean 'Hello'?",
        "1 errors, 0 warnings"}},
      {"3: a misspelt field",
       {{kHelloFile, Hello("saveToGallery: true", "saveToGalery: true")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:7:7: error: saveToGalery: unknown field; did "
        "you mean 'saveToGallery'?",
        "1 errors, 0 warnings"}},
      // Findings that say how to fix: a file in the wrong folder, known by its fields.
      {"3: a conversation saved in dialogues/",
       {{kLaterFile, std::nullopt},
        {"content/dialogues/Later.yaml",
         "characterSO: Jonah\nmessageRequirements: [Hello]\n"
         "dialogueSO: {messages: [{messageText: Hi}]}\n"}},
       kCheck,
       {"assets/content/dialogues/Later.yaml:1:1: error: this is a conversation, not a dialogue: "
        "characterSO, messageRequirements, dialogueSO belong to conversations; move the file to "
        "conversations/ (dialogues/ holds only messages that conversations share)",
        "assets/scenes/PlayScene.yaml:5: error: Inbox.messages[1]: the conversation 'Later' is "
        "in a file that could not be read: assets/content/dialogues/Later.yaml (its own error "
        "says why)",
        "2 errors, 0 warnings"}},
      {"3: a dialogue's messages at the top of a conversation",
       {{kLaterFile, "messages:\n  - messageText: Hi\n"}},
       kCheck,
       {"assets/content/conversations/Later.yaml:1:1: error: messages belong to a dialogue: "
        "write them under dialogueSO: (indented below it), or, for a dialogue that "
        "conversations share, move the file to dialogues/",
        "assets/scenes/PlayScene.yaml:5: error: Inbox.messages[1]: the conversation 'Later' is "
        "in a file that could not be read: assets/content/conversations/Later.yaml (its own "
        "error says why)",
        "2 errors, 0 warnings"}},
      // Labels stay inside one dialogue: a designer who wrote it in another is told so.
      {"3: a label of another dialogue",
       {{kLaterFile,
         "characterSO: Jonah\nmessageRequirements: [Hello]\ndialogueSO:\n  messages:\n"
         "    - label: hi\n      messageText: Hi\n      jumpToIndex: true\n"
         "      nextIndex: door\n"}},
       kCheck,
       {"assets/content/conversations/Later.yaml:8:18: error: nextIndex: no message of this "
        "dialogue has the label 'door': labels stay inside one dialogue, and 'door' is a label "
        "of the dialogue in assets/content/conversations/Hello.yaml; this dialogue's labels "
        "are 'hi' and 'end'",
        "1 errors, 0 warnings"}},
      // A key of the other kind of asset: what it is, and the nearest of the right kind.
      {"3: a voice message that names a picture",
       {{kLaterFile,
         "characterSO: Jonah\nmessageRequirements: [Hello]\ndialogueSO:\n  messages:\n"
         "    - messageType: Audio\n      messageAudioClip: GalleryImages/RoofParty\n"}},
       kCheck,
       {"assets/content/conversations/Later.yaml:6:25: error: messageAudioClip: no clip "
        "'GalleryImages/RoofParty': 'GalleryImages/RoofParty' is a picture (below "
        "assets/pictures/), and this field takes a clip (a sound below assets/audio/); the "
        "ones in the assets are 'voice/Hi'",
        "1 errors, 0 warnings"}},
      {"3: a picture key that names a clip",
       {{kHelloFile, Hello("GalleryImages/RoofParty", "voice/Hi")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:6:21: error: messageImage: no picture "
        "'voice/Hi': 'voice/Hi' is a clip (a sound below assets/audio/), and this field takes "
        "a picture (below assets/pictures/); the ones in the assets are "
        "'GalleryImages/RoofParty', 'Profiles/Mia'",
        "1 errors, 0 warnings"}},
      // The phone keeps one queued call: two that can wait at once lose one.
      {"3: two calls that can be queued at the same time",
       {{kHelloFile, Hello("characterSO: Mia\n",
                           "characterSO: Mia\ntriggersPhoneCall: true\ncallerCharacterSO: Mia\n"
                           "phoneCallClip: voice/Hi\n")},
        {kLaterFile,
         "characterSO: Jonah\ntriggersPhoneCall: true\ncallerCharacterSO: Jonah\n"
         "phoneCallClip: voice/Hi\ndialogueSO: {messages: [{messageText: Hi}]}\n"}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:2: note: the call has no transcript: players "
        "with the sound off will miss this",
        "assets/content/conversations/Later.yaml:2: note: the call has no transcript: players "
        "with the sound off will miss this",
        "assets/content/conversations/Later.yaml:2: warning: triggersPhoneCall: 'Hello' and "
        "'Later' both queue a call and neither requires the other, so the player can complete "
        "both before either call rings, and the phone drops a call queued while another waits: "
        "the player would miss Jonah's call (voice/Hi) if 'Later' is completed second, or "
        "Mia's call (voice/Hi) if 'Hello' is; make one of them require the other",
        "0 errors, 1 warnings, 2 notes"}},
      // 4. Messages of a dialogue are messages, by label or number; lines are the file's.
      {"4: a message nothing reaches",
       {{kHelloFile, Hello("nextIndexA: door", "nextIndexA: end")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:14: warning: message 'door' is never shown: no "
        "path from the first message reaches it",
        "0 errors, 1 warnings"}},
      // 5. The traps: a conversation no inbox lists, an answer the button cuts, a file the
      // game cannot decode.
      {"5: a conversation no inbox lists",
       {{"scenes/PlayScene.yaml",
         "nodes:\n  - name: Inbox\n    components:\n      - type: Inbox\n"
         "        messages: [Hello]\n"}},
       kCheck,
       {"assets/content/conversations/Later.yaml: error: no inbox lists 'Later', so the game "
        "never shows it: add it to Inbox.messages in scenes/PlayScene.yaml",
        "1 errors, 0 warnings"}},
      {"5: an answer the button cuts",
       {{kHelloFile,
         Hello("answerA: Come in", "answerA: Come in, the kettle has just boiled over")}},
       kCheck,
       {"assets/content/conversations/Hello.yaml:10: note: choice.answerA has 40 characters, "
        "and the answer button shows 35 (an emoji counts as two): it will read 'Come in, the "
        "kettle has just boiled...'; the player's bubble shows the whole answer",
        "0 errors, 0 warnings, 1 notes"}},
      {"5: a picture the game cannot decode",
       {{"pictures/GalleryImages/RoofParty.png", "not a picture\n"}},
       kCheck,
       {"assets/pictures/GalleryImages/RoofParty.png: error: the game cannot show this picture "
        "(the file is not a PNG, JPEG or BMP picture): save it again as PNG or JPEG, at most "
        "4096 pixels on a side; it is used by conversation 'Hello' "
        "(assets/content/conversations/Hello.yaml:6)",
        "1 errors, 0 warnings"}},
      // A PNG damaged after it was saved: told in the tool's words (the decoder's own reach
      // the terminal otherwise; DesignerMessagesTest.ADamagedPictureIsToldOnce checks that).
      {"5: a PNG damaged after it was saved",
       {{"pictures/GalleryImages/RoofParty.png", DamagedPicture()}},
       kCheck,
       {"assets/pictures/GalleryImages/RoofParty.png: error: the game cannot show this picture "
        "(the PNG is damaged: its IDAT chunk at byte 33 does not match its checksum): save it "
        "again as PNG or JPEG, at most 4096 pixels on a side; it is used by conversation "
        "'Hello' (assets/content/conversations/Hello.yaml:6)",
        "1 errors, 0 warnings"}},
      // 6. What `new` writes checks clean but for what only the designer can fill in.
      {"6: a new conversation",
       {},
       {"new", "conversation", "Night"},
       {"assets/content/conversations/Night.yaml"}},
      // 7. The story map draws a broken reference as broken.
      {"7: a misspelt label on the map",
       {{kHelloFile, Hello("nextIndexA: door", "nextIndexA: dor")}},
       kGraph,
       {"    \"Hello/broken/2/choice.nextIndexA\" [label=\"\xE2\x9C\x97 'dor'\\nno such label\", "
        "shape=plaintext, fontcolor=red];",
        "    \"Hello/2\" -> \"Hello/broken/2/choice.nextIndexA\" [label=\"Come in\", color=red, "
        "fontcolor=red, arrowhead=tee];",
        "    \"Hello\" [label=\"Hello\\navailable at the start\", style=\"rounded,bold\", "
        "color=darkgreen, fontcolor=darkgreen, penwidth=2];"}},
  };
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

class DesignerMessagesTest : public ::testing::Test {
 protected:
  // The story, copied as ./assets of the working folder, with the case's mistake made.
  void MakeStory(const std::vector<Edit>& edits) {
    const fs::path assets = work_.Path() / "assets";
    fs::remove_all(assets);
    fs::copy(kStory, assets, fs::copy_options::recursive);
    fs::remove(assets / "README.md");
    for (const Edit& edit : edits) {
      if (!edit.text) {
        fs::remove(assets / edit.file);
        continue;
      }
      fs::create_directories((assets / edit.file).parent_path());
      std::ofstream(assets / edit.file, std::ios::binary) << *edit.text;
    }
  }

  content_testing::TempFolder work_;
};

TEST_F(DesignerMessagesTest, EachMistakeIsToldAsADesignerReadsIt) {
  MakeStory({});
  const content_testing::ToolRun clean = content_testing::RunTool({"check"}, work_.Path());
  ASSERT_EQ(clean.out, "0 errors, 0 warnings\n");

  for (const MistakeCase& c : Cases()) {
    SCOPED_TRACE(c.mistake);
    MakeStory(c.edits);
    const content_testing::ToolRun run = content_testing::RunTool(c.command, work_.Path());
    const std::vector<std::string> lines = Lines(run.out);
    if (c.command == kGraph) {
      for (const std::string& line : c.expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\nnot in\n"
                                                                            << run.out;
      }
      continue;
    }
    EXPECT_EQ(lines, c.expected) << run.out;
  }
}

// The decoder's own complaint about a damaged picture never reaches the terminal: the tool's
// finding is the one message.
TEST_F(DesignerMessagesTest, ADamagedPictureIsToldOnce) {
  struct Case {
    std::string picture;
    std::string told;
    int exitCode;
  };
  std::vector<Case> cases = {
      {DamagedPicture(),
       "(the PNG is damaged: its IDAT chunk at byte 33 does not match its "
       "checksum)",
       1},
      {GarbledPicture(), "(Error reading the PNG file: IDAT: ", 1},
  };
  // The builds that carry their own libraries read PNG with a decoder that warns of nothing.
  if (engine::DecodesPngItself())
    cases.push_back({PictureWithOddGamma(),
                     "assets/pictures/GalleryImages/RoofParty.png: warning: the picture's "
                     "decoder warns: gAMA: invalid; the game shows it",
                     0});
  for (const auto& [picture, told, exitCode] : cases) {
    MakeStory({{"pictures/GalleryImages/RoofParty.png", picture}});
    const content_testing::ToolRun run = content_testing::RunTool({"check"}, work_.Path());
    EXPECT_EQ(run.exitCode, exitCode) << run.out;
    EXPECT_NE(run.out.find(told), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// A new conversation is a working one: the check asks only for the character, which only the
// designer can choose, and for the conversation's place in the inbox.
TEST_F(DesignerMessagesTest, ANewConversationAsksOnlyForWhatTheDesignerMustChoose) {
  MakeStory({});
  ASSERT_EQ(content_testing::RunTool({"new", "conversation", "Night"}, work_.Path()).exitCode, 0);
  const content_testing::ToolRun run = content_testing::RunTool({"check"}, work_.Path());
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{
                "assets/content/conversations/Night.yaml: error: no inbox lists 'Night', so the "
                "game never shows it: add it to Inbox.messages in scenes/PlayScene.yaml",
                "assets/content/conversations/Night.yaml:5: error: no characterSO: the inbox "
                "entry and the chat need the character who writes; write characterSO: and one "
                "of Jonah, Mia",
                "2 errors, 0 warnings",
            }));
}

#endif  // UNREAD_CONTENT_EXE

}  // namespace
}  // namespace game
