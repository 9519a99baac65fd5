/*
 * Packs glyph fields into one square picture and remembers where each went. Glyph looks in the map
 * first; on a miss it takes the field from the font, finds room with Place, copies the rows and
 * stores the result in picture fractions and ems.
 */
#include "frontend/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace kb {

namespace {
constexpr int kGap = 1;  // between glyphs, so filtering never reads a neighbour
}

// The reference holds until a later call has to restart the atlas, which empties the map.
const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  const GlyphField field = font_.Field(codepoint);
  AtlasGlyph glyph;
  int x = 0, y = 0;
  if (field.width > 0 && field.height > 0) {
    // Place may have moved to a new shelf before failing; Restart resets that too.
    if (!Place(field.width, field.height, x, y)) {
      Restart();
      Place(field.width, field.height, x, y);
    }
    for (int row = 0; row < field.height; ++row)
      std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * kSize + static_cast<std::size_t>(x)],
                  &field.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(field.width)],
                  static_cast<std::size_t>(field.width));
    changed_ = true;
    constexpr float toUv = 1.0f / kSize, toEm = 1.0f / Font::kSdfEmPixels;
    glyph = {true,
             static_cast<float>(x) * toUv,
             static_cast<float>(y) * toUv,
             static_cast<float>(x + field.width) * toUv,
             static_cast<float>(y + field.height) * toUv,
             static_cast<float>(field.left) * toEm,
             static_cast<float>(-field.top) * toEm,
             static_cast<float>(field.width) * toEm,
             static_cast<float>(field.height) * toEm};
  }
  return glyphs_.emplace(codepoint, glyph).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width > kSize || height > kSize) return false;
  // With shelfX_ at 1000, a glyph 30 wide would end at 1030, past 1024, so it opens a shelf below
  // the tallest glyph so far.
  if (shelfX_ + width > kSize) {
    shelfY_ += shelfHeight_ + kGap;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kGap;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void GlyphAtlas::Restart() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

}  // namespace kb
