/*
 * Turns the requirement links between conversations into a layered Graphviz graph, built up as one
 * string. WaitsFor reads the links of one conversation, Depths turns them into a level for each,
 * and StoryOverview sorts by level, then writes the boxes, the rows and the arrows. Levels and
 * arrows both come from WaitsFor, so an arrow leads to a deeper level unless its conversations
 * stand in a circle. The input's library must be set, while its coverage may be null.
 */
#include "game/content/tool/story_overview.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "game/content/tool/dot_text.h"

namespace game {
namespace {

using Conversations = std::vector<std::shared_ptr<const MessageSO>>;

// What each conversation waits for: its requirements and the conversations whose answers it
// requires.
std::vector<const MessageSO*> WaitsFor(const ContentLibrary& library, const MessageSO& c) {
  std::vector<const MessageSO*> waits;
  for (const MessageSO* r : c.messageRequirements)
    if (r != nullptr && r != &c) waits.push_back(r);
  // An answer is looked up by the part before its first dot, so "Intro.2" waits for "Intro";
  // without a dot the whole string is the name. An owner that is not found adds nothing.
  for (const std::string& answer : c.answerRequirements)
    if (const auto owner = library.Find<MessageSO>(answer.substr(0, answer.find('.'))))
      if (owner.get() != &c && std::find(waits.begin(), waits.end(), owner.get()) == waits.end())
        waits.push_back(owner.get());  // one arrow, whether it asks for the conversation too
  return waits;
}

// The longest chain of requirements before each conversation, with an explicit stack; a
// circle counts each of its members once.
std::unordered_map<const MessageSO*, std::size_t> Depths(const ContentLibrary& library,
                                                         const Conversations& all) {
  std::unordered_map<const MessageSO*, std::size_t> depth;
  // Conversations on the stack whose depth is not known yet. Skipping them is what ends the walk
  // in a circle: if A and B require each other and A comes first, B ignores A and gets 0, then A
  // gets 1.
  std::set<const MessageSO*> open;
  for (const auto& root : all) {
    if (depth.count(root.get())) continue;
    std::vector<std::pair<const MessageSO*, std::size_t>> stack{{root.get(), 0}};
    open.insert(root.get());
    while (!stack.empty()) {
      // These are references into the stack, so the push below can leave them dangling. That is
      // why next is advanced before the push and the loop starts over right after it.
      auto& [current, next] = stack.back();
      const std::vector<const MessageSO*> waits = WaitsFor(library, *current);
      if (next < waits.size()) {
        const MessageSO* w = waits[next++];
        if (!depth.count(w) && !open.count(w)) {
          open.insert(w);
          stack.push_back({w, 0});
        }
        continue;
      }
      // Reached once every requirement has been visited. One without a depth is still open, part
      // of a circle, and does not count; with requirements at depths 0 and 2 the result is 3.
      std::size_t d = 0;
      for (const MessageSO* w : waits)
        if (const auto it = depth.find(w); it != depth.end()) d = std::max(d, it->second + 1);
      depth[current] = d;
      open.erase(current);
      stack.pop_back();
    }
  }
  return depth;
}

// The quoted name is the node's identity in the graph, so boxes, rows and arrows must all be
// written through here to mean the same conversation.
std::string Box(const std::string& id) {
  return DotQuoted(id);
}

}  // namespace

std::string StoryOverview(const StoryMapInput& input) {
  const ContentLibrary& library = *input.library;
  const Conversations all = library.Conversations();
  const auto depth = Depths(library, all);

  // Findings by file: the worst of each.
  std::map<std::string, FindingSeverity> worst;
  for (const ContentFinding& f : input.findings) {
    if (f.severity == FindingSeverity::Note) continue;
    auto [it, added] = worst.emplace(f.file, f.severity);
    if (!added && f.severity == FindingSeverity::Error) it->second = f.severity;
  }
  // Runs after the findings so that a load error overrides a warning already noted for the same
  // file.
  for (const engine::DataError& e : input.loadErrors) worst[e.file] = FindingSeverity::Error;
  std::map<std::string, std::string> queueOf;
  for (const ModerationQueue& q : input.queues) queueOf[q.conversation] = q.imageSet;

  std::string out =
      "digraph story {\n"
      "  graph [rankdir=TB, fontname=\"DejaVu Sans\", fontsize=12, nodesep=0.2, ranksep=0.5, "
      "newrank=true, label=\"Overview: one box per conversation (unread-content graph --svg "
      "FILE --conversation NAME draws one in full)\", labelloc=t];\n"
      "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"DejaVu Sans\", "
      "fontsize=11, width=2.2];\n"
      "  edge [color=\"#5B6B9A\", style=dashed, arrowsize=0.6];\n";

  std::vector<const MessageSO*> order;
  for (const auto& c : all) order.push_back(c.get());
  // Stable, so conversations of equal depth keep the order the library gave them.
  std::stable_sort(order.begin(), order.end(), [&](const MessageSO* a, const MessageSO* b) {
    return depth.at(a) < depth.at(b);
  });

  for (const MessageSO* c : order) {
    std::vector<std::string> rows{c->name};
    if (c->characterSO) rows.push_back(c->characterSO->characterName);
    const std::size_t messages = c->dialogueSO ? c->dialogueSO->messages.size() : 0;
    rows.push_back(std::to_string(messages) + (messages == 1 ? " message" : " messages"));
    if (c->triggersPhoneCall)
      rows.push_back("then " +
                     (c->callerCharacterSO ? c->callerCharacterSO->characterName : std::string()) +
                     " calls");
    if (const auto q = queueOf.find(c->name); q != queueOf.end())
      rows.push_back("judged in " + q->second);
    std::string attributes = "label=" + DotRows(rows);
    // Looks at the raw lists rather than WaitsFor: a requirement that cannot be resolved draws no
    // arrow but still keeps the conversation from counting as a start.
    const bool atStart = c->messageRequirements.empty() && c->answerRequirements.empty();
    if (atStart) attributes += ", color=darkgreen, penwidth=2";
    const RecordSource* source = library.SourceOf(c);
    // Comes after the green border because Graphviz takes the last value of a repeated attribute,
    // so a finding's colour wins over the start mark.
    if (source) {
      if (const auto w = worst.find(source->file); w != worst.end())
        attributes += w->second == FindingSeverity::Error ? ", color=\"#D62828\", penwidth=2.5"
                                                          : ", color=\"#E07A00\", penwidth=2";
    }
    if (input.coverage) {
      const StoryCoverage::Conversation* record = input.coverage->Find(c->name);
      // No record at all counts the same as a record with no completions.
      if (record == nullptr || record->completed == 0) attributes += ", fillcolor=\"#F9D3DC\"";
    }
    out += "  " + Box(c->name) + " [" + attributes + "];\n";
  }

  // Rows in reading order, each at most kOverviewRowWidth boxes and one depth a row; a story
  // with more depths than kOverviewRows (a long chain) is packed in full rows instead. Each row
  // is below the one before (an invisible arrow between their first boxes).
  std::vector<std::vector<const MessageSO*>> rows;
  for (const MessageSO* c : order) {
    if (rows.empty() || rows.back().size() >= kOverviewRowWidth ||
        depth.at(rows.back().front()) != depth.at(c))
      rows.emplace_back();
    rows.back().push_back(c);
  }
  if (rows.size() > kOverviewRows) {
    // The division rounds up so the rows stay within the limit: 300 conversations give (300 + 23)
    // / 24 = 13 a row and 24 rows, while 200 give 9, raised to 12.
    const std::size_t width =
        std::max(kOverviewRowWidth, (order.size() + kOverviewRows - 1) / kOverviewRows);
    rows.clear();
    for (const MessageSO* c : order) {
      if (rows.empty() || rows.back().size() >= width) rows.emplace_back();
      rows.back().push_back(c);
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += "  { rank=same;";
    for (const MessageSO* c : rows[r]) out += " " + Box(c->name) + ";";
    out += " }\n";
    if (r > 0)
      out += "  " + Box(rows[r - 1].front()->name) + " -> " + Box(rows[r].front()->name) +
             " [style=invis, weight=10];\n";
  }
  for (const MessageSO* c : order) {
    for (const MessageSO* w : WaitsFor(library, *c))
      out += "  " + Box(w->name) + " -> " + Box(c->name) + ";\n";
  }
  return out + "}\n";
}

}  // namespace game
