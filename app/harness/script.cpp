/*
 * Turns a playthrough script's text into commands, settings and error messages, without playing
 * anything. ParseScript cuts the text into lines and hands those with content to ScriptParser,
 * which sends `seed` and `scene` to Setting, looks other verbs up in `kVerbs` and keeps a command
 * only if Check accepts it. A bad line adds an error and parsing goes on, so one pass gathers
 * mistakes from the whole script. The key and window size parsers are shared with the runner,
 * which converts the same words again when it plays them.
 */
#include "app/harness/script.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "engine/core/float_chars.h"

namespace unread {

namespace {

enum class Argument { None, One, Text };

struct VerbShape {
  std::string_view verb;
  Argument argument;  // after the verb: nothing, one word, or a word and a text
  bool textRequired;  // for Argument::Text: an empty text is a mistake
};

// The verbs Line accepts, with the shape Check holds them to. A verb added here also needs a
// branch in the runner's RunOne, or its command parses and then fails when played.
constexpr std::array<VerbShape, 25> kVerbs = {{
    {"tap", Argument::One, false},
    {"tap-label", Argument::Text, true},
    {"press", Argument::One, false},
    {"release", Argument::One, false},
    {"key", Argument::One, false},
    {"type", Argument::Text, false},
    {"wait", Argument::One, false},
    {"frames", Argument::One, false},
    {"restart", Argument::None, false},
    {"preview", Argument::One, false},
    {"expect-log", Argument::Text, true},
    {"expect-active", Argument::One, false},
    {"expect-inactive", Argument::One, false},
    {"expect-absent", Argument::One, false},
    {"expect-count", Argument::Text, true},
    {"expect-text", Argument::Text, false},
    {"expect-picture", Argument::Text, true},
    {"expect-file", Argument::Text, true},
    {"expect-pref", Argument::Text, true},
    {"expect-sounding", Argument::One, false},
    {"expect-no-log", Argument::One, false},
    {"set-time-scale", Argument::One, false},
    {"screenshot", Argument::One, false},
    {"expect-clean-layout", Argument::One, false},
    {"dump-texts", Argument::Text, false},
}};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A carriage return is dropped at the end only, so scripts with Windows line endings parse the
  // same.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits off the first word.
std::string_view TakeWord(std::string_view& rest) {
  rest = Trim(rest);
  const std::size_t space = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, space);
  // Without the test for npos, adding 1 would wrap to 0 and give the same word back as the rest.
  // Only one separator is skipped here; further blanks go at the next Trim.
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  return word;
}

// The number must use up the whole text: for "2s" the parse stops at the "s", short of the end,
// and the word is refused.
bool IsNumber(std::string_view s) {
  double value = 0.0;
  const auto result = engine::FloatFromChars(s.data(), s.data() + s.size(), value);
  return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// Also false for a value too large for T, since from_chars then sets an error, and for a minus
// sign when T is unsigned, as for the seed.
template <class T>
bool ParseWhole(std::string_view s, T& value) {
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// A file of the data directory by its bare name: nothing a script writes can point elsewhere.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Parses one line per Line call and adds to the caller's result. It holds a reference to that
// result and a view of the file name, so both must outlive it.
class ScriptParser {
 public:
  ScriptParser(ScriptParseResult& result, std::string_view fileName)
      : result_(result), fileName_(fileName) {}

  void Line(std::string_view line, int lineNumber) {
    lineNumber_ = lineNumber;
    std::string_view rest = line;
    const std::string_view verb = TakeWord(rest);
    if (verb == "seed" || verb == "scene") {
      Setting(verb, rest);
      return;
    }
    const VerbShape* shape = nullptr;
    for (const VerbShape& candidate : kVerbs)
      if (candidate.verb == verb) shape = &candidate;
    if (!shape) {
      Fail("unknown command '" + std::string(verb) + "'");
      return;
    }
    ScriptCommand command;
    command.line = lineNumber;
    command.verb = std::string(verb);
    command.path = std::string(TakeWord(rest));
    // Blanks inside the text are kept, those around it are not: a script cannot ask for text that
    // starts or ends with a space.
    command.text = std::string(Trim(rest));
    if (Check(*shape, command)) result_.commands.push_back(std::move(command));
  }

 private:
  void Fail(const std::string& why) {
    result_.errors.push_back(std::string(fileName_) + ":" + std::to_string(lineNumber_) + ": " +
                             why);
  }

  void Setting(std::string_view verb, std::string_view rest) {
    const std::string name(verb);
    const std::string value(TakeWord(rest));
    // Counts accepted commands only, so a setting after a line that was refused still passes here.
    if (!result_.commands.empty()) {
      Fail(name + " must come before the first command: it applies from the start");
    } else if (value.empty()) {
      Fail(name + " needs an argument");
    } else if (!Trim(rest).empty()) {
      Fail(name + " takes one argument, got more: '" + std::string(Trim(rest)) + "'");
    } else if (verb == "seed") {
      std::uint64_t seed = 0;
      // The optional tells "not set" from a seed of 0, so a second `seed` line is caught even
      // after `seed 0`.
      if (result_.seed) {
        Fail("seed is set twice");
      } else if (!ParseWhole(value, seed)) {
        Fail("seed needs a whole number, got '" + value + "'");
      } else {
        result_.seed = seed;
      }
    } else if (result_.scene) {
      Fail("scene is set twice");
    } else {
      result_.scene = value;
    }
  }

  // Adds at most one error per command, as the first failed test returns. The shape is tested
  // before the content, so the tests further down can rely on a path being there.
  bool Check(const VerbShape& shape, const ScriptCommand& command) {
    if (shape.argument == Argument::None) {
      if (command.path.empty()) return true;
      // Line has already split the unwanted words into path and text; they are joined again for
      // the message, so "restart now please" reports 'now please'.
      const std::string extra =
          command.text.empty() ? command.path : command.path + " " + command.text;
      Fail(command.verb + " takes no argument, got '" + extra + "'");
      return false;
    }
    if (command.path.empty()) {
      Fail(command.verb + " needs an argument");
      return false;
    }
    if (shape.argument == Argument::Text && shape.textRequired && command.text.empty()) {
      Fail(command.verb + " needs a text");
      return false;
    }
    if (shape.argument == Argument::One && !command.text.empty()) {
      Fail(command.verb + " takes one argument, got more: '" + command.text + "'");
      return false;
    }
    // These verbs carry their number in the path field. The runner converts it later without
    // looking for errors, so a bad one has to stop here.
    const bool numeric =
        command.verb == "wait" || command.verb == "frames" || command.verb == "set-time-scale";
    if (numeric && !IsNumber(command.path)) {
      Fail(command.verb + " needs a number, got '" + command.path + "'");
      return false;
    }
    if (command.verb == "key" && !ParseKeyName(command.path)) {
      Fail(
          "key needs a key name (escape, back, enter, backspace, left, right, home or end), got '" +
          command.path + "'");
      return false;
    }
    // The size is the path for `expect-clean-layout` but the optional text for `dump-texts`, whose
    // path is the file; an empty text there is accepted.
    if ((command.verb == "expect-clean-layout" && !ParseWindowSize(command.path)) ||
        (command.verb == "dump-texts" && !command.text.empty() && !ParseWindowSize(command.text))) {
      Fail(command.verb + " needs a window size such as 720x1280, got '" +
           (command.verb == "dump-texts" ? command.text : command.path) + "'");
      return false;
    }
    int count = 0;
    // `count` serves only this test; the command keeps the text and the runner converts it again.
    if (command.verb == "expect-count" && (!ParseWhole(command.text, count) || count < 0)) {
      Fail("expect-count needs a whole number of children, got '" + command.text + "'");
      return false;
    }
    if (command.verb == "expect-file" && !IsPlainFileName(command.path)) {
      Fail("expect-file needs the name of a file in the data directory, got '" + command.path +
           "'");
      return false;
    }
    if ((command.verb == "expect-log" || command.verb == "expect-no-log") &&
        command.path != "info" && command.path != "warning" && command.path != "error") {
      Fail(command.verb + " needs a level (info, warning or error), got '" + command.path + "'");
      return false;
    }
    return true;
  }

  ScriptParseResult& result_;
  std::string_view fileName_;
  int lineNumber_ = 0;
};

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

// For "720x1280" the split at the first "x" gives 720 and 1280. In "720x1280x2" the second part is
// "1280x2", which is not a whole number, so nothing is returned.
std::optional<engine::Vec2> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int width = 0;
  int height = 0;
  const std::string_view w = text.substr(0, x);
  const std::string_view h = text.substr(x + 1);
  if (!ParseWhole(w, width) || !ParseWhole(h, height) || width <= 0 || height <= 0)
    return std::nullopt;
  return engine::Vec2{static_cast<float>(width), static_cast<float>(height)};
}

ScriptParseResult ParseScript(std::string_view text, std::string_view fileName) {
  ScriptParseResult result;
  ScriptParser parser(result, fileName);
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the remaining text is then set to empty, which ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file as an editor shows it.
    ++lineNumber;
    line = Trim(line);
    // A '#' starts a comment only as the first character after blanks; later in a line it belongs
    // to the command.
    if (line.empty() || line.front() == '#') continue;
    parser.Line(line, lineNumber);
  }
  // Commands that parsed are returned even when other lines failed, so a caller must look at
  // `errors` before playing them.
  return result;
}

}  // namespace unread
