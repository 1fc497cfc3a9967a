#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The process's log. Like the design's engine log it is reachable from everywhere, static file
// stores included; what a line looks like is the business of the sinks.
namespace Log {

using Sink = std::function<void(const LogEntry&)>;
using SinkId = int;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

SinkId AddSink(Sink sink);
void RemoveSink(SinkId id);

// Standard error on desktop and in tests, the system log on Android. Installed by default;
// tests that read the log usually turn it off to keep their output quiet.
void SetConsoleEnabled(bool enabled);
// When standard error goes to a file or a pipe rather than a terminal, writes it in blocks
// instead of a system call a line: a long headless playthrough logs millions of lines. Each
// warning or error is written out at once with everything before it, information lines at
// least every quarter second, and all of it at exit. Does nothing on a terminal.
void BufferConsoleWhenNotATerminal();

}  // namespace Log

// Records every line written while it lives. Tests read `entries`.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  // Whether any line at `level` contains `fragment`.
  bool ContainsFragment(LogLevel level, std::string_view fragment) const;
  void Clear() { entries_.clear(); }
  // Stops recording; the lines recorded so far stay.
  void Detach();

 private:
  std::vector<LogEntry> entries_;
  Log::SinkId id_;
};

}  // namespace engine
