/*
 * Turns a StoryCoverage into indented JSON and back, and reads, writes and vets the files that
 * hold it. Writing runs through CoverageText, which builds one JSON tree from the small helpers
 * and prints it. Reading runs through ParseCoverage, whose helpers throw a Refusal at the first
 * bad value; it is caught there and becomes an error text beside an empty coverage.
 * ReadCoverageFile and CoverageTargetProblem both judge a file by ParseCoverage, so a file is
 * accepted for replacement by the same rules as for reading.
 */
#include "game/content/coverage_file.h"

#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/io/json.h"
#include "engine/io/text_file.h"

namespace game {

namespace {

using engine::Json;

Json CountsJson(const StoryCoverage::Counts& counts) {
  Json object = Json::object();
  for (const auto& [key, count] : counts) object[key] = count;
  return object;
}

// JSON member names are strings, so line indexes are written in decimal, 12 as "12"; LineOf turns
// them back when the record is read.
Json ConversationJson(const StoryCoverage::Conversation& conversation) {
  Json lines = Json::object();
  for (const auto& [line, count] : conversation.lines) lines[std::to_string(line)] = count;
  Json answers = Json::object();
  for (const auto& [line, taken] : conversation.answers)
    answers[std::to_string(line)] = Json::array({taken[0], taken[1]});
  return Json{{"opened", conversation.opened},
              {"completed", conversation.completed},
              {"lines", std::move(lines)},
              {"answers", std::move(answers)}};
}

// Why a record is refused; thrown inside the reader only, caught at its edge.
struct Refusal {
  std::string why;
};

// The parser stores whole numbers without a sign as unsigned, so those are tried first and capped
// at the signed maximum: 9223372036854775808 reads as 9223372036854775807 instead of wrapping to a
// negative count. -1, 2.5 and "3" are refused.
std::int64_t CountOf(const Json& value, const std::string& where) {
  if (value.is_number_unsigned()) {
    const auto count = value.get<std::uint64_t>();
    return count > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(count);
  }
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::int64_t>();
  throw Refusal{where + " must be a whole number from 0"};
}

// The number must use up the whole key: "12" gives 12, while "12a" stops early, "-1" is negative
// and "99999999999" does not fit 32 bits, so these three are refused.
std::int32_t LineOf(const std::string& key, const std::string& where) {
  std::int32_t line = -1;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), line);
  if (key.empty() || error != std::errc() || end != key.data() + key.size() || line < 0)
    throw Refusal{where + " has \"" + key + "\" where a line index (0, 1, ...) belongs"};
  return line;
}

// A missing member reads as an empty object, which lets callers loop without asking whether it is
// there. That object is static because a reference to it is returned; otherwise the reference
// points into `parent`, which must outlive its use.
const Json& ObjectAt(const Json& parent, const char* member, const std::string& where) {
  static const Json kEmpty = Json::object();
  const auto it = parent.find(member);
  if (it == parent.end()) return kEmpty;
  if (!it->is_object()) throw Refusal{where + "\"" + member + "\" must be an object"};
  return *it;
}

void ReadCounts(const Json& object, const std::string& where, StoryCoverage::Counts& into) {
  for (const auto& [key, value] : object.items())
    into[key] = AddCounts(into[key], CountOf(value, where + " \"" + key + "\""));
}

// The shape is checked before Entry is called, and missing members leave the entry's own values
// alone. A refusal further down leaves the entry half filled, which is why ParseCoverage drops the
// coverage when it catches one.
void ReadConversation(const std::string& name, const Json& value, StoryCoverage& coverage) {
  const std::string where = "conversation \"" + name + "\"";
  if (!value.is_object()) throw Refusal{where + " must be an object"};
  StoryCoverage::Conversation& entry = coverage.Entry(name);
  if (const auto it = value.find("opened"); it != value.end())
    entry.opened = CountOf(*it, where + " \"opened\"");
  if (const auto it = value.find("completed"); it != value.end())
    entry.completed = CountOf(*it, where + " \"completed\"");
  for (const auto& [key, count] : ObjectAt(value, "lines", where + " ").items())
    entry.lines[LineOf(key, where + " \"lines\"")] = CountOf(count, where + " line " + key);
  for (const auto& [key, pair] : ObjectAt(value, "answers", where + " ").items()) {
    const std::string answerWhere = where + " answers of line " + key;
    // Checked before pair[0] and pair[1] are read below.
    if (!pair.is_array() || pair.size() != 2)
      throw Refusal{answerWhere + " must be a pair of counts: [first, second]"};
    entry.answers[LineOf(key, where + " \"answers\"")] = {CountOf(pair[0], answerWhere),
                                                          CountOf(pair[1], answerWhere)};
  }
}

}  // namespace

std::string CoverageText(const StoryCoverage& coverage) {
  Json conversations = Json::object();
  for (const auto& [name, conversation] : coverage.Conversations())
    conversations[name] = ConversationJson(conversation);
  const Json record{{"unreadCoverage", kCoverageFormat},
                    {"conversations", std::move(conversations)},
                    {"pictures", CountsJson(coverage.Pictures())},
                    {"calls", CountsJson(coverage.Calls())},
                    {"transcripts", CountsJson(coverage.Transcripts())}};
  // Indented, so that two records can be compared line by line; names that are not UTF-8 are
  // written with replacement characters rather than refused.
  return record.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

CoverageParseResult ParseCoverage(std::string_view text) {
  CoverageParseResult result;
  engine::JsonParseResult parsed = engine::ParseJson(text, 8);
  if (!parsed.ok) {
    result.error = "it is not JSON (" + parsed.error + ")";
    return result;
  }
  const Json& root = parsed.value;
  // For a root that is not an object, root.end() serves as "not found", so a list and an object
  // without the member end in the same error.
  const auto format = root.is_object() ? root.find("unreadCoverage") : root.end();
  if (format == root.end()) {
    result.error = "it has no \"unreadCoverage\" member";
    return result;
  }
  // The kind is tested before the value is taken, so 1.0 and "1" are refused as formats too. The
  // replace handler keeps a string that is not UTF-8 from throwing while the message is built.
  if (!format->is_number_integer() || format->get<std::int64_t>() != kCoverageFormat) {
    result.error = "it is of format " +
                   format->dump(-1, ' ', false, Json::error_handler_t::replace) +
                   "; this one reads format " + std::to_string(kCoverageFormat);
    return result;
  }
  try {
    for (const auto& [name, value] : ObjectAt(root, "conversations", "").items())
      ReadConversation(name, value, result.coverage);
    ReadCounts(ObjectAt(root, "pictures", ""), "picture", result.coverage.MutablePictures());
    ReadCounts(ObjectAt(root, "calls", ""), "call", result.coverage.MutableCalls());
    // Records made before transcripts were counted have none, which reads as none shown.
    ReadCounts(ObjectAt(root, "transcripts", ""), "transcript",
               result.coverage.MutableTranscripts());
  } catch (const Refusal& refusal) {
    // Counts read before the refusal are already in the coverage; clearing it keeps a failed
    // result from passing on part of a record.
    result.coverage = {};
    result.error = refusal.why;
    return result;
  }
  result.ok = true;
  return result;
}

CoverageParseResult ReadCoverageFile(const std::filesystem::path& file) {
  const engine::ReadResult read = engine::ReadTextFile(file, kMaxCoverageFileBytes);
  if (!read.ok) return {false, {}, "cannot read " + file.string() + ": " + read.error};
  CoverageParseResult parsed = ParseCoverage(read.text);
  if (!parsed.ok) parsed.error = file.string() + " is not a coverage record: " + parsed.error;
  return parsed;
}

// The whole text is built in memory before the write begins.
engine::IoResult WriteCoverageFile(const std::filesystem::path& file,
                                   const StoryCoverage& coverage) {
  return engine::WriteTextFileAtomic(file, CoverageText(coverage));
}

std::string CoverageTargetProblem(const std::filesystem::path& file) {
  std::error_code error;
  // A bare file name has an empty parent path, which is not a directory, so "." is asked about
  // instead.
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, error))
    return "there is no folder " + folder.string() + " to keep " + file.string() + " in";
  if (!engine::FileExists(file)) return {};
  // Asked before reading, so that a folder is named as one rather than reported as a file that
  // cannot be read.
  if (std::filesystem::is_directory(file, error)) return file.string() + " is a folder";
  const engine::ReadResult read = engine::ReadTextFile(file, kMaxCoverageFileBytes);
  if (!read.ok) return "cannot read " + file.string() + ": " + read.error;
  const CoverageParseResult existing = ParseCoverage(read.text);
  if (!existing.ok)
    return file.string() + " is not a coverage record, so it is not replaced: " + existing.error;
  return {};
}

}  // namespace game
