/*
 * Scans the raw text for nesting depth before the parser sees it, and turns parser exceptions into
 * an error text.
 */
#include "engine/fields/JsonDepth.h"

namespace kb {

bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // 256 open levels pass; the 257th stops the scan.
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
  if (NestsTooDeep(text)) {
    error = "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // also a number beyond a double (1e400)
    error = std::string("it is not valid JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace kb
