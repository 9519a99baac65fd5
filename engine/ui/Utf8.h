#pragma once
// Character counts of UTF-8 text, so limits and erasing work on characters, not bytes, and
// the conversion to and from code points.

#include <cstddef>
#include <string>
#include <string_view>

namespace kb {

std::size_t CharacterCount(std::string_view text);
// The first `count` characters (all of the text when it has fewer).
std::string_view FirstCharacters(std::string_view text, std::size_t count);
// The text without its last character.
std::string_view WithoutLastCharacter(std::string_view text);

// A broken sequence reads as one replacement character (U+FFFD) per byte.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace kb
