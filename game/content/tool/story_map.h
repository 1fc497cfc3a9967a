#pragma once

#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "game/content/content_library.h"
#include "game/content/story_coverage.h"
#include "game/content/tool/content_check.h"
#include "game/content/tool/moderation_queues.h"

namespace game {

// What the story map is drawn from: the records that loaded, the errors of the load (broken
// references among them), what `check` reports, the moderation games of the scenes and, when
// given, what playthroughs recorded.
struct StoryMapInput {
  const ContentLibrary* library = nullptr;
  std::vector<engine::DataError> loadErrors;
  std::vector<ContentFinding> findings;
  std::vector<ModerationQueue> queues;
  const StoryCoverage* coverage = nullptr;
  // When set, only this conversation is drawn (in full), with its queue.
  std::string only;
};

// The whole story as a Graphviz digraph, for a designer to read as a map:
//   - a "Start" mark leading to every conversation available from the start;
//   - one box per conversation with its character, its messages in order (texts long enough
//     to tell them apart), its choices with each answer on its own arrow, where it ends, and
//     the call its completion makes;
//   - dashed "unlocks" arrows from a completed conversation to those that require it, and the
//     moderation queue each conversation is judged in;
//   - broken references drawn as broken: a red arrow ending in a bar at a red mark that says
//     what is missing (a label no message has, a requirement on a conversation that does not
//     exist, a missing character, dialogue or clip), never as an arrow somewhere plausible;
//   - messages that no path reaches grey and dashed; what check reports red (errors) and
//     orange (warnings), with the message; files that did not load, and findings outside any
//     conversation, in a box of their own;
//   - with a coverage record: in pink, what the playthroughs never reached (conversations never
//     opened, messages never shown, answers never taken, pictures never collected, calls that
//     never rang).
// A key explains the marks. The text is the same for the same input.
std::string StoryMap(const StoryMapInput& input);

}  // namespace game
