#pragma once
// A user name as the player typed it, made fit to keep, log and show: control characters
// (line breaks, escapes, the C1 range) removed and at most kMaxUserNameLength characters.

#include <string>
#include <string_view>

namespace kb {

inline constexpr std::size_t kMaxUserNameLength = 24;

// The text without control characters, at most `maxCharacters` long: fit for a log line.
std::string PrintableText(std::string_view text, std::size_t maxCharacters);
inline std::string CleanUserName(std::string_view typed) { return PrintableText(typed, kMaxUserNameLength); }

}  // namespace kb
