#pragma once
// How big a label's text is, for layout. The window plugs in its font's metrics; headless,
// every character has the same advance, so tests can work sizes out by hand.

#include <string_view>

#include "engine/math/Vector.h"

namespace kb {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of the longest line and height of all lines, in canvas units, for the text drawn
  // at `fontSize` without wrapping ('\n' breaks lines).
  virtual Vector2 Measure(std::string_view text, float fontSize) const = 0;
};

class FixedAdvanceMeasurer final : public TextMeasurer {
 public:
  // Advance and line height as fractions of the font size.
  explicit FixedAdvanceMeasurer(float advance = 0.5f, float lineHeight = 1.2f)
      : advance_(advance), lineHeight_(lineHeight) {}
  Vector2 Measure(std::string_view text, float fontSize) const override;

 private:
  float advance_;
  float lineHeight_;
};

}  // namespace kb
