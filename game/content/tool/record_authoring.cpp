/*
 * Makes new record files for the content tool and answers what can be made. A typed name is
 * reduced to one compared form and looked up in a table that leads to a menu entry;
 * CreateRecordFile checks the record name, looks for a record that has it already, makes the
 * folder, and writes the starting YAML through POSIX calls. A step that fails returns at once with
 * an error text, and a file that could not be written in full is unlinked.
 */
#include "game/content/tool/record_authoring.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "game/content/content_strings.h"

namespace game {
namespace {

// One entry for each type: FindRecordMenuEntry goes from a short name's type to the first entry
// with that type, so a second entry for the same type would not be found by name.
constexpr std::array<RecordMenuEntry, 4> kMenu{{
    {RecordType::Character, "Character Profile", "New Character"},
    {RecordType::Conversation, "Data/MessageSO", "MessageSO"},
    {RecordType::Dialogue, "Data/DialogueSO", "DialogueSO"},
    {RecordType::ImageSet, "Image Set", "New Image Set"},
}};

struct ShortName {
  std::string_view text;  // already in the compared form: lower case, no spaces, '-' or '_'
  RecordType type;
};

// Matched as whole strings after Compared has run on the input, so a spelling with a capital, a
// space or a leading data/ would never match here.
constexpr std::array<ShortName, 10> kShortNames{{
    {"characterprofile", RecordType::Character},
    {"character", RecordType::Character},
    {"messageso", RecordType::Conversation},
    {"conversation", RecordType::Conversation},
    {"message", RecordType::Conversation},
    {"dialogueso", RecordType::Dialogue},
    {"dialogue", RecordType::Dialogue},
    {"imageset", RecordType::ImageSet},
    {"imagesetso", RecordType::ImageSet},
    {"images", RecordType::ImageSet},
}};

// 'Data/MessageSO' becomes 'data/messageso' and then 'messageso'; 'Image Set' becomes 'imageset'.
// Just ASCII letters are lowered; other bytes pass as they are.
std::string Compared(std::string_view text) {
  std::string compared;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '_') continue;
    compared += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // After the loop, so that the prefix is found however it was written, as in 'DATA/' or 'Data /'.
  if (compared.starts_with("data/")) compared.erase(0, 5);
  return compared;
}

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// write may take just part of the text, so the rest is offered again until none is left; a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A record of the type that already has the name, in any subfolder.
std::optional<std::filesystem::path> ExistingRecord(const std::filesystem::path& folder,
                                                    std::string_view name) {
  namespace fs = std::filesystem;
  // With the error code form a failed walk does not throw: a folder that does not exist yet, or a
  // walk that breaks off, ends the loop and counts as no record found. CreateRecordFile's O_EXCL
  // still guards the path it writes.
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path& path = it->path();
    // The extension may be in either case but the name must match exactly: Mia.YAML stands in the
    // way of Mia, mia.yaml does not.
    if (EqualsIgnoringCase(path.extension().string(), ".yaml") && path.stem().string() == name) {
      return path;
    }
  }
  return std::nullopt;
}

}  // namespace

std::span<const RecordMenuEntry> RecordMenu() {
  return kMenu;
}

const RecordMenuEntry* FindRecordMenuEntry(std::string_view text) {
  const std::string compared = Compared(text);
  for (const ShortName& name : kShortNames) {
    if (name.text != compared) continue;
    for (const RecordMenuEntry& entry : kMenu) {
      if (entry.type == name.type) return &entry;
    }
  }
  return nullptr;
}

std::optional<std::string> RecordNameProblem(std::string_view name) {
  // Bytes, not letters: 100 two-byte UTF-8 letters just fit.
  constexpr std::size_t kLongest = 200;
  if (name.empty()) return "a record needs a name";
  if (name.size() > kLongest) return "a record name is at most 200 bytes long";
  for (char c : name) {
    if (c == '/' || c == '\\') return "a record name cannot hold '/' or '\\': it is not a path";
    // char may be signed; without the cast the bytes of a non-ASCII UTF-8 letter would be
    // negative, fall below 0x20 and be refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return "a record name cannot hold control characters";
    }
  }
  if (name.find("..") != std::string_view::npos) return "a record name cannot hold \"..\"";
  if (name.front() == '.') return "a record name cannot start with a dot";
  if (name.front() == ' ' || name.back() == ' ') {
    return "a record name cannot start or end with a space";
  }
  return std::nullopt;
}

namespace {

// The messages a new dialogue starts with, at `indent` spaces: one to edit, and a choice with
// labels behind "# ", to take in by removing the "# " of each of its lines. Designers change a
// working example far more surely than they guess the shape of one.
std::string ExampleMessages(std::size_t indent) {
  // Each line gets the same indent, so the list nests under a conversation's dialogueSO at 2 and
  // stands at the top level of a dialogue record at 0.
  const std::string in(indent, ' ');
  const std::string lines[] = {
      "messages:",
      "  - messageText: Hello! This is the first message; write your own.",
      "  # A choice waits for the player's answer, and each answer goes on at the message",
      "  # with its label (end ends the conversation). To use it, remove the \"# \" of each",
      "  # line below:",
      "  # - messageType: Choice",
      "  #   choice:",
      "  #     answerA: Yes, tell me more.      # the button shows 35 characters",
      "  #     nextIndexA: more",
      "  #     answerB: Not now.                # leave answerB out for one button",
      "  #     nextIndexB: later",
      "  # - label: more",
      "  #   messageText: Here is more.",
      "  #   jumpToIndex: true                  # go on at nextIndex, not at the next message",
      "  #   nextIndex: end",
      "  # - label: later",
      "  #   messageText: Later, then.",
      "  # A voice message is messageType: Audio with its messageAudioClip (voice/<key>) and a",
      "  # transcript: what it says, for players with the sound off. One text, or timed lines:",
      "  # transcript: [{at: 0.5, text: Hi, it's me.}, {at: 3, text: Call me back.}]",
  };
  std::string text;
  for (const std::string& line : lines) text += in + line + "\n";
  return text;
}

}  // namespace

std::string NewRecordText(RecordType type) {
  switch (type) {
    case RecordType::Character:
      return "# A character who writes to the player or calls. profilePicture is a picture key,\n"
             "# such as Profiles/Mia.\n"
             "characterName: \"\"\n"
             "profilePicture: ~\n";
    case RecordType::Conversation:
      return "# A conversation: one entry of the inbox. Characters, the dialogue and the\n"
             "# required conversations are named by their record names; the clip by its key.\n"
             "# The inbox shows only the conversations its list names: add this one to\n"
             "# Inbox.messages in assets/scenes/PlayScene.yaml.\n"
             "characterSO: ~\n"
             "messageRequirements: []\n"
             "phoneCallClip: ~\n"
             "triggersPhoneCall: false\n"
             "callerCharacterSO: ~\n"
             "# What the call says, shown as captions while it plays: timed lines, each\n"
             "# {at: seconds from the start of the clip, text: ...}, or one text.\n"
             "transcript: ~\n"
             "# The messages, written out here; or the name of a dialogue record instead.\n"
             "dialogueSO:\n" +
             ExampleMessages(2);
    case RecordType::Dialogue:
      return "# The messages of a conversation, played from the first.\n" + ExampleMessages(0);
    case RecordType::ImageSet:
      return "# The pictures of a moderation game and, for each, whether thumbs up is right.\n"
             "images: []\n"
             "criteria: []\n";
  }
  return {};
}

NewRecordResult CreateRecordFile(const std::filesystem::path& assetsDir, RecordType type,
                                 std::string_view name) {
  NewRecordResult result;
  if (auto problem = RecordNameProblem(name)) {
    result.error = Quoted(name) + ": " + *problem;
    return result;
  }
  const std::filesystem::path folder = assetsDir / "content" / ContentFolder(type);
  if (auto existing = ExistingRecord(folder, name)) {
    result.file = *existing;
    result.error = "a " + std::string(RecordTypeLabel(type)) + " named " + Quoted(name) +
                   " already exists: " + existing->string();
    return result;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    result.error = "cannot make the folder " + folder.string() + ": " + error.message();
    return result;
  }
  // The name was checked above, so it is one plain file name inside the folder.
  result.file = folder / (std::string(name) + ".yaml");
  // O_EXCL makes the test and the creation one step, so a file that appears after ExistingRecord
  // looked is not overwritten, and a link at that path is refused too.
  const int fd =
      ::open(result.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // Saved at once, since building the message may call something that changes errno.
    const int openError = errno;
    result.error = openError == EEXIST
                       ? result.file.string() + " already exists; it is left as it is"
                       : "cannot create " + result.file.string() + ": " + ErrnoText(openError);
    return result;
  }
  bool written = WriteAll(fd, NewRecordText(type)) && ::fsync(fd) == 0;
  // Read before close, which may set errno itself. fsync runs only after a full write, so errno
  // belongs to whichever of the two failed.
  int writeError = written ? 0 : errno;
  // A failed close counts as a failed write, but does not replace an earlier cause.
  if (::close(fd) != 0 && written) {
    written = false;
    writeError = errno;
  }
  // The half-written file is removed; left there, it would make the next try fail as already
  // existing.
  if (!written) {
    result.error = "cannot write " + result.file.string() + ": " + ErrnoText(writeError);
    ::unlink(result.file.c_str());
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace game
