#pragma once
// The game's log: plain lines, as the game writes them. Lines are kept in memory (the
// newest kLineLimit of them) so that tests and the headless runner can read them back,
// and echoed to the sinks (standard error by default).

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace kb {

enum class LogLevel { Info, Warning, Error };

// Flags in log lines read "True" and "False".
inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }

class Log {
 public:
  static constexpr std::size_t kLineLimit = 20000;
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Lines so far, oldest first.
  static const std::deque<std::string>& Lines();
  static bool Contains(std::string_view text);
  // Error lines written since the last Clear.
  static std::size_t ErrorCount();
  static void Clear();

  // Replaces where lines are echoed; an empty sink keeps them in memory only.
  static void SetSink(Sink sink);
  static void EchoToStderr();
};

}  // namespace kb
