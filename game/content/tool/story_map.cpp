/*
 * Draws the story as Graphviz DOT text: one box per conversation with its messages, answers, call
 * and unlocks, plus moderation queues, findings and a key. StoryMap fills in an empty library when
 * none is given and runs one MapWriter, whose methods append to a single string in the order Write
 * calls them. Load errors of reference fields become broken arrows; the remaining findings become
 * marks on a message, on a conversation or in a separate group. That group needs the conversations
 * drawn first, since drawing them records which files are covered. Coverage is optional, and
 * without it everything counts as reached.
 */
#include "game/content/tool/story_map.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "game/content/tool/dialogue_paths.h"
#include "game/content/tool/dot_text.h"
#include "game/content/tool/story_text.h"

namespace game {

namespace {

// The marks, as the key explains them.
constexpr const char* kErrorColour = "#D62828";
constexpr const char* kWarningColour = "#E07B00";
constexpr const char* kUnreachedColour = "#B0307A";
constexpr const char* kUnreachedFill = "#FBE3F0";
constexpr const char* kStartColour = "#2E8B57";

// Rows of a message's box and of an answer's arrow: enough to tell answers apart.
constexpr std::size_t kLineWidth = 34;
constexpr std::size_t kLineRows = 3;
constexpr std::size_t kAnswerWidth = 26;
constexpr std::size_t kAnswerRows = 3;

// Id("Hello", "2") gives "Hello/2" in quotes, which is message 2 of Hello. The other parts in use
// are end, call and broken with a number.
std::string Id(const std::string& conversation, const std::string& part) {
  return DotQuoted(conversation + "/" + part);
}

// What check reports about one box. messages and errors run in parallel, so both grow in Add and
// nowhere else; error and warning sum them up for the border.
struct Marks {
  bool error = false;
  bool warning = false;
  std::vector<std::string> messages;
  std::vector<bool> errors;  // per message

  void Add(const ContentFinding& finding) {
    const bool isError = finding.severity == FindingSeverity::Error;
    (isError ? error : warning) = true;
    messages.push_back(finding.message);
    errors.push_back(isError);
  }
  std::string Symbol(std::size_t i) const { return errors[i] ? "✗" : "⚠"; }
  // Rows for the box's label that say what check reports.
  void AddRows(std::vector<std::string>& rows) const {
    for (std::size_t i = 0; i < messages.size(); ++i)
      for (std::string& row : WrapText(Symbol(i) + " " + messages[i], 40, 3))
        rows.push_back(std::move(row));
  }
  // Graphviz attributes for a box that carries these marks.
  std::string Attributes() const {
    // No marks gives no text, so the box keeps the border it had.
    if (!error && !warning) return {};
    std::string tooltip;
    for (const std::string& message : messages) tooltip += (tooltip.empty() ? "" : "; ") + message;
    // Begins with a comma since it follows other attributes. Graphviz takes the last value of a
    // repeated attribute, so this colour wins over one set before it; an error's colour wins over
    // a warning's.
    return std::string(", color=\"") + (error ? kErrorColour : kWarningColour) +
           "\", penwidth=2.5, tooltip=" + DotQuoted(tooltip);
  }
};

// Node and cluster ids: a conversation's own is its name, its parts "name/part"; the map's own
// start with '/', which no record name holds, so no conversation can take one of theirs.
class MapWriter {
 public:
  explicit MapWriter(const StoryMapInput& input) : input_(input) {
    // Known before anything is drawn, so that a message drawn as a broken arrow is not also
    // repeated as a mark on its line.
    for (const engine::DataError& error : input_.loadErrors)
      if (IsReferenceField(error.field))
        drawnAsBroken_.insert(
            FindingKey(error.file, error.line, error.field + ": " + error.message));
  }

  // The brace of the graph is opened first and closed at whichever return is taken, so a new early
  // return has to close it too.
  std::string Write() {
    out_ =
        "digraph story {\n"
        "  graph [rankdir=TB, fontname=\"DejaVu Sans\", fontsize=12, nodesep=0.25, "
        "ranksep=0.35, newrank=true];\n"
        "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"DejaVu Sans\", "
        "fontsize=10];\n"
        "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
    out_ += "  \"/start\" [label=\"Start\", shape=circle, style=filled, fillcolor=\"" +
            std::string(kStartColour) + "\", fontcolor=white, fontsize=12];\n";
    if (!input_.only.empty()) {
      // One conversation: its box and its queue; the arrows to and from the others would
      // name boxes this drawing leaves out.
      if (const auto one = input_.library->Find<MessageSO>(input_.only)) Conversation(*one);
      for (std::size_t i = 0; i < input_.queues.size(); ++i)
        if (input_.queues[i].conversation == input_.only) Queue(input_.queues[i], i);
      Legend();
      return out_ + "}\n";
    }
    for (const auto& conversation : input_.library->Conversations()) Conversation(*conversation);
    // A second pass at the top level of the graph: an arrow written inside a cluster would make
    // the other conversation's node a member of that box.
    for (const auto& conversation : input_.library->Conversations()) Requirements(*conversation);
    for (std::size_t i = 0; i < input_.queues.size(); ++i) Queue(input_.queues[i], i);
    OtherFindings();
    Legend();
    return out_ + "}\n";
  }

 private:
  // ---- conversations ------------------------------------------------------------------------

  void Conversation(const MessageSO& conversation) {
    const std::string& name = conversation.name;
    const RecordSource* source = input_.library->SourceOf(&conversation);
    const std::string file = source ? source->file : std::string();
    const DialogueSO* dialogue = conversation.dialogueSO;
    const RecordSource* lines = dialogue ? input_.library->SourceOf(dialogue) : nullptr;
    // Both files, since a shared dialogue lies in its own: findings in either are then left to
    // this box and not repeated among the others.
    if (!file.empty()) drawnFiles_.insert(file);
    if (lines) drawnFiles_.insert(lines->file);
    const StoryCoverage::Conversation* record = Record(name);
    // A conversation missing from the coverage counts as never opened; with no coverage at all
    // nothing is claimed.
    const bool neverOpened = input_.coverage && (record == nullptr || record->opened == 0);

    std::string title = name;
    if (conversation.characterSO) title += " · " + conversation.characterSO->characterName;
    if (neverOpened) title += " · never opened";
    // Graphviz draws a subgraph as a box when its name starts with cluster.
    out_ += "  subgraph " + DotQuoted("cluster_" + name) + " {\n";
    out_ += "    label=" + DotQuoted(title) + "; labeljust=l; style=\"rounded,filled\"; ";
    out_ += std::string("fillcolor=\"") + (neverOpened ? kUnreachedFill : "#F5F6FB") + "\"; ";
    out_ += std::string("color=\"") + (neverOpened ? kUnreachedColour : "#7A86B8") + "\";\n";

    // Findings that fall on a message are left to that message's box; the entry box gets those
    // about the rest of the file.
    const Marks own = MarksOutsideLines(file, lines);
    std::vector<std::string> entry{name, ShortFile(file)};
    own.AddRows(entry);
    out_ += "    " + DotQuoted(name) + " [label=" + DotRows(entry) +
            ", style=\"rounded,filled,bold\", fillcolor=\"#E3E9FF\"" + own.Attributes() + "];\n";
    // Written even when no path gets there, because the unlock and call arrows start from it.
    out_ +=
        "    " + Id(name, "end") + " [label=\"completed\", shape=oval, fillcolor=\"#EEF0F6\"];\n";
    BrokenField(conversation, file, "characterSO", "character");
    BrokenField(conversation, file, "messageRequirements", "requires");
    // Three cases: a dialogue is drawn message by message; a dialogue name that did not resolve
    // gets a broken arrow; with neither, the conversation goes straight to completed.
    if (dialogue) {
      Lines(conversation, *dialogue, lines, record);
    } else if (!BrokenField(conversation, file, "dialogueSO", "dialogue")) {
      out_ += "    " + DotQuoted(name) + " -> " + Id(name, "end") + ";\n";
    }
    Call(conversation, file);
    // Closed before the arrow from Start, which would otherwise put Start inside this box.
    out_ += "  }\n";
    if (conversation.messageRequirements.empty())
      out_ +=
          "  \"/start\" -> " + DotQuoted(name) + " [color=\"" + kStartColour + "\", penwidth=2];\n";
  }

  // A reference field of the conversation that the load could not resolve: a red arrow from
  // the conversation to a mark that says what is missing. Whether there was one.
  bool BrokenField(const MessageSO& conversation, const std::string& file, const char* field,
                   const char* what) {
    // One arrow for each matching error, so two missing requirements give two marks.
    bool broken = false;
    for (const engine::DataError& error : input_.loadErrors) {
      if (error.file != file || error.field != field) continue;
      BrokenArrow(conversation.name, DotQuoted(conversation.name), what, error);
      broken = true;
    }
    return broken;
  }

  void BrokenArrow(const std::string& conversation, const std::string& from,
                   const std::string& label, const engine::DataError& error) {
    // The counter runs over the whole map and is not reset, so two broken marks of a conversation
    // never share an id.
    const std::string mark = Id(conversation, "broken" + std::to_string(brokenMarks_++));
    out_ += "    " + mark + " [label=" + DotRows(WrapText("✗ " + error.message, 30, 3)) +
            ", shape=plaintext, style=\"\", fontcolor=\"" + kErrorColour + "\"];\n";
    out_ += "    " + from + " -> " + mark + " [label=" + DotRows(WrapText(label, kAnswerWidth, 3)) +
            ", color=\"" + kErrorColour + "\", fontcolor=\"" + kErrorColour +
            "\", style=dashed, arrowhead=tee, penwidth=1.5];\n";
  }

  void Lines(const MessageSO& conversation, const DialogueSO& dialogue, const RecordSource* source,
             const StoryCoverage::Conversation* record) {
    const std::string& name = conversation.name;
    const std::vector<Message>& lines = dialogue.messages;
    const DialoguePaths paths = TraceDialogue(dialogue);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Message& line = lines[i];
      std::vector<std::string> rows{MessageName(i, source)};
      if (line.messageType == MessageType::Choice) rows.front() += ": a choice";
      if (line.messageType == MessageType::Text) {
        for (std::string& row : WrapText(line.messageText, kLineWidth, kLineRows))
          rows.push_back(std::move(row));
      } else if (line.messageType != MessageType::Choice) {
        rows.push_back(MessageContent(line));
      }
      if (line.messageType == MessageType::Audio && !line.transcript.Empty())
        rows.push_back(TranscriptRow(line.transcript));
      if (line.messageType == MessageType::Image && line.saveToGallery) {
        // With coverage, a message that saves to the gallery but has no picture also counts as
        // never collected.
        const bool collected =
            !input_.coverage || (line.messageImage && Collected(*line.messageImage));
        rows.push_back(collected ? "saved to the gallery"
                                 : "saved to the gallery: never collected");
      }
      // Without coverage a message counts as shown; with it, a conversation that has no record has
      // shown nothing.
      const bool shown = !input_.coverage || (record && Count(record->lines, i) > 0);
      if (!shown) rows.push_back("never shown");
      const Marks marks = LineMarks(source, i);
      marks.AddRows(rows);
      std::string attributes = "label=" + DotRows(rows);
      if (line.messageType == MessageType::Choice) attributes += ", shape=hexagon";
      if (!paths.reached[i]) {
        attributes += ", style=\"rounded,filled,dashed\", color=grey, fontcolor=grey40";
      }
      if (!shown) attributes += std::string(", fillcolor=\"") + kUnreachedFill + "\"";
      // Last, so that the colour of an error or warning replaces the grey of an unreached message.
      attributes += marks.Attributes();
      out_ += "    " + Id(name, std::to_string(i)) + " [" + attributes + "];\n";
    }
    out_ += "    " + DotQuoted(name) + " -> " + (lines.empty() ? Id(name, "end") : Id(name, "0")) +
            ";\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
      Arrows(conversation, dialogue, source, record, i);
    KeepInOrder(name, lines.size(), paths);
  }

  // A message that no arrow reaches, and the end of a dialogue that never gets there, would be
  // placed wherever there is room: at the top of the box, with the conversations the end
  // unlocks drawn above. An invisible arrow from the message before keeps each below it, as
  // the file writes them.
  void KeepInOrder(const std::string& name, std::size_t count, const DialoguePaths& paths) {
    // Starts at 1, as message 0 has the arrow from the conversation's own box. With messages 0 to
    // 3 and only 2 unreached, one invisible arrow from 1 to 2 is added.
    for (std::size_t i = 1; i < count; ++i) {
      if (paths.reached[i]) continue;
      out_ += "    " + Id(name, std::to_string(i - 1)) + " -> " + Id(name, std::to_string(i)) +
              " [style=invis];\n";
    }
    // The last message holds completed below the whole list; an empty dialogue already has a
    // visible arrow to it.
    if (count > 0 && !paths.endReached)
      out_ += "    " + Id(name, std::to_string(count - 1)) + " -> " + Id(name, "end") +
              " [style=invis];\n";
  }

  void Arrows(const MessageSO& conversation, const DialogueSO& dialogue, const RecordSource* source,
              const StoryCoverage::Conversation* record, std::size_t i) {
    const std::string& name = conversation.name;
    const Message& line = dialogue.messages[i];
    const std::size_t count = dialogue.messages.size();
    // An index at or past the count is the end: of 5 messages, 4 is the last and 5 is completed. A
    // negative index would turn into a huge one here and be drawn as the end too, so callers drop
    // those first.
    const auto target = [&](std::int32_t index) {
      const auto next = static_cast<std::size_t>(index);
      return next >= count ? Id(name, "end") : Id(name, std::to_string(next));
    };
    const std::string from = Id(name, std::to_string(i));
    if (line.messageType == MessageType::Choice) {
      // slot is the position of the answer's count in the coverage, 0 for A and 1 for B; the field
      // name finds the answer's load error.
      const std::tuple<const std::string*, std::int32_t, const char*, int> answers[] = {
          {&line.choice.answerA, line.choice.nextIndexA, "choice.nextIndexA", 0},
          {&line.choice.answerB, line.choice.nextIndexB, "choice.nextIndexB", 1}};
      for (const auto& [answer, index, field, slot] : answers) {
        if (answer->empty()) continue;
        // Asked before the sign of the index, so that a target that did not resolve shows as
        // broken and is not passed over as negative.
        if (const engine::DataError* broken = TargetError(source, i, field)) {
          BrokenArrow(name, from, *answer, *broken);
          continue;
        }
        if (index < 0) continue;
        const bool taken = !input_.coverage || Taken(record, i, slot);
        std::vector<std::string> rows = WrapText(*answer, kAnswerWidth, kAnswerRows);
        if (!taken) rows.push_back("(never taken)");
        out_ += "    " + from + " -> " + target(index) + " [label=" + DotRows(rows) +
                (taken ? std::string()
                       : std::string(", color=\"") + kUnreachedColour + "\", fontcolor=\"" +
                             kUnreachedColour + "\", style=dashed") +
                "];\n";
      }
      return;
    }
    // A jump leaves by nextIndex alone: a broken or negative target ends here and does not fall
    // back to the next message.
    if (line.jumpToIndex) {
      if (const engine::DataError* broken = TargetError(source, i, "nextIndex")) {
        BrokenArrow(name, from, "jumps to", *broken);
        return;
      }
      if (line.nextIndex < 0) return;
      out_ += "    " + from + " -> " + target(line.nextIndex) + " [label=\"jumps\"];\n";
      return;
    }
    // For the last message i + 1 equals the count, which target turns into completed: with 3
    // messages, message 2 gives 3.
    out_ += "    " + from + " -> " +
            target(static_cast<std::int32_t>(std::min<std::size_t>(i + 1, count))) + ";\n";
  }

  // Which voice messages and calls a player with the sound off can follow: the start of what
  // they say; those without one carry the check's note instead.
  static std::string TranscriptRow(const Transcript& transcript) {
    return "transcript: \"" + Excerpt(transcript.FullText(), 24) + "\"";
  }

  void Call(const MessageSO& conversation, const std::string& file) {
    if (!conversation.triggersPhoneCall) return;
    const std::string& name = conversation.name;
    std::vector<std::string> rows{"☎ " +
                                  (conversation.callerCharacterSO
                                       ? conversation.callerCharacterSO->characterName
                                       : std::string("someone")) +
                                  " calls"};
    if (conversation.phoneCallClip) rows.push_back(conversation.phoneCallClip->key);
    if (!conversation.transcript.Empty()) rows.push_back(TranscriptRow(conversation.transcript));
    // Calls are counted by the key of their clip, so with coverage a call without a clip counts as
    // never rung.
    const bool rang =
        !input_.coverage || (conversation.phoneCallClip &&
                             Count(input_.coverage->Calls(), conversation.phoneCallClip->key) > 0);
    if (!rang) rows.push_back("never rang");
    out_ += "    " + Id(name, "call") + " [label=" + DotRows(rows) + ", shape=note, fillcolor=\"" +
            (rang ? "#E6F4EA" : kUnreachedFill) + "\"];\n";
    out_ += "    " + Id(name, "end") + " -> " + Id(name, "call") + ";\n";
    // Both kinds start at the call's box, which is why they are drawn here and not through
    // BrokenField, whose arrows start at the conversation.
    for (const engine::DataError& error : input_.loadErrors) {
      if (error.file == file &&
          (error.field == "callerCharacterSO" || error.field == "phoneCallClip"))
        BrokenArrow(name, Id(name, "call"), error.field == "phoneCallClip" ? "recording" : "caller",
                    error);
    }
  }

  // Between the conversations' boxes; the requirements that are broken are drawn in them.
  void Requirements(const MessageSO& conversation) {
    for (const MessageSO* requirement : conversation.messageRequirements) {
      if (requirement == nullptr) continue;
      out_ += "  " + Id(requirement->name, "end") + " -> " + DotQuoted(conversation.name) +
              " [label=\"unlocks\", style=dashed, color=\"#5B6B9A\"];\n";
    }  // An answer that opens it: from the line the answer leads to, inside its conversation's box.
    for (const std::string& answer : conversation.answerRequirements) {
      // Split at the last dot, so the conversation's name may hold dots itself: Part.One.yes is
      // label yes of Part.One.
      const std::size_t dot = answer.rfind('.');
      if (dot == std::string::npos) continue;  // check reports it
      const auto asked = input_.library->Find<MessageSO>(answer.substr(0, dot));
      if (!asked || asked->dialogueSO == nullptr) continue;
      const auto& lines = asked->dialogueSO->messages;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].label != answer.substr(dot + 1)) continue;
        out_ += "  " + Id(asked->name, std::to_string(i)) + " -> " + DotQuoted(conversation.name) +
                " [label=\"this answer unlocks\", style=dashed, color=\"#9A5B8E\"];\n";
      }
    }
  }

  void Queue(const ModerationQueue& queue, std::size_t index) {
    const std::string id = DotQuoted("queue/" + std::to_string(index));
    std::vector<std::string> rows{"Moderation queue",
                                  queue.imageSet.empty() ? "(no image set)" : queue.imageSet};
    const auto set = input_.library->Find<ImageSetSO>(queue.imageSet);
    if (set) rows.push_back(std::to_string(set->images.size()) + " pictures");
    rows.push_back(ShortFile(queue.file));
    out_ += "  " + id + " [label=" + DotRows(rows) +
            ", shape=box3d, style=filled, fillcolor=\"#FFF1D6\"" +
            (set ? std::string() : std::string(", color=\"") + kErrorColour + "\"") + "];\n";
    // An arrow is drawn only from a conversation the library has; for an unknown name Graphviz
    // would make up a box of its own.
    if (input_.library->Find<MessageSO>(queue.conversation)) {
      out_ += "  " + DotQuoted(queue.conversation) + " -> " + id +
              " [label=\"judged in\", style=dotted];\n";
    } else {
      const std::string mark = DotQuoted("queue/" + std::to_string(index) + "/broken");
      out_ += "  " + mark + " [label=" +
              DotRows(WrapText("✗ no conversation named '" + queue.conversation + "'", 30, 3)) +
              ", shape=plaintext, style=\"\", fontcolor=\"" + kErrorColour + "\"];\n";
      out_ += "  " + id + " -> " + mark + " [label=\"for\", color=\"" + kErrorColour +
              "\", style=dashed, arrowhead=tee];\n";
    }
  }

  // ---- findings -----------------------------------------------------------------------------

  static bool IsReferenceField(std::string_view field) {
    // These are the fields drawn with BrokenArrow, by BrokenField, Call and Arrows. A field added
    // here and not drawn there would lose its marks in the conversation's box, since Consumed
    // takes its findings out of them.
    return field == "characterSO" || field == "dialogueSO" || field == "callerCharacterSO" ||
           field == "phoneCallClip" || field == "messageRequirements" || field == "nextIndex" ||
           field == "choice.nextIndexA" || field == "choice.nextIndexB";
  }
  // Both sides must build the same text: the constructor from a load error as field, colon and
  // message, Consumed from a finding whose message has that form already, as in 'a.yaml:6:
  // characterSO: not found'.
  static std::string FindingKey(const std::string& file, int line, const std::string& message) {
    return file + ":" + std::to_string(line) + ": " + message;
  }
  bool Consumed(const ContentFinding& finding) const {
    return drawnAsBroken_.contains(FindingKey(finding.file, finding.line, finding.message));
  }

  // The line of the dialogue a finding of `file` at `line` is about: the last line that starts
  // at or before it.
  static std::optional<std::size_t> LineAt(const RecordSource* source, const std::string& file,
                                           int line) {
    // No message for a finding in another file, and none for a place above the first message,
    // where the record's own fields stand.
    if (source == nullptr || source->file != file || source->lines.empty() ||
        line < source->lines.front().line)
      return std::nullopt;
    // Relies on the lines being in file order. With messages starting at 10, 14 and 20, a finding
    // at 16 belongs to message 1 and one at 25 to message 2; the last message thus also takes what
    // stands after it.
    std::size_t found = 0;
    for (std::size_t i = 0; i < source->lines.size(); ++i)
      if (source->lines[i].line <= line) found = i;
    return found;
  }

  Marks LineMarks(const RecordSource* source, std::size_t index) const {
    Marks marks;
    if (source == nullptr) return marks;
    for (const ContentFinding& finding : input_.findings) {
      if (Consumed(finding)) continue;
      if (LineAt(source, finding.file, finding.line) == index) marks.Add(finding);
    }
    return marks;
  }

  Marks MarksOutsideLines(const std::string& file, const RecordSource* lines) const {
    Marks marks;
    for (const ContentFinding& finding : input_.findings) {
      if (finding.file != file || Consumed(finding)) continue;
      // The opposite test to LineMarks, so a finding in this file lands on a message or here, not
      // on both. When the dialogue is a record in a file of its own, LineAt matches nothing in
      // this file and the findings stay here.
      if (!LineAt(lines, finding.file, finding.line)) marks.Add(finding);
    }
    return marks;
  }

  // Findings in files that no conversation of the map was drawn from: records that did not
  // load, characters, image sets, dialogues nobody plays.
  void OtherFindings() {
    // Sorted by file, so equal input gives equal text. The pointers lead into input_.findings,
    // which is not changed meanwhile.
    std::map<std::string, std::vector<const ContentFinding*>> byFile;
    for (const ContentFinding& finding : input_.findings)
      if (!drawnFiles_.contains(finding.file)) byFile[finding.file].push_back(&finding);
    if (byFile.empty()) return;
    out_ +=
        "  subgraph \"cluster_/other\" {\n    label=\"Findings outside the conversations\"; "
        "labeljust=l; style=rounded; color=\"" +
        std::string(kErrorColour) + "\";\n";
    std::size_t index = 0;
    for (const auto& [file, findings] : byFile) {
      std::vector<std::string> rows{ShortFile(file)};
      bool error = false;
      for (const ContentFinding* finding : findings) {
        error = error || finding->severity == FindingSeverity::Error;
        const std::string where =
            finding->line > 0 ? "line " + std::to_string(finding->line) + ": " : "";
        for (std::string& row : WrapText(where + finding->message, 48, 3))
          rows.push_back(std::move(row));
      }
      out_ += "    " + DotQuoted("other/" + std::to_string(index++)) + " [label=" + DotRows(rows) +
              ", shape=note, style=filled, fillcolor=white, color=\"" +
              (error ? kErrorColour : kWarningColour) + "\", fontcolor=\"" +
              (error ? kErrorColour : kWarningColour) + "\"];\n";
    }
    out_ += "  }\n";
  }

  // ---- the key ------------------------------------------------------------------------------

  void Legend() {
    struct Row {
      std::string swatch;  // the attributes of the sample cell
      std::string text;
    };
    // Swatches and texts go into an HTML-like label as they are, so an ampersand or angle bracket
    // in a text must be written as an entity, as the unlock row below does.
    std::vector<Row> rows = {
        {std::string("BGCOLOR=\"") + kStartColour + "\"",
         "Start leads to what is available from the start"},
        {"BORDER=\"1\"", "a message; a choice's answers are its arrows"},
        {"BORDER=\"1\" STYLE=\"dashed\" COLOR=\"grey\"",
         "no path from the first message reaches it"},
        {std::string("BORDER=\"2\" COLOR=\"") + kErrorColour + "\"",
         "check reports an error here (✗)"},
        {std::string("BORDER=\"2\" COLOR=\"") + kWarningColour + "\"",
         "check reports a warning here (⚠)"},
    };
    // The fill for unreached parts occurs only with coverage, so its row is left out otherwise.
    if (input_.coverage)
      rows.push_back({std::string("BORDER=\"1\" BGCOLOR=\"") + kUnreachedFill + "\"",
                      "no playthrough reached it"});
    // The outer angle brackets delimit an HTML-like label in place of a quoted one; the last piece
    // below closes the table, the label and the statement.
    out_ +=
        "  \"/key\" [shape=plaintext, style=\"\", label=<<TABLE BORDER=\"1\" COLOR=\"grey60\" "
        "STYLE=\"rounded\" CELLBORDER=\"0\" CELLSPACING=\"4\" CELLPADDING=\"3\">"
        "<TR><TD COLSPAN=\"2\" ALIGN=\"LEFT\"><B>Key</B></TD></TR>";
    for (const Row& row : rows)
      out_ += "<TR><TD WIDTH=\"36\" " + row.swatch + "> </TD><TD ALIGN=\"LEFT\">" + row.text +
              "</TD></TR>";
    out_ +=
        "<TR><TD><FONT COLOR=\"#5B6B9A\">- - &gt;</FONT></TD><TD ALIGN=\"LEFT\">completing "
        "one unlocks the next</TD></TR>";
    out_ += std::string("<TR><TD><FONT COLOR=\"") + kErrorColour +
            "\">- - |</FONT></TD><TD ALIGN=\"LEFT\"><FONT COLOR=\"" + kErrorColour +
            "\">a broken reference: ✗ what is missing</FONT></TD></TR></TABLE>>];\n";
  }

  // ---- coverage -----------------------------------------------------------------------------

  const StoryCoverage::Conversation* Record(const std::string& name) const {
    // Null means two things, no coverage or a conversation it does not know, so callers test
    // input_.coverage to tell them apart.
    return input_.coverage ? input_.coverage->Find(name) : nullptr;
  }
  static std::int64_t Count(const std::map<std::int32_t, std::int64_t>& counts, std::size_t index) {
    const auto it = counts.find(static_cast<std::int32_t>(index));
    return it == counts.end() ? 0 : it->second;
  }
  static std::int64_t Count(const StoryCoverage::Counts& counts, const std::string& key) {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
  }
  static bool Taken(const StoryCoverage::Conversation* record, std::size_t index, int slot) {
    if (record == nullptr) return false;
    const auto it = record->answers.find(static_cast<std::int32_t>(index));
    return it != record->answers.end() && it->second[static_cast<std::size_t>(slot)] > 0;
  }
  bool Collected(const engine::PictureAsset& picture) const {
    // Needs coverage: Lines calls it only after testing that there is some.
    return Count(input_.coverage->Pictures(), picture.key) > 0;
  }

  const engine::DataError* TargetError(const RecordSource* source, std::size_t index,
                                       const char* field) const {
    // No source or no recorded line means no place to match, so the caller draws its arrow from
    // the index alone.
    if (source == nullptr || index >= source->lines.size()) return nullptr;
    // -1 stands in for a field the file does not give, so it does not match an error at a real
    // line. The line is compared as well as the field, since several messages can have a broken
    // nextIndex.
    const int at = source->lines[index].fields.LineOf(field, -1);
    for (const engine::DataError& error : input_.loadErrors)
      if (error.file == source->file && error.field == field && error.line == at) return &error;
    return nullptr;
  }

  // The file as a designer names it: from its folder of the assets on ("conversations/...",
  // "scenes/...").
  static std::string ShortFile(const std::string& file) {
    // The last occurrence counts, so a folder of the same name higher up does no harm.
    // 'assets/content/conversations/Hello.yaml' has '/content/' at 6 and, 9 characters on, gives
    // 'conversations/Hello.yaml'; 'assets/scenes/PlayScene.yaml' keeps its folder and gives
    // 'scenes/PlayScene.yaml'.
    for (const char* folder : {"/content/", "/scenes/", "/templates/"}) {
      const std::size_t at = file.rfind(folder);
      if (at == std::string::npos) continue;
      const std::string_view name(folder);
      return name == "/content/" ? file.substr(at + name.size()) : file.substr(at + 1);
    }
    return file;
  }

  const StoryMapInput& input_;
  std::string out_;
  std::set<std::string> drawnFiles_;
  std::set<std::string> drawnAsBroken_;  // findings that are drawn as broken references
  std::size_t brokenMarks_ = 0;
};

}  // namespace

// Works on a copy of the input, so that a missing library can be replaced without touching the
// caller's; the copy outlives the writer, which holds it by reference.
std::string StoryMap(const StoryMapInput& input) {
  // Lets the drawing code use the library pointer without testing it; the map then has no
  // conversations.
  static const ContentLibrary kNone;
  StoryMapInput safe = input;
  if (safe.library == nullptr) safe.library = &kNone;
  return MapWriter(safe).Write();
}

}  // namespace game
