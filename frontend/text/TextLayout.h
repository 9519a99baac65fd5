#pragma once
// Where the characters of a label go: lines broken at '\n' (no wrapping), each line placed
// by the alignment inside the label's box, kerning applied. Units are the box's (canvas
// units); y goes up.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiGeometry.h"
#include "frontend/text/Font.h"

namespace kb {

struct PlacedGlyph {
  char32_t codepoint = 0;
  Vector2 pen;  // on the baseline, where the glyph starts
};

struct TextPlacement {
  std::vector<PlacedGlyph> glyphs;
  Vector2 end;  // the pen after the last character: where a caret goes
};

TextPlacement PlaceText(const Font& font, std::string_view text, float fontSize, const UiRect& box, Alignment alignment);
// Width of the longest line and height of all lines; nothing for no text.
Vector2 MeasureText(const Font& font, std::string_view text, float fontSize);

// The UI's text measurer with the font's real metrics.
class FontMeasurer final : public TextMeasurer {
 public:
  explicit FontMeasurer(std::shared_ptr<const Font> font) : font_(std::move(font)) {}
  Vector2 Measure(std::string_view text, float fontSize) const override { return MeasureText(*font_, text, fontSize); }

 private:
  std::shared_ptr<const Font> font_;
};

}  // namespace kb
