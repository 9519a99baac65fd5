/*
 * Filters text by whole code points, so a cut never splits a UTF-8 sequence.
 */
#include "computer/UserName.h"

#include "engine/ui/Utf8.h"

namespace kb {

std::string PrintableText(std::string_view text, std::size_t maxCharacters) {
  std::u32string kept;
  for (const char32_t c : DecodeUtf8(text)) {
    const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || c == 0xfffd;
    if (!control) kept.push_back(c);
    // Removed characters do not count towards the limit.
    if (kept.size() == maxCharacters) break;
  }
  return EncodeUtf8(kept);
}

}  // namespace kb
