#include "game/content/tool/dialogue_paths.h"

#include <cstdint>

namespace game {
namespace {

void AddTarget(std::vector<std::size_t>& next, std::int32_t target, std::size_t lineCount) {
  // This test must come before the cast, which would turn -1 into a huge position and so into the
  // end. With 5 lines, target 4 stays 4, while 5 and 9 both become kDialogueEnd.
  if (target < 0) return;
  const auto index = static_cast<std::size_t>(target);
  next.push_back(index >= lineCount ? kDialogueEnd : index);
}

}  // namespace

std::vector<std::size_t> NextLines(const DialogueSO& dialogue, std::size_t index) {
  const Message& line = dialogue.messages[index];
  const std::size_t count = dialogue.messages.size();
  std::vector<std::size_t> next;
  if (line.messageType == MessageType::Choice) {
    // An empty answer gets no button, so it leads nowhere.
    if (!line.choice.answerA.empty()) AddTarget(next, line.choice.nextIndexA, count);
    if (!line.choice.answerB.empty()) AddTarget(next, line.choice.nextIndexB, count);
  } else if (line.jumpToIndex) {
    AddTarget(next, line.nextIndex, count);
  } else {
    next.push_back(index + 1 >= count ? kDialogueEnd : index + 1);
  }
  return next;
}

DialoguePaths TraceDialogue(const DialogueSO& dialogue, AnswerlessChoice answerless) {
  DialoguePaths paths;
  const std::size_t count = dialogue.messages.size();
  paths.reached.assign(count, false);
  if (count == 0) {
    paths.endReached = true;  // an empty dialogue completes at once
    return paths;
  }
  std::vector<std::size_t> pending{0};
  // A line is marked when it is pushed, not when it is popped, so it enters the stack once at most
  // and a dialogue that loops still ends the trace.
  paths.reached[0] = true;
  while (!pending.empty()) {
    const std::size_t index = pending.back();
    pending.pop_back();
    std::vector<std::size_t> nextLines = NextLines(dialogue, index);
    // NextLines is also empty when a jump or an answer has a negative target. Those still stop
    // here under PassOver, so the answers themselves are tested again.
    if (nextLines.empty() && answerless == AnswerlessChoice::PassOver &&
        dialogue.messages[index].messageType == MessageType::Choice &&
        dialogue.messages[index].choice.answerA.empty() &&
        dialogue.messages[index].choice.answerB.empty()) {
      nextLines.push_back(index + 1 >= count ? kDialogueEnd : index + 1);
    }
    for (std::size_t next : nextLines) {
      if (next == kDialogueEnd) {
        paths.endReached = true;
      } else if (!paths.reached[next]) {
        paths.reached[next] = true;
        pending.push_back(next);
      }
    }
  }
  return paths;
}

}  // namespace game
