#pragma once
// The runner's script: one command a line, words split by spaces, "double quotes"
// around words with spaces (\" and \\ inside quotes), # starts a comment line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb {

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// The lines that hold a command, or the first error.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, ScriptError& error);
std::optional<std::vector<ScriptLine>> ReadScript(const std::filesystem::path& file,
                                                  ScriptError& error);

}  // namespace kb
