/*
 * Turns the story's conversations into Graphviz text by appending to one string. ConversationGraph
 * writes the header, has a ConversationWriter add a cluster for each conversation, then draws the
 * edges between clusters. The two stages meet only in node ids: the bare conversation name is its
 * entry, name/index a message and name/end its finish, so both build them with the same helpers.
 * Broken references are read from the library's source records, and looked up before an ordinary
 * edge is drawn from the field concerned.
 */
#include "game/content/tool/content_graph.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/ui/utf8.h"
#include "game/content/player_choice.h"
#include "game/content/tool/dialogue_paths.h"
#include "game/content/tool/dot_text.h"
#include "game/content/tool/story_text.h"

namespace game {
namespace {

// How much of a message's text a box shows: enough to tell two messages, or two answers, apart.
constexpr std::size_t kBoxWidth = 36;  // characters a row
constexpr std::size_t kBoxRows = 3;

// One row of a DOT string, escaped as DotQuoted escapes it, without the quotes.
std::string DotRow(std::string_view text) {
  // DotQuoted adds one quote at each end. Both go, so that Dot can put a single pair around the
  // joined rows.
  const std::string quoted = DotQuoted(text);
  return quoted.substr(1, quoted.size() - 2);
}

// A DOT string in double quotes, its rows one under the other.
std::string Dot(const std::vector<std::string>& rows) {
  // The line break is put between rows that are already escaped, as a backslash and an n, which
  // Graphviz reads as a new line. Passed through DotQuoted it would count as message text.
  std::string quoted = "\"";
  for (std::size_t i = 0; i < rows.size(); ++i) quoted += (i ? "\\n" : "") + DotRow(rows[i]);
  return quoted + "\"";
}
std::string Dot(std::string_view text) {
  return Dot(std::vector<std::string>{std::string(text)});
}

// The text in rows of at most kBoxWidth characters, broken between words where it can; what
// does not fit in kBoxRows rows is left out, with "...".
std::vector<std::string> Wrapped(std::string_view text) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t rowLength = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(pos, end - pos);
    const std::size_t length = engine::utf8::CodePointCount(word);
    // The 1 is the space before the word: after 20 characters a word of 15 still fits (20 + 1 + 15
    // = 36), one of 16 starts a new row.
    if (rowLength > 0 && rowLength + 1 + length > kBoxWidth) {
      rows.push_back(std::move(row));
      row.clear();
      rowLength = 0;
    }
    // All rows are used and a word is still waiting. Leaving now keeps pos inside the text, which
    // is how the test after the loop knows to add the dots.
    if (rows.size() == kBoxRows) break;
    if (rowLength > 0) {
      row += ' ';
      ++rowLength;
    }
    // A word longer than a row is cut where the row ends.
    const std::size_t taken = std::min(length, kBoxWidth - rowLength);
    row += word.substr(0, engine::utf8::PrefixBytes(word, taken));
    rowLength += taken;
    // After the last word this is text.size() + 1, which ends the loop without looking like
    // omitted text.
    pos = end + 1;
  }
  if (!row.empty() && rows.size() < kBoxRows) rows.push_back(std::move(row));
  if (pos < text.size() && !rows.empty()) rows.back() += "...";
  // Empty text still gives one row, so callers need no case for it.
  if (rows.empty()) rows.emplace_back();
  return rows;
}

// Node ids join the conversation's name and the message with '/', which no record name holds.
std::string LineId(const MessageSO& conversation, std::size_t index) {
  return Dot(conversation.name + "/" + std::to_string(index));
}
std::string EndId(const MessageSO& conversation) {
  // "end" cannot be mistaken for an index, so this id stays apart from those of LineId.
  return Dot(conversation.name + "/end");
}

constexpr std::string_view kBrokenNode = "shape=plaintext, fontcolor=red";
constexpr std::string_view kBrokenEdge = "color=red, fontcolor=red, arrowhead=tee";

// "✗ 'dor': no such label": where a broken reference ends.
std::vector<std::string> BrokenMark(std::string_view name, std::string_view what) {
  return {"\xE2\x9C\x97 '" + std::string(name) + "'", std::string(what)};
}

// Gives the first match, or null if the field's reference is not broken. The pointer leads into
// the given vector and lives no longer than it. Requirements can have several entries under one
// field name, so WriteEntry walks the list itself.
const BrokenReference* BrokenOf(const std::vector<BrokenReference>& broken,
                                std::string_view field) {
  for (const BrokenReference& reference : broken)
    if (reference.field == field) return &reference;
  return nullptr;
}

std::vector<std::string> LineLabel(const Message& line, std::size_t index,
                                   const RecordSource* source) {
  std::string label = std::to_string(index) + " ";
  if (source && index < source->lines.size() && !source->lines[index].label.empty()) {
    label += "(" + source->lines[index].label + ") ";
  }
  switch (line.messageType) {
    case MessageType::Text:
      return Wrapped(label + line.messageText);
    case MessageType::Image:
      return Wrapped(label + "[picture " + (line.messageImage ? line.messageImage->key : "none") +
                     "]" + (line.saveToGallery ? " to gallery" : ""));
    case MessageType::Audio:
      return Wrapped(label + "[voice " +
                     (line.messageAudioClip ? line.messageAudioClip->key : "none") + "]");
    case MessageType::Choice:
      return Wrapped(label + "[choice]");
  }
  // The switch has no default: a type number outside the four lands here and is shown as it is.
  return Wrapped(label + "[type " + std::to_string(static_cast<int>(line.messageType)) + "]");
}

// Keeps references only, so the string, the conversation and the library must outlive it. Write
// appends one complete cluster.
class ConversationWriter {
 public:
  ConversationWriter(std::string& out, const MessageSO& conversation, const ContentLibrary& library)
      : out_(out), conversation_(conversation), library_(library) {}

  void Write() {
    const RecordSource* source = library_.SourceOf(&conversation_);
    const std::vector<BrokenReference> noBroken;
    const std::vector<BrokenReference>& broken = source ? source->broken : noBroken;
    std::string title = conversation_.name;
    if (conversation_.characterSO) {
      title += " (" + conversation_.characterSO->characterName + ")";
    } else if (const BrokenReference* character = BrokenOf(broken, "characterSO")) {
      title += " (\xE2\x9C\x97 no character '" + character->name + "')";
    }
    // Graphviz draws a frame around a subgraph only if its name begins with "cluster".
    out_ += "  subgraph " + Dot("cluster_" + conversation_.name) + " {\n";
    out_ += "    label=" + Dot(title) + ";\n";
    WriteEntry();
    std::string end = "completed";
    if (conversation_.triggersPhoneCall) {
      end += ", then ";
      end += conversation_.callerCharacterSO ? conversation_.callerCharacterSO->characterName
                                             : std::string("someone");
      end += " calls";
    }
    // Written even when there is no dialogue, because the "unlocks" edges of other conversations
    // start from this node.
    out_ += "    " + EndId(conversation_) + " [label=" + Dot(end) + ", shape=oval];\n";
    const DialogueSO* dialogue = conversation_.dialogueSO;
    // A conversation that names no dialogue keeps just its entry and end nodes; one that names an
    // unknown dialogue gets a red edge as well. The cluster must be closed here, since the return
    // skips the closing below.
    if (dialogue == nullptr) {
      if (const BrokenReference* named = BrokenOf(broken, "dialogueSO"))
        WriteBroken(Dot(conversation_.name), "dialogue", named->name, "no such dialogue", "");
      out_ += "  }\n";
      return;
    }
    WriteLines(*dialogue);
    out_ += "  }\n";
  }

 private:
  // The conversation's own node: marked when it is available from the start, and with a broken
  // edge for each requirement that names no conversation (it would otherwise look available).
  void WriteEntry() {
    const std::string entry = Dot(conversation_.name);
    if (conversation_.messageRequirements.empty()) {
      out_ += "    " + entry + " [label=" +
              Dot(std::vector<std::string>{conversation_.name, "available at the start"}) +
              ", style=\"rounded,bold\", color=darkgreen, fontcolor=darkgreen, penwidth=2];\n";
    } else {
      out_ +=
          "    " + entry + " [label=" + Dot(conversation_.name) + ", style=\"rounded,bold\"];\n";
    }
    const RecordSource* source = library_.SourceOf(&conversation_);
    if (source == nullptr) return;
    // The missing name is part of the mark's key, so two different missing requirements end in two
    // marks.
    for (const BrokenReference& reference : source->broken) {
      if (reference.field != "messageRequirements") continue;
      WriteBroken(entry, "requires/" + reference.name, reference.name, "no such conversation",
                  "requires");
    }
  }

  void WriteLines(const DialogueSO& dialogue) {
    const DialoguePaths paths = TraceDialogue(dialogue);
    const RecordSource* source = library_.SourceOf(&dialogue);
    const std::size_t count = dialogue.messages.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Message& line = dialogue.messages[i];
      out_ += "    " + LineId(conversation_, i) + " [label=" + Dot(LineLabel(line, i, source));
      if (line.messageType == MessageType::Choice) out_ += ", shape=hexagon";
      // A node's own style replaces the graph's default instead of adding to it, so "rounded" has
      // to be repeated.
      if (!paths.reached[i]) out_ += ", style=\"rounded,dashed\", color=grey, fontcolor=grey";
      out_ += "];\n";
    }
    // Play starts at message 0; a dialogue without messages leads straight to the end.
    out_ += "    " + Dot(conversation_.name) + " -> " +
            (count == 0 ? EndId(conversation_) : LineId(conversation_, 0)) + ";\n";
    for (std::size_t i = 0; i < count; ++i) {
      const Message& line = dialogue.messages[i];
      const std::vector<BrokenReference> noBroken;
      const std::vector<BrokenReference>& broken =
          source && i < source->lines.size() ? source->lines[i].broken : noBroken;
      const auto targetId = [&](std::size_t next) {
        return next == kDialogueEnd ? EndId(conversation_) : LineId(conversation_, next);
      };
      // Answers need labels on their edges, so WriteAnswers draws them, and NextLines is passed
      // over to avoid a second set.
      if (line.messageType == MessageType::Choice) {
        WriteAnswers(line, i, count, broken);
        continue;
      }
      if (line.jumpToIndex) {
        // Must come before NextLines: the index left in the message by a label that was not found
        // would be drawn as if it were a real jump.
        if (const BrokenReference* jump = BrokenOf(broken, "nextIndex")) {
          WriteBroken(LineId(conversation_, i), std::to_string(i) + "/nextIndex", jump->name,
                      "no such label", "");
          continue;
        }
      }
      for (std::size_t next : NextLines(dialogue, i)) {
        out_ += "    " + LineId(conversation_, i) + " -> " + targetId(next) + ";\n";
      }
    }
  }

  // One edge per answer, labelled as the answer's button shows it: on one row, since that is
  // how the player tells the answers apart.
  void WriteAnswers(const Message& line, std::size_t index, std::size_t count,
                    const std::vector<BrokenReference>& broken) {
    const struct {
      const std::string& answer;
      std::int32_t target;
      std::string_view field;
    } answers[] = {{line.choice.answerA, line.choice.nextIndexA, "choice.nextIndexA"},
                   {line.choice.answerB, line.choice.nextIndexB, "choice.nextIndexB"}};
    for (const auto& [answer, target, field] : answers) {
      if (answer.empty()) continue;
      const std::string shown = engine::utf8::ShortenedToUtf16(answer, kAnswerLabelLength);
      if (const BrokenReference* reference = BrokenOf(broken, field)) {
        WriteBroken(LineId(conversation_, index), std::to_string(index) + "/" + std::string(field),
                    reference->name, "no such label", shown);
        continue;
      }
      // Dropped before the cast: -1 as a std::size_t is a huge number, which the test against
      // count would draw as an edge to the end.
      if (target < 0) continue;
      const auto next = static_cast<std::size_t>(target);
      // A target past the last message ends the dialogue: with 5 messages, 4 is the last one and 5
      // is the end.
      out_ += "    " + LineId(conversation_, index) + " -> " +
              (next >= count ? EndId(conversation_) : LineId(conversation_, next)) +
              " [label=" + Dot(shown) + "];\n";
    }
  }

  // A red edge from `from` that ends at a mark naming what is not there.
  void WriteBroken(const std::string& from, const std::string& markKey, std::string_view name,
                   std::string_view what, std::string_view edgeLabel) {
    // from arrives as a finished, quoted id, while markKey is plain text that is quoted here. The
    // "/broken/" part keeps marks apart from messages and the end.
    const std::string mark = Dot(conversation_.name + "/broken/" + markKey);
    out_ += "    " + mark + " [label=" + Dot(BrokenMark(name, what)) + ", " +
            std::string(kBrokenNode) + "];\n";
    out_ += "    " + from + " -> " + mark + " [";
    if (!edgeLabel.empty()) out_ += "label=" + Dot(edgeLabel) + ", ";
    out_ += std::string(kBrokenEdge) + "];\n";
  }

  std::string& out_;
  const MessageSO& conversation_;
  const ContentLibrary& library_;
};

}  // namespace

std::string ConversationGraph(const ContentLibrary& library) {
  // These defaults come first because Graphviz applies them only to nodes and edges created after
  // them.
  std::string out =
      "digraph conversations {\n"
      "  graph [rankdir=TB, fontname=\"DejaVu Sans\"];\n"
      "  node [shape=box, style=rounded, fontname=\"DejaVu Sans\", fontsize=10];\n"
      "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
  const auto conversations = library.Conversations();
  for (const auto& conversation : conversations)
    ConversationWriter(out, *conversation, library).Write();
  // A separate pass, outside the clusters: an edge written inside a cluster makes both its nodes
  // members of it, which would pull one conversation's end into another's frame.
  for (const auto& conversation : conversations) {
    for (const MessageSO* requirement : conversation->messageRequirements) {
      if (requirement == nullptr) continue;  // drawn broken, in its conversation
      out += "  " + EndId(*requirement) + " -> " + Dot(conversation->name) +
             " [label=\"unlocks\", style=dashed];\n";
    }
    // An answer that it waits for: from the line that answer leads to.
    for (const std::string& answer : conversation->answerRequirements) {
      // Splits at the last dot, so a conversation's name may contain dots itself: "a.b.yes" is
      // label "yes" in conversation "a.b".
      const std::size_t dot = answer.rfind('.');
      if (dot == std::string::npos) continue;  // check reports it
      const auto asked = library.Find<MessageSO>(answer.substr(0, dot));
      if (!asked || asked->dialogueSO == nullptr) continue;
      const auto& lines = asked->dialogueSO->messages;
      // The label is compared with every message, so an edge starts at each one that carries it,
      // and none is drawn if no message does.
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].label == answer.substr(dot + 1))
          out += "  " + LineId(*asked, i) + " -> " + Dot(conversation->name) +
                 " [label=\"this answer unlocks\", style=dashed];\n";
      }
    }
  }
  return out + "}\n";
}

}  // namespace game
