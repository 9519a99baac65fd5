// The runner's script: splitting lines into words, and every word read as each kind of number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/runner/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kb::ScriptError error;
  const auto lines = kb::ParseScript(text, error);
  if (!lines) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  int previous = 0;
  for (const kb::ScriptLine& line : *lines) {
    // Lines come in order, each with at least one word.
    if (line.number <= previous || line.words.empty()) std::abort();
    previous = line.number;
    for (const std::string& word : line.words) {
      int whole = 0;
      std::size_t count = 0;
      float f = 0;
      double d = 0;
      kb::ParseNumber(word, whole);
      kb::ParseNumber(word, count);
      if (kb::ParseNumber(word, f) && !std::isfinite(f)) std::abort();
      if (kb::ParseNumber(word, d) && !std::isfinite(d)) std::abort();
      kb::ParseStoredFloat(word, f);
    }
  }
  return 0;
}
