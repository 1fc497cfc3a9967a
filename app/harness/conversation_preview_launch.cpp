#include "app/harness/conversation_preview_launch.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

#include "app/harness/game_host.h"
#include "engine/data/name_suggestion.h"
#include "engine/io/text_file.h"

namespace unread {
namespace {

constexpr std::string_view kPreviewScene = "PlayScene";
// The phone's way to a conversation, as a player takes it: the lock screen, the messages app,
// the conversation's entry in the inbox list.
constexpr std::string_view kLock = "Phone/Lock";
constexpr std::string_view kMessagesApp = "Phone/Screens/Home/Apps/Messages";
constexpr std::string_view kInboxList = "Phone/Screens/Messages/List/Viewport/Content/";
// Long enough for the phone's screen changes to finish between the taps.
constexpr double kScreenChangeSeconds = 0.5;

struct Walk {
  const game::ContentLibrary& library;
  std::set<const game::MessageSO*> seen;
  std::vector<std::string> completions;
  std::set<std::string> answers;

  // Depth-first, requirements first, with an explicit stack: a long chain of requirements is
  // no deeper on the stack than a short one; a circle is walked once.
  void Require(const game::MessageSO& conversation) {
    struct Step {
      const game::MessageSO* conversation;
      std::size_t next = 0;
    };
    std::vector<Step> stack{{&conversation}};
    seen.insert(&conversation);
    while (!stack.empty()) {
      Step& step = stack.back();
      const auto& requirements = step.conversation->messageRequirements;
      if (step.next < requirements.size()) {
        const game::MessageSO* required = requirements[step.next++];
        if (required != nullptr && seen.insert(required).second) stack.push_back({required});
        continue;
      }
      for (const std::string& answer : step.conversation->answerRequirements)
        answers.insert(answer);
      if (step.conversation != &conversation) completions.push_back(step.conversation->name);
      stack.pop_back();
    }
  }
};

std::string SaveText(const std::vector<std::string>& completed) {
  std::string text = "{\"completedMessages\":[";
  for (std::size_t i = 0; i < completed.size(); ++i) {
    if (i > 0) text += ',';
    text += '"';
    for (const char c : completed[i]) {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  return text + "],\"pendingMessages\":[]}";
}

}  // namespace

std::vector<std::string> PreviewCompletions(const game::ContentLibrary& library,
                                            const game::MessageSO& conversation) {
  Walk walk{library, {}, {}, {}};
  walk.Require(conversation);
  // An answer is taken in its own conversation, which then has to have been played: it is
  // completed too, with what it requires.
  for (const std::string& answer : std::set<std::string>(walk.answers)) {
    const std::string owner = answer.substr(0, answer.find('.'));
    if (const auto record = library.Find<game::MessageSO>(owner);
        record && record.get() != &conversation && !walk.seen.count(record.get())) {
      walk.seen.insert(record.get());
      walk.Require(*record);
      walk.completions.push_back(record->name);
    }
  }
  std::vector<std::string> completions = std::move(walk.completions);
  completions.insert(completions.end(), walk.answers.begin(), walk.answers.end());
  return completions;
}

VerbResult OpenPreview(Harness& harness, std::string_view name) {
  const game::ContentLibrary& library = harness.Host().Content();
  const auto conversation = library.Find<game::MessageSO>(name);
  if (!conversation) {
    engine::NameSuggestion nearest(name);
    for (const auto& candidate : library.Conversations()) nearest.Consider(candidate->name);
    return VerbResult::Fail("no conversation named '" + std::string(name) + "' to preview" +
                            nearest.DidYouMean());
  }
  const std::filesystem::path save = harness.Host().Settings().dataDir / "messageData.json";
  const std::string text = SaveText(PreviewCompletions(library, *conversation));
  // The game reads the save when it starts, so it starts again on the new one.
  if (const engine::IoResult written = engine::WriteTextFileAtomic(save, text); !written.ok)
    return VerbResult::Fail("cannot write " + save.string() + ": " + written.error);
  if (VerbResult restarted = harness.Restart(); !restarted.ok) return restarted;
  // The game starts again on the scene it started on; a script may have started elsewhere.
  if (harness.Find(kLock) == nullptr) {
    if (VerbResult loaded = harness.LoadScene(kPreviewScene); !loaded.ok) return loaded;
  }
  harness.Frames(2);
  if (VerbResult unlocked = harness.Tap(kLock); !unlocked.ok) return unlocked;
  harness.Wait(kScreenChangeSeconds);
  if (VerbResult opened = harness.Tap(kMessagesApp); !opened.ok) return opened;
  harness.Wait(kScreenChangeSeconds);
  const std::string entry = std::string(kInboxList) + std::string(name);
  if (harness.Find(entry) == nullptr) {
    return VerbResult::Fail("the inbox does not list '" + std::string(name) +
                            "' (is it in Inbox.messages of scenes/PlayScene.yaml?)");
  }
  if (VerbResult tapped = harness.Tap(entry); !tapped.ok) return tapped;
  // Done when the chat is on screen, as it is for a player a moment after the tap.
  harness.Wait(kScreenChangeSeconds);
  return VerbResult::Pass();
}

ScratchDataDirectory::ScratchDataDirectory() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) {
    error_ = "no temporary folder: " + error.message();
    return;
  }
  std::string pattern = (temp / "unread-preview-XXXXXX").string();
  // mkdtemp makes the folder itself, private to this user, under a name no other run has.
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot make a folder in " + temp.string() + ": " + std::strerror(errno);
    return;
  }
  // The game keeps things beside its data folder too (its check's cache): inside the scratch
  // folder, they go with it.
  root_ = pattern;
  path_ = root_ / "data";
  if (!std::filesystem::create_directory(path_, error)) {
    error_ = "cannot make " + path_.string() + ": " + error.message();
    path_.clear();
  }
}

ScratchDataDirectory::~ScratchDataDirectory() {
  if (root_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace unread
