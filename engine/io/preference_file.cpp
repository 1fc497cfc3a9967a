/*
 * Converts preference entries to and from their JSON text, without touching a disk. Each value's
 * type is written as a name beside it, and that name picks the decoder on the way back. Floats
 * travel as hexadecimal text, and strings that JSON cannot hold travel as hex bytes, so both
 * survive a round trip. The decoders return nothing on bad input, which ParsePreferenceFile turns
 * into a rejection of the whole text.
 */
#include "engine/io/preference_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/float_chars.h"
#include "engine/io/json.h"
#include "engine/io/text_file.h"

namespace engine {

namespace {

constexpr std::int64_t kVersion = 1;
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kIntType = "int";
constexpr std::string_view kStringType = "string";
constexpr const char* kHexMember = "hex";
constexpr char kHexDigits[] = "0123456789abcdef";

// Returns -1 for anything but a lowercase digit, so uppercase hex is refused in escaped text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The sign is written by hand and the digits come from the absolute value, because the "0x" that
// to_chars leaves out belongs between them. -0.25 becomes "-0x" plus "1p-2", and negative zero
// keeps its sign.
std::string FormatFloat(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char digits[64];
  const auto [end, error] =
      FloatToChars(std::begin(digits), std::end(digits), std::fabs(value), std::chars_format::hex);
  (void)error;  // 64 characters hold any float
  return std::string(std::signbit(value) ? "-0x" : "0x") + std::string(digits, end);
}

// Reverses FormatFloat: the sign is taken off first and put back last, so "-0x1p-2" is read as
// 1p-2, or 0.25, and returned as -0.25.
std::optional<float> ParseFloat(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  float magnitude = 0;
  if (text == "inf") {
    magnitude = std::numeric_limits<float>::infinity();
  } else if (text == "nan") {
    magnitude = std::numeric_limits<float>::quiet_NaN();
  } else {
    // Requiring three characters leaves at least one after "0x", which the front() below relies
    // on.
    if (text.size() < 3 || text.substr(0, 2) != "0x") return std::nullopt;
    text.remove_prefix(2);
    // from_chars would take a sign or "inf" here too; only the digits we write are ours.
    if (HexValue(text.front()) < 0) return std::nullopt;
    const char* end = text.data() + text.size();
    const auto [stop, error] = FloatFromChars(text.data(), end, magnitude, std::chars_format::hex);
    // Stopping before the end means trailing characters, and they make the text invalid.
    if (error != std::errc() || stop != end) return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}

Json EncodeText(const std::string& text) {
  if (IsValidUtf8(text)) return text;
  std::string hex;
  hex.reserve(text.size() * 2);
  for (const char c : text) {
    // Without the cast, a byte above 0x7F could be negative where char is signed, and the shifted
    // value would index outside kHexDigits.
    const auto byte = static_cast<unsigned char>(c);
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0x0Fu];
  }
  Json encoded = Json::object();
  encoded[kHexMember] = std::move(hex);
  return encoded;
}

std::optional<std::string> DecodeText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // The contains check must precede the lookup: operator[] on a const Json requires the key to
  // exist.
  if (!value.is_object() || value.size() != 1 || !value.contains(kHexMember)) return std::nullopt;
  const Json& hexValue = value[kHexMember];
  if (!hexValue.is_string()) return std::nullopt;
  const auto& hex = hexValue.get_ref<const std::string&>();
  // An even length also keeps hex[i + 1] inside the string.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string text;
  text.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "c3" gives 12 * 16 + 3 = 195, one byte of the original text.
    text += static_cast<char>(high * 16 + low);
  }
  return text;
}

std::optional<std::int32_t> DecodeInt(const Json& value) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned numbers are compared before any narrowing, since a huge one read as int64 could wrap
  // to a value that seems in range. 2147483648 is refused here.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<std::int32_t>(number);
  }
  // A number written with a fraction, such as 3.0, is not an integer to the parser and is refused.
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < kMin || number > kMax) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

// An unknown type name gives nothing, just as a value that does not fit its type does.
std::optional<PreferenceValue> DecodeValue(std::string_view type, const Json& value) {
  if (type == kIntType) {
    if (auto number = DecodeInt(value)) return PreferenceValue(*number);
  } else if (type == kFloatType) {
    if (!value.is_string()) return std::nullopt;
    if (auto number = ParseFloat(value.get_ref<const std::string&>())) {
      return PreferenceValue(*number);
    }
  } else if (type == kStringType) {
    if (auto text = DecodeText(value)) return PreferenceValue(std::move(*text));
  }
  return std::nullopt;
}

PreferenceParseResult Reject(std::string error) {
  PreferenceParseResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

PreferenceParseResult ParsePreferenceFile(std::string_view text) {
  // Checked first, so oversized text never reaches the parser.
  if (text.size() > kMaxTextFileBytes) return Reject("file too large");
  JsonParseResult json = ParseJson(text);
  if (!json.ok) return Reject(json.error);
  const Json& root = json.value;
  if (!root.is_object()) return Reject("not a JSON object");
  const auto version = root.find("version");
  // The integer test matters because a version of 1.0 would compare equal to 1.
  if (version == root.end() || !version->is_number_integer() || *version != kVersion) {
    return Reject("missing or unknown version");
  }
  const auto entries = root.find("entries");
  if (entries == root.end() || !entries->is_array()) return Reject("no entries array");

  PreferenceParseResult result;
  std::size_t index = 0;
  for (const Json& entry : *entries) {
    // Entries are numbered from zero, so the third is reported as "entry 2".
    const std::string where = "entry " + std::to_string(index++);
    if (!entry.is_array() || entry.size() != 3 || !entry[1].is_string()) {
      return Reject(where + " is not [key, type, value]");
    }
    std::optional<std::string> key = DecodeText(entry[0]);
    if (!key) return Reject(where + " has a bad key");
    std::optional<PreferenceValue> value =
        DecodeValue(entry[1].get_ref<const std::string&>(), entry[2]);
    if (!value) return Reject(where + " has a bad value");
    // emplace leaves an existing entry alone and reports false, which is how a duplicate is
    // noticed. Keys are compared decoded, so a plain and a hex spelling of the same bytes collide.
    if (!result.entries.emplace(std::move(*key), std::move(*value)).second) {
      return Reject(where + " repeats a key");
    }
  }
  result.ok = true;
  return result;
}

// The map's iteration gives key order, and Json keeps insertion order, so equal entries give the
// same text.
std::string SerializePreferenceFile(const PreferenceEntries& entries) {
  Json list = Json::array();
  for (const auto& [key, value] : entries) {
    Json entry = Json::array();
    entry.push_back(EncodeText(key));
    if (const auto* number = std::get_if<float>(&value)) {
      entry.push_back(kFloatType);
      entry.push_back(FormatFloat(*number));
    } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
      entry.push_back(kIntType);
      entry.push_back(*integer);
    } else {
      entry.push_back(kStringType);
      entry.push_back(EncodeText(std::get<std::string>(value)));
    }
    list.push_back(std::move(entry));
  }
  Json root = Json::object();
  root["version"] = kVersion;
  root["entries"] = std::move(list);
  return DumpCompact(root);
}

}  // namespace engine
