#include "store/SearchWords.h"

#include "engine/ui/Utf8.h"

namespace kb {

namespace {

bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;  // Latin letters with marks
  return (c >= 0x386 && c <= 0x3FF && c != 0x387) ||           // Greek
         (c >= 0x400 && c <= 0x52F && (c < 0x482 || c > 0x489));  // Cyrillic
}

// Upper case for the alphabets the game speaks: Latin with its marks, Greek and Cyrillic.
char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
      (c >= 0x430 && c <= 0x44F))
    return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  // Pairs with the capital on the even code: most of Latin Extended-A, the added Cyrillic.
  const bool evenPairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481) ||
                         (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F);
  if (evenPairs) return c & ~char32_t{1};
  // Pairs with the capital on the odd code.
  const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x4C1 && c <= 0x4CE);
  if (oddPairs && (c & 1) == 0) return c - 1;
  return c;
}

bool SameLetter(char32_t a, char32_t b) { return a == b || ToUpper(a) == ToUpper(b); }

bool Begins(std::u32string_view name, std::u32string_view input) {
  if (input.empty() || name.size() < input.size()) return false;
  for (std::size_t i = 0; i < input.size(); ++i)
    if (!SameLetter(name[i], input[i])) return false;
  return true;
}

}  // namespace

std::vector<std::string> GetWords(std::string_view input) {
  // A run of word characters and apostrophes, from its first word character on.
  std::vector<std::string> words;
  std::u32string run;
  const auto flush = [&] {
    if (!run.empty()) words.push_back(TrimSuffix(EncodeUtf8(run)));
    run.clear();
  };
  for (const char32_t c : DecodeUtf8(input)) {
    if (IsWordCharacter(c) || (c == '\'' && !run.empty())) run.push_back(c);
    else if (c != '\'') flush();
  }
  flush();
  return words;
}

std::string TrimSuffix(std::string_view word) { return std::string(word.substr(0, word.find('\''))); }

bool СompareInputAndName(const std::vector<std::string>& inputWords, const std::vector<std::string>& itemNameWords) {
  std::vector<std::u32string> names;
  names.reserve(itemNameWords.size());
  for (const std::string& name : itemNameWords) names.push_back(DecodeUtf8(name));
  for (const std::string& inputWord : inputWords) {
    const std::u32string input = DecodeUtf8(inputWord);
    bool found = false;
    for (const std::u32string& name : names) found = found || Begins(name, input);
    if (!found) return false;
  }
  return true;
}

}  // namespace kb
