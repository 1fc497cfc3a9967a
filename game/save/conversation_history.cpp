/*
 * Turns the finished conversations into JSON text and back, and keeps the list free of repeated
 * names. Reading goes down in layers: ParseConversationHistory finds the list, ReadConversation
 * takes each entry and ReadStep each step, with ReadEach looping at both levels. A refusal at the
 * bottom passes up as false with its error text, so one bad step refuses the whole parse. Parsed
 * conversations go through Record as played ones do, so both obey the same rule on names.
 */
#include "game/save/conversation_history.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "engine/io/json.h"

namespace game {

namespace {

using engine::Json;

struct KindName {
  HistoryStepKind kind;
  std::string_view name;
};
// Both directions use this table. The names stand in saved files, so changing one makes ReadStep
// refuse files written with the old name.
constexpr std::array<KindName, 5> kKindNames = {{
    {HistoryStepKind::TimeMarker, "time"},
    {HistoryStepKind::Text, "text"},
    {HistoryStepKind::Picture, "picture"},
    {HistoryStepKind::Voice, "voice"},
    {HistoryStepKind::Answer, "answer"},
}};

// A kind without a row is written as "text", which the reader accepts.
std::string_view NameOf(HistoryStepKind kind) {
  for (const KindName& entry : kKindNames)
    if (entry.kind == kind) return entry.name;
  return "text";
}

std::optional<HistoryStepKind> KindNamed(std::string_view name) {
  for (const KindName& entry : kKindNames)
    if (entry.name == name) return entry.kind;
  return std::nullopt;
}

// An absent member is no error and leaves `out` as it was; only a member of another type is
// refused.
bool ReadString(const Json& object, const char* member, std::string& out) {
  const Json* value = FindSaveMember(object, member);
  if (value == nullptr) return true;
  if (!value->is_string()) return false;
  out = value->get<std::string>();
  return true;
}

// Null has two meanings, told apart by `ok`: true when the member is absent, false when it is
// there but not a list.
const Json* ListMember(const Json& object, const char* member, bool& ok) {
  const Json* value = FindSaveMember(object, member);
  ok = value == nullptr || value->is_array();
  return ok ? value : nullptr;
}

// Reads each item of `list` (none when it is absent) through `read` and hands it to `keep`;
// the first item refused stops the reading.
template <class Item, class Read, class Keep>
bool ReadEach(const Json* list, std::string& error, Read read, Keep keep) {
  if (list == nullptr) return true;
  for (const Json& value : *list) {
    Item item;
    if (!read(value, item, error)) return false;
    keep(std::move(item));
  }
  return true;
}

bool ReadStep(const Json& value, HistoryStep& step, std::string& error) {
  std::string kind;
  if (!value.is_object() || !ReadString(value, "kind", kind) ||
      !ReadString(value, "text", step.text) || !ReadString(value, "asset", step.asset)) {
    error = "a step is not an object of strings";
    return false;
  }
  // A step without a "kind" passes ReadString with an empty string and is refused here, as no row
  // has an empty name.
  const std::optional<HistoryStepKind> known = KindNamed(kind);
  if (!known) {
    error = "a step's kind \"" + kind + "\" is not one of time, text, picture, voice, answer";
    return false;
  }
  step.kind = *known;
  return true;
}

bool ReadConversation(const Json& value, FinishedConversation& finished, std::string& error) {
  bool listOk = true;
  // For a value that is no object, listOk stays true, so the test below asks is_object again.
  const Json* steps = value.is_object() ? ListMember(value, "steps", listOk) : nullptr;
  if (!value.is_object() || !ReadString(value, "name", finished.name) || !listOk) {
    error = "a conversation is not an object with a name and a list of steps";
    return false;
  }
  return ReadEach<HistoryStep>(
      steps, error, ReadStep, [&](HistoryStep step) { finished.steps.push_back(std::move(step)); });
}

}  // namespace

// Recording A again in the list A, B, C gives B, C, A: the old run is erased first and the new one
// goes to the end.
void ConversationHistory::Record(FinishedConversation finished) {
  std::erase_if(conversations,
                [&](const FinishedConversation& kept) { return kept.name == finished.name; });
  conversations.push_back(std::move(finished));
}

// The pointer leads into the vector, so a later Record can leave it dangling; use it before the
// history changes.
const FinishedConversation* ConversationHistory::Find(std::string_view name) const {
  const auto it = std::find_if(conversations.begin(), conversations.end(),
                               [&](const FinishedConversation& kept) { return kept.name == name; });
  return it == conversations.end() ? nullptr : &*it;
}

std::string ToJsonText(const ConversationHistory& history) {
  Json list = Json::array();
  for (const FinishedConversation& finished : history.conversations) {
    Json steps = Json::array();
    for (const HistoryStep& step : finished.steps) {
      Json item = Json::object();
      item["kind"] = std::string(NameOf(step.kind));
      // An empty text or asset is left out, and reading it back gives the same empty string.
      if (!step.text.empty()) item["text"] = step.text;
      if (!step.asset.empty()) item["asset"] = step.asset;
      steps.push_back(std::move(item));
    }
    Json conversation = Json::object();
    conversation["name"] = finished.name;
    conversation["steps"] = std::move(steps);
    list.push_back(std::move(conversation));
  }
  Json object = Json::object();
  object["conversations"] = std::move(list);
  return engine::DumpCompact(object);
}

SaveRecordParse<ConversationHistory> ParseConversationHistory(std::string_view text) {
  return ParseSaveRecord<ConversationHistory>(
      text, [](const Json& object, ConversationHistory& history, std::string& error) {
        bool listOk = true;
        // Without the member, list is null and listOk true, so ReadEach keeps nothing and the
        // history comes out empty.
        const Json* list = ListMember(object, "conversations", listOk);
        if (!listOk) {
          error = "member \"conversations\" is not a list";
          return false;
        }
        // A file edited by hand may name one twice: the later run is the one that counts.
        return ReadEach<FinishedConversation>(
            list, error, ReadConversation,
            [&](FinishedConversation finished) { history.Record(std::move(finished)); });
      });
}

}  // namespace game
