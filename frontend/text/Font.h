#pragma once
// A TrueType font: metrics for laying text out, and glyph pictures as signed distance
// fields, which stay sharp at any size they are drawn at. Metrics are in ems (multiply by
// the font size).

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace kb {

// One glyph's distance field: 128 on the outline, higher inside, one byte a pixel, rows
// from the top. Offsets and sizes are in pixels at kSdfEmPixels to the em.
struct GlyphField {
  int width = 0, height = 0;
  int left = 0, top = 0;  // of the picture's top-left corner from the pen, y downwards
  std::vector<unsigned char> pixels;
};

class Font {
 public:
  static constexpr float kSdfEmPixels = 40;
  static constexpr int kSdfPadding = 5;  // pixels of field around each glyph

  // Throws std::runtime_error when the file cannot be read or is no font.
  explicit Font(const std::filesystem::path& file);

  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }  // negative: below the baseline
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }
  float Advance(char32_t codepoint) const;
  float Kerning(char32_t left, char32_t right) const;
  bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
  // Empty for glyphs with nothing to draw (spaces).
  GlyphField Field(char32_t codepoint) const;

 private:
  int GlyphIndex(char32_t codepoint) const;

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  float emScale_ = 1;  // font units to ems
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<char32_t, int> glyphs_;
  mutable std::unordered_map<char32_t, float> advances_;
};

}  // namespace kb
