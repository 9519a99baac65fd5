#pragma once
// Glyph fields packed into one picture as they are first needed, shelf by shelf. When the
// picture is full it starts again empty (the glyphs still in use come back on their next
// use), so any text in any script the font has can be shown.

#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/text/Font.h"

namespace kb {

struct AtlasGlyph {
  bool visible = false;               // spaces have no picture
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 the top edge
  float left = 0, top = 0;            // ems from the pen to the picture's top-left, y up
  float width = 0, height = 0;        // ems
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  explicit GlyphAtlas(const Font& font) : font_(font), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {}

  const AtlasGlyph& Glyph(char32_t codepoint);
  // One byte a pixel, rows from the top.
  const std::vector<unsigned char>& Pixels() const { return pixels_; }
  // Whether the pixels changed since the last call.
  bool TakeChanged() { return std::exchange(changed_, false); }

 private:
  bool Place(int width, int height, int& x, int& y);
  void Restart();

  const Font& font_;
  std::vector<unsigned char> pixels_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool changed_ = true;
};

}  // namespace kb
