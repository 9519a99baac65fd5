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

// A word that is a number and nothing else. Fractions must be finite: "inf" and "nan" are
// refused, as are values out of the type's range.
bool ParseNumber(const std::string& word, int& value);
bool ParseNumber(const std::string& word, std::size_t& value);
bool ParseNumber(const std::string& word, float& value);
bool ParseNumber(const std::string& word, double& value);
// A saved float as a script writes and checks it: "inf" and "-inf" are values too, and "nan"
// is left for the store to refuse.
bool ParseStoredFloat(const std::string& word, float& value);

// The lines that hold a command, or the first error.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, ScriptError& error);
std::optional<std::vector<ScriptLine>> ReadScript(const std::filesystem::path& file,
                                                  ScriptError& error);

}  // namespace kb
