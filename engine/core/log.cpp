/*
 * Passes each log line to the console, when that is enabled, and then to every registered sink, in
 * the order the sinks were added. All of it works on one process-wide state. LogCapture is itself
 * a sink: it registers on construction, collects copies of the entries and unregisters on
 * destruction, and its queries search what it collected.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {

struct SinkSlot {
  Log::SinkId id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkSlot> sinks;
  Log::SinkId nextId = 1;
  bool console = true;
};

// Built on first use, so a static object in another source file can log during its own
// construction, whatever the initialization order.
LogState& State() {
  static LogState state;
  return state;
}

void WriteConsole(const LogEntry& entry) {
#ifdef __ANDROID__
  const int priority = entry.level == LogLevel::Error     ? ANDROID_LOG_ERROR
                       : entry.level == LogLevel::Warning ? ANDROID_LOG_WARN
                                                          : ANDROID_LOG_INFO;
  __android_log_print(priority, "Unread", "%s", entry.text.c_str());
#else
  const std::string_view level = LogLevelName(entry.level);
  // The view carries its length and need not end in a zero byte, hence the explicit precision.
  std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(),
               entry.text.c_str());
#endif
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumeration, which reads as "info".
  return "info";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
  const LogEntry entry{level, std::string(text)};
  LogState& state = State();
  if (state.console) WriteConsole(entry);
  // A sink may remove itself while it runs; walk a copy.
  const std::vector<SinkSlot> sinks = state.sinks;
  // Because the copy is walked, a sink removed by an earlier one still receives this line, and a
  // sink added meanwhile receives only later ones.
  for (const SinkSlot& slot : sinks) slot.sink(entry);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

SinkId AddSink(Sink sink) {
  LogState& state = State();
  // Ids count up and are not handed out again after a removal, so an old id cannot remove a newer
  // sink.
  const SinkId id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void RemoveSink(SinkId id) {
  auto& sinks = State().sinks;
  // An id that is not registered matches nothing and is ignored.
  std::erase_if(sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void SetConsoleEnabled(bool enabled) { State().console = enabled; }

}  // namespace Log

// The sink holds this object's address, so the object must stay where it is until the destructor
// removes the sink.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (const LogEntry& entry : entries_) texts.push_back(entry.text);
  return texts;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const LogEntry& entry : entries_)
    if (entry.level == level) texts.push_back(entry.text);
  return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogEntry& entry : entries_)
    if (entry.level == level && entry.text == text) return true;
  return false;
}

bool LogCapture::ContainsFragment(LogLevel level, std::string_view fragment) const {
  for (const LogEntry& entry : entries_)
    if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
