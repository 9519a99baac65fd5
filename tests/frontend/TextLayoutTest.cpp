/*
 * Checks text measuring, text placement in a box and glyph packing against one shared font.
 * Expected values come from the font's own metrics rather than fixed pixel numbers. Boxes start at
 * their lower left and y grows upwards, so a later line has a smaller pen height.
 */
#include "frontend/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/text/GlyphAtlas.h"

namespace kb {
namespace {

// Loaded on the first call and kept for the rest of the run, so the references handed out stay
// valid from test to test.
const Font& Dejavu() {
  static const Font font(KB_FONT_FILE);
  return font;
}

TEST(TextLayout, MeasuresLinesWithTheFontsMetrics) {
  const Font& font = Dejavu();
  EXPECT_EQ(MeasureText(font, "", 20), (Vector2{}));
  const Vector2 one = MeasureText(font, "Hello", 20);
  EXPECT_NEAR(one.y, font.LineHeight() * 20, 1e-4f);
  const Vector2 two = MeasureText(font, "Hello\nHello, world", 20);
  EXPECT_NEAR(two.y, 2 * one.y, 1e-4f);
  EXPECT_GT(two.x, one.x);
  EXPECT_NEAR(MeasureText(font, "Hello", 40).x, 2 * one.x, 1e-3f);
  // A newline at the end opens one more line, so this is two lines high.
  EXPECT_NEAR(MeasureText(font, "trailing\n", 20).y, 2 * one.y, 1e-4f);
  // Kerning pulls these two together.
  EXPECT_LT(MeasureText(font, "AV", 20).x, MeasureText(font, "A", 20).x + MeasureText(font, "V", 20).x);
}

TEST(TextLayout, ReadsUtf8AndShowsWhatTheFontLacksAsReplacements) {
  const Font& font = Dejavu();
  for (char32_t c : {U'Ж', U'ї', U'ł', U'—', U'•', U'€'}) EXPECT_TRUE(font.HasGlyph(c)) << static_cast<int>(c);
  const UiRect box{0, 0, 500, 50};
  auto codepoints = [&](const std::string& text) {
    std::vector<char32_t> out;
    for (const PlacedGlyph& g : PlaceText(font, text, 20, box, Alignment::UpperLeft).glyphs) out.push_back(g.codepoint);
    return out;
  };
  EXPECT_EQ(codepoints("Жук — ok"), (std::vector<char32_t>{U'Ж', U'у', U'к', U' ', U'—', U' ', U'o', U'k'}));
  // E2 announces three bytes and only two are there; each becomes a replacement of its own. The
  // four bytes on the next line are well formed, U+10FFFD, so they give just one.
  EXPECT_EQ(codepoints("a\xE2\x80"), (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD}));  // cut short
  EXPECT_EQ(codepoints("\xF4\x8F\xBF\xBD"), std::vector<char32_t>{0xFFFD});      // not in the font
}

struct AlignCase {
  Alignment alignment;
  float lineStart;  // of the widest line, from the box's left
  float blockTop;   // of the lines, from the box's bottom
};

TEST(TextLayout, PlacesLinesByTheAlignmentInsideTheBox) {
  const Font& font = Dejavu();
  const float size = 10, lineHeight = font.LineHeight() * size;
  const UiRect box{100, 200, 300, 80};
  const std::string text = "Wide line\nx";
  const float width = MeasureText(font, "Wide line", size).x;
  // The block is two lines high: centred in 80 units its top is at (80 + 2 * lineHeight) / 2 = 40
  // + lineHeight, and set at the bottom it is at 2 * lineHeight.
  const std::vector<AlignCase> cases = {
      {Alignment::UpperLeft, 0, 80},
      {Alignment::MiddleCenter, (300 - width) / 2, 40 + lineHeight},
      {Alignment::LowerRight, 300 - width, 2 * lineHeight},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const TextPlacement placed = PlaceText(font, text, size, box, c.alignment);
    // Nine characters of the first line, its space included, and the x; the newline places no
    // glyph.
    ASSERT_EQ(placed.glyphs.size(), 10u);
    EXPECT_NEAR(placed.glyphs[0].pen.x, box.x + c.lineStart, 1e-3f);
    // The pen stands on the baseline, one ascent below the line's top.
    EXPECT_NEAR(placed.glyphs[0].pen.y, box.y + c.blockTop - font.Ascent() * size, 1e-3f);
    EXPECT_NEAR(placed.glyphs[9].pen.y, placed.glyphs[0].pen.y - lineHeight, 1e-3f);
    // The caret goes after the last character, on its line.
    EXPECT_NEAR(placed.end.x, placed.glyphs[9].pen.x + font.Advance(U'x') * size, 1e-3f);
    EXPECT_NEAR(placed.end.y, placed.glyphs[9].pen.y, 1e-3f);
  }
}

TEST(GlyphAtlas, PacksEachGlyphOnceWithoutOverlap) {
  GlyphAtlas atlas(Dejavu());
  EXPECT_FALSE(atlas.Glyph(U' ').visible);
  std::vector<AtlasGlyph> glyphs;
  for (char32_t c : std::u32string(U"AgЖ—ы"))
    glyphs.push_back(atlas.Glyph(c));
  EXPECT_TRUE(atlas.TakeChanged());
  EXPECT_EQ(atlas.Glyph(U'A').u0, glyphs[0].u0);
  EXPECT_FALSE(atlas.TakeChanged());  // asked again, nothing new was drawn
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_TRUE(glyphs[i].visible);
    EXPECT_GT(glyphs[i].u1, glyphs[i].u0);
    EXPECT_GT(glyphs[i].v1, glyphs[i].v0);
    for (std::size_t j = 0; j < i; ++j) {
      // Apart on one axis is enough, and touching edges are allowed.
      const bool apart = glyphs[i].u0 >= glyphs[j].u1 || glyphs[j].u0 >= glyphs[i].u1 ||
                         glyphs[i].v0 >= glyphs[j].v1 || glyphs[j].v0 >= glyphs[i].v1;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  EXPECT_LT(glyphs[1].top - glyphs[1].height, 0.0f);  // 'g' reaches below the baseline
}

}  // namespace
}  // namespace kb
