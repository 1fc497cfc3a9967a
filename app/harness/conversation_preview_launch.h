#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/harness/harness.h"
#include "game/content/content_library.h"

namespace unread {

// A look at one conversation without playing the story up to it: `unread --preview NAME` and
// the script verb `preview NAME`.

// What the save must hold for `conversation` to open: every conversation it waits for, through
// its requirements and theirs, each after what it waits for, and the answers it (or they)
// require, as the save keeps them ("LastShift.board").
std::vector<std::string> PreviewCompletions(const game::ContentLibrary& library,
                                            const game::MessageSO& conversation);

// Makes the harness's game open `name` in the chat: writes its requirements as completed to
// the data directory's messageData.json, starts the game again on the play scene so that it
// reads them, unlocks the phone, opens the messages app and taps the conversation's entry. The
// data directory is whatever the game runs on: `--preview` gives it a scratch one.
VerbResult OpenPreview(Harness& harness, std::string_view name);

// A data directory of its own for a preview, made under the system's temporary folder and
// removed, with everything the game wrote there, when this goes.
class ScratchDataDirectory {
 public:
  ScratchDataDirectory();
  ~ScratchDataDirectory();
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path root_;  // the folder made; the data directory is inside
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace unread
