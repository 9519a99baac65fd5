/*
 * Sizes text by counting characters and lines, without a font.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace kb {

Vector2 FixedAdvanceMeasurer::Measure(std::string_view text, float fontSize) const {
  if (text.empty()) return {};
  std::size_t longest = 0, lines = 0;
  // The <= gives a final line break its empty last line: two characters and a break at size 10
  // measure 10 by 24 with the default factors.
  for (std::size_t start = 0; start <= text.size(); ++lines) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    longest = std::max(longest, CharacterCount(text.substr(start, end - start)));
    start = end + 1;
  }
  return {static_cast<float>(longest) * advance_ * fontSize,
          static_cast<float>(lines) * lineHeight_ * fontSize};
}

}  // namespace kb
