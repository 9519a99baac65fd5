#include "engine/ui/Utf8.h"

namespace kb {

namespace {
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text)
    if (!IsContinuation(byte)) ++count;
  return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!IsContinuation(text[i]) && seen++ == count) return text.substr(0, i);
  return text;
}

std::string_view WithoutLastCharacter(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsContinuation(text[end - 1])) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace kb
