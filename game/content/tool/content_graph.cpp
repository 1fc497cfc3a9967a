#include "game/content/tool/content_graph.h"

#include <cstddef>
#include <string_view>

#include "game/content/tool/dialogue_paths.h"
#include "game/content/tool/dot_text.h"
#include "game/content/tool/story_text.h"

namespace game {
namespace {

std::string Dot(std::string_view text) {
  return DotQuoted(text);
}

std::string Shortened(std::string_view text, std::size_t longest = 32) {
  return Excerpt(text, longest);
}

// Node ids join the conversation's name and the line with '/', which no record name holds.
std::string LineId(const MessageSO& conversation, std::size_t index) {
  return Dot(conversation.name + "/" + std::to_string(index));
}
std::string EndId(const MessageSO& conversation) {
  return Dot(conversation.name + "/end");
}

std::string LineLabel(const Message& line, std::size_t index, const RecordSource* source) {
  std::string label = std::to_string(index) + " ";
  if (source && index < source->lines.size() && !source->lines[index].label.empty()) {
    label += "(" + source->lines[index].label + ") ";
  }
  switch (line.messageType) {
    case MessageType::Text:
      return label + Shortened(line.messageText);
    case MessageType::Image:
      return label + "[picture " + (line.messageImage ? line.messageImage->key : "none") + "]" +
             (line.saveToGallery ? " to gallery" : "");
    case MessageType::Audio:
      return label + "[voice " + (line.messageAudioClip ? line.messageAudioClip->key : "none") +
             "]";
    case MessageType::Choice:
      return label + "[choice]";
  }
  return label + "[type " + std::to_string(static_cast<int>(line.messageType)) + "]";
}

void WriteConversation(std::string& out, const MessageSO& conversation,
                       const ContentLibrary& library) {
  const std::string entry = Dot(conversation.name);
  std::string title = conversation.name;
  if (conversation.characterSO) title += " (" + conversation.characterSO->characterName + ")";
  out += "  subgraph " + Dot("cluster_" + conversation.name) + " {\n";
  out += "    label=" + Dot(title) + ";\n";
  out += "    " + entry + " [label=" + Dot(conversation.name) + ", style=\"rounded,bold\"];\n";
  std::string end = "completed";
  if (conversation.triggersPhoneCall) {
    end += ", then ";
    end += conversation.callerCharacterSO ? conversation.callerCharacterSO->characterName
                                          : std::string("someone");
    end += " calls";
  }
  out += "    " + EndId(conversation) + " [label=" + Dot(end) + ", shape=oval];\n";
  const DialogueSO* dialogue = conversation.dialogueSO;
  if (dialogue == nullptr) {
    out += "  }\n";
    return;
  }
  const DialoguePaths paths = TraceDialogue(*dialogue);
  const RecordSource* source = library.SourceOf(dialogue);
  const std::size_t count = dialogue->messages.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Message& line = dialogue->messages[i];
    out += "    " + LineId(conversation, i) + " [label=" + Dot(LineLabel(line, i, source));
    if (line.messageType == MessageType::Choice) out += ", shape=hexagon";
    if (!paths.reached[i]) out += ", style=\"rounded,dashed\", color=grey, fontcolor=grey";
    out += "];\n";
  }
  out += "    " + entry + " -> " + (count == 0 ? EndId(conversation) : LineId(conversation, 0)) +
         ";\n";
  for (std::size_t i = 0; i < count; ++i) {
    const Message& line = dialogue->messages[i];
    const auto targetId = [&](std::size_t next) {
      return next == kDialogueEnd ? EndId(conversation) : LineId(conversation, next);
    };
    if (line.messageType == MessageType::Choice) {
      // Written per answer rather than from NextLines so each edge carries its answer.
      for (const auto& [answer, target] :
           {std::pair{&line.choice.answerA, line.choice.nextIndexA},
            std::pair{&line.choice.answerB, line.choice.nextIndexB}}) {
        if (answer->empty() || target < 0) continue;
        const auto next = static_cast<std::size_t>(target);
        out += "    " + LineId(conversation, i) + " -> " +
               targetId(next >= count ? kDialogueEnd : next) +
               " [label=" + Dot(Shortened(*answer, 24)) + "];\n";
      }
      continue;
    }
    for (std::size_t next : NextLines(*dialogue, i)) {
      out += "    " + LineId(conversation, i) + " -> " + targetId(next) + ";\n";
    }
  }
  out += "  }\n";
}

}  // namespace

std::string ConversationGraph(const ContentLibrary& library) {
  std::string out =
      "digraph conversations {\n"
      "  graph [rankdir=TB, fontname=\"DejaVu Sans\"];\n"
      "  node [shape=box, style=rounded, fontname=\"DejaVu Sans\", fontsize=10];\n"
      "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
  const auto conversations = library.Conversations();
  for (const auto& conversation : conversations) WriteConversation(out, *conversation, library);
  for (const auto& conversation : conversations) {
    for (const MessageSO* requirement : conversation->messageRequirements) {
      if (requirement == nullptr) continue;
      out += "  " + EndId(*requirement) + " -> " + Dot(conversation->name) +
             " [label=\"unlocks\", style=dashed];\n";
    }
  }
  return out + "}\n";
}

}  // namespace game
