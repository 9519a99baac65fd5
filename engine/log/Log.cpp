/*
 * Keeps one log state for the whole program, shared by the static functions. A write stores its
 * line, updates the error count and then calls the sink. The sink starts empty, so lines stay in
 * memory only until one is set.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace kb {

namespace {
struct LogState {
  std::deque<std::string> lines;
  std::size_t errors = 0;
  Log::Sink sink;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  s.lines.emplace_back(line);
  if (level == LogLevel::Error) ++s.errors;
  // A write adds one line, so removing one holds the limit; ErrorCount still includes dropped
  // errors.
  if (s.lines.size() > kLineLimit) s.lines.pop_front();
  if (s.sink) s.sink(level, line);
}

const std::deque<std::string>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view text) {
  for (const std::string& line : State().lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::size_t Log::ErrorCount() { return State().errors; }

void Log::Clear() {
  State().lines.clear();
  State().errors = 0;
}

void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

void Log::EchoToStderr() {
  SetSink([](LogLevel level, std::string_view line) {
    // The precision bounds the print, since a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  });
}

}  // namespace kb
