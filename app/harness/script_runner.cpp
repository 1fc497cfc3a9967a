/*
 * Plays a parsed script against the harness, one command after another. RunScript turns away a
 * script with parse errors, then RunOne maps each verb to a harness call, and the VerbResult
 * decides whether the next command runs. ExpectedLogLines collects the script's `expect-log` pairs
 * without playing anything.
 */
#include "app/harness/script_runner.h"

#include <charconv>
#include <cstdint>

#include "app/harness/conversation_preview_launch.h"
#include "engine/core/float_chars.h"

namespace unread {

namespace {

// Does not look at the parse result: the script parser has already refused words that are not
// numbers.
double Number(const std::string& text) {
  double value = 0.0;
  engine::FloatFromChars(text.data(), text.data() + text.size(), value);
  return value;
}

// Anything but "warning" and "error" counts as info; the parser lets only "info" through besides
// those two.
engine::LogLevel Level(const std::string& name) {
  if (name == "warning") return engine::LogLevel::Warning;
  if (name == "error") return engine::LogLevel::Error;
  return engine::LogLevel::Info;
}

VerbResult RunOne(Harness& harness, const ScriptCommand& c) {
  if (c.verb == "tap") return harness.Tap(c.path);
  if (c.verb == "preview") return OpenPreview(harness, c.path);
  if (c.verb == "tap-label") return harness.TapLabel(c.path, c.text);
  if (c.verb == "type") return harness.Type(c.path, c.text);
  if (c.verb == "press") return harness.Press(c.path);
  if (c.verb == "release") return harness.Release(c.path);
  if (c.verb == "key") {
    // The parser has checked the name.
    if (const auto key = ParseKeyName(c.path)) harness.Key(*key);
    return VerbResult::Pass();
  }
  if (c.verb == "wait") {
    harness.Wait(Number(c.path));
    return VerbResult::Pass();
  }
  if (c.verb == "frames") {
    // The parser accepts fractions here and the cast drops them: `frames 2.5` asks for 2 frames.
    harness.Frames(static_cast<int>(Number(c.path)));
    return VerbResult::Pass();
  }
  if (c.verb == "restart") return harness.Restart();
  if (c.verb == "expect-log") return harness.ExpectLog(Level(c.path), c.text);
  if (c.verb == "expect-active") return harness.ExpectActive(c.path);
  if (c.verb == "expect-inactive") return harness.ExpectInactive(c.path);
  if (c.verb == "expect-absent") return harness.ExpectAbsent(c.path);
  if (c.verb == "expect-count")
    return harness.ExpectCount(c.path, static_cast<int>(Number(c.text)));
  if (c.verb == "expect-file") return harness.ExpectFile(c.path, c.text);
  if (c.verb == "expect-text") return harness.ExpectText(c.path, c.text);
  if (c.verb == "expect-picture") return harness.ExpectPicture(c.path, c.text);
  if (c.verb == "expect-pref") return harness.ExpectPreference(c.path, c.text);
  if (c.verb == "expect-sounding") return harness.ExpectSounding(c.path);
  if (c.verb == "expect-no-log") return harness.ExpectNoLog(Level(c.path));
  if (c.verb == "set-time-scale") {
    harness.SetTimeScale(Number(c.path));
    return VerbResult::Pass();
  }
  if (c.verb == "screenshot") return harness.Screenshot(c.path);
  // The parser has checked the sizes.
  if (c.verb == "expect-clean-layout")
    return harness.ExpectCleanLayout(ParseWindowSize(c.path).value_or(engine::Vec2{}));
  if (c.verb == "dump-texts")
    return harness.DumpTexts(c.path, c.text.empty() ? std::nullopt : ParseWindowSize(c.text));
  // Reached when the parser's verb table has a verb that no branch above handles.
  return VerbResult::Fail("unknown command");
}

}  // namespace

PlaythroughLog::Wanted ExpectedLogLines(const ScriptParseResult& script) {
  PlaythroughLog::Wanted wanted;
  // Uses the same Level conversion and text that RunOne passes to ExpectLog, so both name the same
  // lines.
  for (const ScriptCommand& command : script.commands)
    if (command.verb == "expect-log") wanted.emplace(Level(command.path), command.text);
  return wanted;
}

ScriptOutcome RunScript(Harness& harness, const ScriptParseResult& script,
                        const std::string& fileName) {
  ScriptOutcome outcome;
  // One parse error is enough to play nothing: the first is reported and `commandsRun` stays 0.
  if (!script.errors.empty()) {
    outcome.ok = false;
    outcome.message = script.errors.front();
    return outcome;
  }
  for (const ScriptCommand& command : script.commands) {
    const VerbResult result = RunOne(harness, command);
    // Counted before the result is looked at, so the failing command is included: a failure at the
    // third command leaves 3.
    ++outcome.commandsRun;
    if (!result.ok) {
      outcome.ok = false;
      // Rebuilds the command from its parts, giving for instance "a.txt:7: expect-count List 3: "
      // and then the harness's reason.
      outcome.message = fileName + ":" + std::to_string(command.line) + ": " + command.verb + " " +
                        command.path + (command.text.empty() ? "" : " " + command.text) + ": " +
                        result.message;
      return outcome;
    }
  }
  return outcome;
}

}  // namespace unread
