#include "app/harness/script.h"

#include <array>
#include <charconv>

namespace unread {

namespace {

struct VerbShape {
  std::string_view verb;
  bool takesPath;
  bool takesText;
};

constexpr std::array<VerbShape, 14> kVerbs = {{
    {"tap", true, false},
    {"press", true, false},
    {"release", true, false},
    {"key", true, false},
    {"type", true, true},
    {"wait", true, false},
    {"frames", true, false},
    {"expect-log", true, true},
    {"expect-active", true, false},
    {"expect-inactive", true, false},
    {"expect-text", true, true},
    {"expect-picture", true, true},
    {"set-time-scale", true, false},
    {"screenshot", true, false},
}};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word.
std::string_view TakeWord(std::string_view& rest) {
  rest = Trim(rest);
  const std::size_t space = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  return word;
}

bool IsNumber(std::string_view s) {
  double value = 0.0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

}  // namespace

std::optional<engine::KeyCode> ParseKeyName(std::string_view name) {
  struct Named {
    std::string_view name;
    engine::KeyCode key;
  };
  static constexpr Named kKeys[] = {
      {"escape", engine::KeyCode::Escape}, {"back", engine::KeyCode::Back},
      {"enter", engine::KeyCode::Enter},   {"backspace", engine::KeyCode::Backspace},
      {"left", engine::KeyCode::Left},     {"right", engine::KeyCode::Right},
      {"home", engine::KeyCode::Home},     {"end", engine::KeyCode::End},
  };
  for (const Named& k : kKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

ScriptParseResult ParseScript(std::string_view text, std::string_view fileName) {
  ScriptParseResult result;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;

    auto fail = [&](const std::string& why) {
      result.errors.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why);
    };
    std::string_view rest = line;
    const std::string_view verb = TakeWord(rest);
    const VerbShape* shape = nullptr;
    for (const VerbShape& candidate : kVerbs)
      if (candidate.verb == verb) shape = &candidate;
    if (!shape) {
      fail("unknown command '" + std::string(verb) + "'");
      continue;
    }
    ScriptCommand command;
    command.line = lineNumber;
    command.verb = std::string(verb);
    command.path = std::string(TakeWord(rest));
    command.text = std::string(Trim(rest));
    if (command.path.empty()) {
      fail(command.verb + " needs an argument");
      continue;
    }
    if (shape->takesText && command.text.empty() && command.verb != "type" &&
        command.verb != "expect-text") {
      fail(command.verb + " needs a text");
      continue;
    }
    if (!shape->takesText && !command.text.empty()) {
      fail(command.verb + " takes one argument, got more: '" + command.text + "'");
      continue;
    }
    const bool numeric = command.verb == "wait" || command.verb == "frames" ||
                         command.verb == "set-time-scale";
    if (numeric && !IsNumber(command.path)) {
      fail(command.verb + " needs a number, got '" + command.path + "'");
      continue;
    }
    if (command.verb == "key" && !ParseKeyName(command.path)) {
      fail(
          "key needs a key name (escape, back, enter, backspace, left, right, home or end), got '" +
          command.path + "'");
      continue;
    }
    if (command.verb == "expect-log" && command.path != "info" && command.path != "warning" &&
        command.path != "error") {
      fail("expect-log needs a level (info, warning or error), got '" + command.path + "'");
      continue;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

}  // namespace unread
