/*
 * Counts, cuts and converts UTF-8 text by telling continuation bytes, which have the form
 * 10xxxxxx, from the bytes that start a character. Counting and cutting look at nothing else; only
 * decoding checks that a sequence is complete.
 */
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
  // Continuation bytes do not advance `seen`, so the cut falls just before the character after the
  // last one kept: for "aéb" and a count of 2 it is at byte 3, after both bytes of é.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!IsContinuation(text[i]) && seen++ == count) return text.substr(0, i);
  return text;
}

std::string_view WithoutLastCharacter(std::string_view text) {
  // Steps back over continuation bytes, then drops the lead byte as well: "aé" goes from 3 bytes
  // to 2, then to 1. Empty text stays empty.
  std::size_t end = text.size();
  while (end > 0 && IsContinuation(text[end - 1])) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of bytes to follow; -1 marks a byte that cannot
    // start a character.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    char32_t codepoint = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = IsContinuation(static_cast<char>(next));
      // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    out.push_back(ok ? codepoint : kReplacement);
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  for (const char32_t c : text) {
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace kb
