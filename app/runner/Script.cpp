#include "app/runner/Script.h"

#include <fstream>
#include <sstream>

namespace kb {

namespace {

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
    words.push_back(std::move(word));
  }
  return true;
}

}  // namespace

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, ScriptError& error) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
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
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = {0, "cannot read " + file.string()};
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), error);
}

}  // namespace kb
