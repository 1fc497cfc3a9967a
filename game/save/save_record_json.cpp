/*
 * Turns save records into compact JSON text and reads them back. Writing fills one object and
 * dumps it. Reading hands ParseSaveRecord a small lambda per record type, which runs after
 * ParseSaveObject has produced an object and pulls out the fields through ReadMember. The first
 * field that is refused ends the read, and its message becomes the parse error. Both directions
 * share the same key constants, so what is written is found again.
 */
#include "game/save/save_record_json.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/io/json.h"

namespace game {

namespace {

using engine::Json;

// These names are the format on disk. Renaming one makes files already written load without an
// error but with that field at its default, since an absent member is accepted.
constexpr std::string_view kCompletedMessages = "completedMessages";
constexpr std::string_view kPendingMessages = "pendingMessages";
constexpr std::string_view kCollectedImageNames = "collectedImageNames";
constexpr std::string_view kNewImageCount = "newImageCount";
constexpr std::string_view kBackgroundImageName = "backgroundImageName";

// Reads member `name` through `take`, which refuses a value that is not `what`; an absent or
// null member leaves the field at its default.
template <class Take>
bool ReadMember(const Json& object, std::string_view name, std::string_view what,
                std::string& error, Take take) {
  const Json* value = FindSaveMember(object, name);
  if (value == nullptr || take(*value)) return true;
  error = "member \"" + std::string(name) + "\" is not " + std::string(what);
  return false;
}

// Order, duplicates and empty strings are kept. On a refusal `out` may be partly filled: ["a", 5]
// adds "a" and then fails. ParseSaveRecord drops its local record in that case, so the partial
// list goes no further.
bool ReadStringList(const Json& object, std::string_view name, std::vector<std::string>& out,
                    std::string& error) {
  return ReadMember(object, name, "a list of strings", error, [&](const Json& value) {
    if (!value.is_array()) return false;
    out.reserve(value.size());
    for (const Json& item : value) {
      if (!item.is_string()) return false;
      out.push_back(item.get<std::string>());
    }
    return true;
  });
}

bool ReadInt32(const Json& object, std::string_view name, std::int32_t& out, std::string& error) {
  return ReadMember(object, name, "a 32-bit integer", error, [&](const Json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    bool inRange = false;
    // The unsigned case must come first, because is_number_integer is also true for unsigned
    // values. Read as signed, 18446744073709551615 would become -1 and pass the range test. Here
    // 2147483647 is accepted and 2147483648 refused; a fraction such as 1.5 matches neither branch
    // and is refused too.
    if (value.is_number_unsigned()) {
      inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      inRange = number >= kMin && number <= kMax;
    }
    if (inRange) out = static_cast<std::int32_t>(value.get<std::int64_t>());
    return inRange;
  });
}

// An empty string is a value of its own: "" sets the optional, while null or an absent member
// leaves it unset.
bool ReadOptionalString(const Json& object, std::string_view name, std::optional<std::string>& out,
                        std::string& error) {
  return ReadMember(object, name, "a string", error, [&](const Json& value) {
    if (value.is_string()) out = value.get<std::string>();
    return value.is_string();
  });
}

}  // namespace

// The pointer leads into `object`, so it must not be used after that object is changed or
// destroyed.
const Json* FindSaveMember(const Json& object, std::string_view name) {
  const auto it = object.find(std::string(name));
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string ToJsonText(const MessageCompletionData& data) {
  Json object = Json::object();
  object[std::string(kCompletedMessages)] = data.completedMessages;
  object[std::string(kPendingMessages)] = data.pendingMessages;
  return engine::DumpCompact(object);
}

std::string ToJsonText(const GalleryData& data) {
  Json object = Json::object();
  object[std::string(kCollectedImageNames)] = data.collectedImageNames;
  object[std::string(kNewImageCount)] = data.newImageCount;
  return engine::DumpCompact(object);
}

std::string ToJsonText(const BackgroundData& data) {
  Json object = Json::object();
  if (data.backgroundImageName) {
    object[std::string(kBackgroundImageName)] = *data.backgroundImageName;
  } else {
    // Having no image is written as an explicit null, so the member is present in the text either
    // way; FindSaveMember reads it back as absent and the optional stays unset.
    object[std::string(kBackgroundImageName)] = nullptr;
  }
  return engine::DumpCompact(object);
}

// `object` is assigned only on success. Valid JSON of another kind, such as [] or 5, is refused
// here, so the field readers can rely on having an object.
bool ParseSaveObject(std::string_view text, engine::Json& object, std::string& error) {
  engine::JsonParseResult parsed = engine::ParseJson(text);
  if (!parsed.ok) {
    error = std::move(parsed.error);
    return false;
  }
  if (!parsed.value.is_object()) {
    error = "the text is not a JSON object";
    return false;
  }
  object = std::move(parsed.value);
  return true;
}

SaveRecordParse<MessageCompletionData> ParseMessageCompletionData(std::string_view text) {
  return ParseSaveRecord<MessageCompletionData>(
      text, [](const Json& object, MessageCompletionData& record, std::string& error) {
        // The && stops at the first bad member, so the error names that one and the second list is
        // not read.
        return ReadStringList(object, kCompletedMessages, record.completedMessages, error) &&
               ReadStringList(object, kPendingMessages, record.pendingMessages, error);
      });
}

SaveRecordParse<GalleryData> ParseGalleryData(std::string_view text) {
  return ParseSaveRecord<GalleryData>(
      text, [](const Json& object, GalleryData& record, std::string& error) {
        return ReadStringList(object, kCollectedImageNames, record.collectedImageNames, error) &&
               ReadInt32(object, kNewImageCount, record.newImageCount, error);
      });
}

SaveRecordParse<BackgroundData> ParseBackgroundData(std::string_view text) {
  return ParseSaveRecord<BackgroundData>(
      text, [](const Json& object, BackgroundData& record, std::string& error) {
        return ReadOptionalString(object, kBackgroundImageName, record.backgroundImageName, error);
      });
}

}  // namespace game
