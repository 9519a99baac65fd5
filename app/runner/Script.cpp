/*
 * Reads a script file into numbered lines of words, ready for the runner. ReadScript fetches the
 * whole text and ParseScript cuts it into lines, with SplitWords handling quotes. The first error
 * stops everything and carries its line number, or 0 when the file itself cannot be read. The
 * number parsers accept a word only when all of it is a number.
 */
#include "app/runner/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>

namespace kb {

namespace {

template <class T>
bool ParseWhole(const std::string& word, T& value) {
  // std::from_chars ignores the locale and takes no leading spaces or plus sign. After "12abc" the
  // value is already 12 although the result is false.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

template <class T>
bool ParseFinite(const std::string& word, T& value) {
  // The finite test is needed because from_chars reads "inf" and "nan" as floating values.
  return ParseWhole(word, value) && std::isfinite(value);
}

// Quotes count only at the start of a word: ab"c d" gives the two words ab"c and d". A closing
// quote ends the word, so "a"b also gives two.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        word += c;
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        word += line[i++];
    }
    // Also reached for "", which gives an empty word and so lets a script pass empty text.
    words.push_back(std::move(word));
  }
  return true;
}

}  // namespace

bool ParseNumber(const std::string& word, int& value) { return ParseWhole(word, value); }
bool ParseNumber(const std::string& word, std::size_t& value) { return ParseWhole(word, value); }
bool ParseNumber(const std::string& word, float& value) { return ParseFinite(word, value); }
bool ParseNumber(const std::string& word, double& value) { return ParseFinite(word, value); }

bool ParseStoredFloat(const std::string& word, float& value) { return ParseWhole(word, value); }

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, ScriptError& error) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Skipped lines still count, so the numbers match the file. The \r lets files with Windows
    // line ends through.
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptLine parsed{number, {}};
    if (!SplitWords(line, parsed.words, error.message)) {
      error.line = number;
      return std::nullopt;
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

std::optional<std::vector<ScriptLine>> ReadScript(const std::filesystem::path& file,
                                                  ScriptError& error) {
  // A folder opens as a stream on Linux and reads as nothing, which would pass as an empty
  // script.
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file, ec)) {
    error = {0, "cannot read " + file.string()};
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = {0, "cannot read " + file.string()};
    return std::nullopt;
  }
  return ParseScript(text.str(), error);
}

}  // namespace kb
