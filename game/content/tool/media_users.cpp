/*
 * Turns a loaded content library into a lookup from media file to the records that use it.
 * MediaUsers walks characters, conversations, dialogues and image sets in that order and hands
 * each picture or clip pointer to one UserList, which writes the description and files it under
 * the asset's path. The order of the walk fixes the order of the users of a file.
 */
#include "game/content/tool/media_users.h"

#include <algorithm>

#include "game/content/content_strings.h"

namespace game {
namespace {

class UserList {
 public:
  explicit UserList(const ContentLibrary& library) : library_(library) {}

  void Add(const engine::AssetFile* asset, std::string_view what, std::string_view name,
           const RecordSource* source, int line) {
    if (asset == nullptr) return;
    std::string user = std::string(what) + " " + Quoted(name);
    if (source != nullptr) {
      user += " (" + source->file;
      if (line > 0) user += ":" + std::to_string(line);
      user += ")";
    }
    std::vector<std::string>& users = users_[asset->file.string()];
    // The same text is kept once: an image set that lists one picture twice passes the same
    // `images` line both times, while two messages of a dialogue differ by their line numbers and
    // both stay.
    if (std::find(users.begin(), users.end(), user) == users.end()) users.push_back(user);
  }

  void AddDialogue(const DialogueSO& dialogue, std::string_view what, std::string_view name) {
    const RecordSource* source = library_.SourceOf(&dialogue);
    for (std::size_t i = 0; i < dialogue.messages.size(); ++i) {
      const Message& message = dialogue.messages[i];
      const LineSource* line =
          source != nullptr && i < source->lines.size() ? &source->lines[i] : nullptr;
      const auto lineOf = [&](std::string_view field) {
        return line == nullptr ? 0 : line->fields.LineOf(field, line->line);
      };
      Add(message.messageImage, what, name, source, lineOf("messageImage"));
      Add(message.messageAudioClip, what, name, source, lineOf("messageAudioClip"));
    }
  }

  // Moves the map out, so it has to be the last call on the list.
  std::map<std::string, std::vector<std::string>> Take() { return std::move(users_); }

 private:
  const ContentLibrary& library_;
  std::map<std::string, std::vector<std::string>> users_;
};

}  // namespace

std::map<std::string, std::vector<std::string>> MediaUsers(const ContentLibrary& library) {
  UserList users(library);
  for (const auto& character : library.All<CharacterSO>()) {
    const RecordSource* source = library.SourceOf(character.get());
    users.Add(character->profilePicture, "character", character->name, source,
              source ? source->fields.LineOf("profilePicture", source->line) : 0);
  }
  for (const auto& conversation : library.Conversations()) {
    const RecordSource* source = library.SourceOf(conversation.get());
    users.Add(conversation->phoneCallClip, "conversation", conversation->name, source,
              source ? source->fields.LineOf("phoneCallClip", source->line) : 0);
    // A dialogue written out in the conversation; a shared one is listed as itself below.
    const DialogueSO* dialogue = conversation->dialogueSO;
    // Compared by pointer: a written-out dialogue may share its name with a record and still is
    // not that record.
    if (dialogue != nullptr && library.Find<DialogueSO>(dialogue->name).get() != dialogue)
      users.AddDialogue(*dialogue, "conversation", conversation->name);
  }
  for (const auto& dialogue : library.All<DialogueSO>())
    users.AddDialogue(*dialogue, "dialogue", dialogue->name);
  for (const auto& imageSet : library.All<ImageSetSO>()) {
    const RecordSource* source = library.SourceOf(imageSet.get());
    for (const engine::PictureAsset* image : imageSet->images)
      users.Add(image, "image set", imageSet->name, source,
                source ? source->fields.LineOf("images", source->line) : 0);
  }
  return users.Take();
}

}  // namespace game
