/*
 * Turns UTF-8 text into pen positions, and measures it by the same rules. Both entry points decode
 * the text, split it with Lines and add up advances and kerning in ems, which the font size then
 * scales.
 */
#include "frontend/text/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace kb {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The views point into the text, which must outlive them. There is at least one line: "a\n" gives
// "a" and an empty line, and empty text gives one empty line.
std::vector<std::u32string_view> Lines(const std::u32string& text) {
  std::vector<std::u32string_view> lines;
  const std::u32string_view all(text);
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find(U'\n', start);
    lines.push_back(all.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start));
    if (end == std::u32string_view::npos) return lines;
    start = end + 1;
  }
}

// Characters the font lacks are drawn as its replacement glyph, keeping the text's length.
char32_t Drawable(const Font& font, char32_t c) { return font.HasGlyph(c) ? c : kReplacement; }

// Substitutes and kerns just as PlaceText does; if the two differed, aligned lines would be off.
float LineWidth(const Font& font, std::u32string_view line) {
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = Drawable(font, line[i]);
    width += font.Advance(c);
    if (i + 1 < line.size()) width += font.Kerning(c, Drawable(font, line[i + 1]));
  }
  return width;
}

}  // namespace

Vector2 MeasureText(const Font& font, std::string_view text, float fontSize) {
  if (text.empty()) return {};
  const std::u32string decoded = DecodeUtf8(text);
  const std::vector<std::u32string_view> lines = Lines(decoded);
  float widest = 0;
  for (std::u32string_view line : lines) widest = std::max(widest, LineWidth(font, line));
  return Vector2{widest, static_cast<float>(lines.size()) * font.LineHeight()} * fontSize;
}

TextPlacement PlaceText(const Font& font, std::string_view text, float fontSize, const UiRect& box, Alignment alignment) {
  TextPlacement placement;
  const std::u32string decoded = DecodeUtf8(text);
  const std::vector<std::u32string_view> lines = Lines(decoded);
  const float lineHeight = font.LineHeight() * fontSize;
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
  // A factor of 0 puts the block at the box's top, 1 at its bottom. With y 0, height 100, a block
  // of 40 and 0.5, the top is 100 - 60 * 0.5 = 70.
  const float blockTop = box.y + box.height - (box.height - blockHeight) * FromTop(alignment);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::u32string_view line = lines[n];
    Vector2 pen{box.x + (box.width - LineWidth(font, line) * fontSize) * FromLeft(alignment),
                blockTop - font.Ascent() * fontSize - static_cast<float>(n) * lineHeight};
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char32_t c = Drawable(font, line[i]);
      placement.glyphs.push_back({c, pen});
      pen.x += font.Advance(c) * fontSize;
      if (i + 1 < line.size()) pen.x += font.Kerning(c, Drawable(font, line[i + 1])) * fontSize;
    }
    // Set for empty lines as well, so a caret has a place in empty text.
    placement.end = pen;
  }
  return placement;
}

}  // namespace kb
