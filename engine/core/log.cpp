/*
 * Hands each log line to the console and then to the registered sinks in the order they were
 * added, all before Write returns. The console switch, the sinks and the flush time sit in one
 * process-wide state. Sinks may call back into the log, so removals made during a hand-out are
 * finished only when the outermost Write ends. LogCapture is itself a sink that stores the lines
 * it receives.
 */
#include "engine/core/log.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <unistd.h>
#endif

namespace engine {

namespace {

struct SinkSlot {
  Log::SinkId id;
  std::shared_ptr<const Log::Sink> sink;  // null once removed while lines were being handed out
};

struct LogState {
  std::vector<SinkSlot> sinks;
  Log::SinkId nextId = 1;
  bool console = true;
  bool consoleBuffered = false;
  std::chrono::steady_clock::time_point consoleFlushed;
  int writing = 0;  // lines being handed out: a sink may log, add or remove sinks
};

LogState& State() {
  // Built at first use, so code running during static initialisation can already log.
  static LogState state;
  return state;
}

void WriteConsole(const LogEntry& entry, LogState& state) {
#ifdef __ANDROID__
  const int priority = entry.level == LogLevel::Error     ? ANDROID_LOG_ERROR
                       : entry.level == LogLevel::Warning ? ANDROID_LOG_WARN
                                                          : ANDROID_LOG_INFO;
  // The line is passed as an argument, not as the format, so a '%' in it is printed as it stands.
  __android_log_print(priority, "Unread", "%s", entry.text.c_str());
  (void)state;
#else
  const std::string_view level = LogLevelName(entry.level);
  std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(),
               entry.text.c_str());
  if (!state.consoleBuffered) return;
  constexpr auto kAtMost = std::chrono::milliseconds(250);
  const auto now = std::chrono::steady_clock::now();
  if (entry.level != LogLevel::Info || now - state.consoleFlushed >= kAtMost) {
    std::fflush(stderr);
    state.consoleFlushed = now;
  }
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
  return "info";
}

namespace Log {

// A sink that logs is called again for its own line, so it must not log for every line it
// receives.
void Write(LogLevel level, std::string_view text) {
  const LogEntry entry{level, std::string(text)};
  LogState& state = State();
  if (state.console) WriteConsole(entry, state);
  // Without copying the list on every line (a long story logs millions): a sink added while
  // this line is handed out hears the next one, and one removed is only blanked until then.
  const std::size_t count = state.sinks.size();
  ++state.writing;
  for (std::size_t i = 0; i < count; ++i) {
    // The copy also keeps the function alive if the sink removes itself while running. Indexing,
    // unlike an iterator, survives the list growing.
    const std::shared_ptr<const Sink> sink = state.sinks[i].sink;  // the slot may move
    if (sink) (*sink)(entry);
  }
  // Only the outermost Write may erase; a nested one would shift the slots under the loop still
  // running outside it.
  if (--state.writing == 0)
    std::erase_if(state.sinks, [](const SinkSlot& slot) { return !slot.sink; });
}

void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

SinkId AddSink(Sink sink) {
  LogState& state = State();
  // Ids start at 1 and are not reused, which leaves 0 free for LogCapture to mean detached.
  const SinkId id = state.nextId++;
  state.sinks.push_back({id, std::make_shared<const Sink>(std::move(sink))});
  return id;
}

void RemoveSink(SinkId id) {
  LogState& state = State();
  if (state.writing > 0) {
    // Blanking also silences a sink whose turn for the current line has not yet come.
    for (SinkSlot& slot : state.sinks)
      if (slot.id == id) slot.sink.reset();
    return;
  }
  std::erase_if(state.sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}

void BufferConsoleWhenNotATerminal() {
#ifndef __ANDROID__
  LogState& state = State();
  if (state.consoleBuffered || isatty(fileno(stderr))) return;
  // Other writers to standard error go through the same buffer, so the order stays.
  if (std::setvbuf(stderr, nullptr, _IOFBF, std::size_t{1} << 16) != 0) return;
  // Set only once setvbuf has succeeded, since WriteConsole skips its own flushing while this is
  // false.
  state.consoleBuffered = true;
  state.consoleFlushed = std::chrono::steady_clock::now();
#endif
}

}  // namespace Log

// The sink holds this object's address, so the object must stay in place and detach before its
// entries are destroyed. entries_ is declared before id_ and so exists when the sink is
// registered.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); })) {}

LogCapture::~LogCapture() {
  Detach();
}

void LogCapture::Detach() {
  // Makes a second call harmless, such as the destructor's after an explicit Detach.
  if (id_ == 0) return;
  Log::RemoveSink(id_);
  id_ = 0;
}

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

// Compares the whole text as it was logged; the "[level]" prefix is added by the console alone.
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
