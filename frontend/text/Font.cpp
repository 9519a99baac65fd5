/*
 * Loads a TrueType file and answers layout questions in ems, scaling stb_truetype's font units by
 * one factor worked out at load. Character lookups go through GlyphIndex, whose cache, like that
 * of the advances, fills inside const methods, so calls from several threads need a lock around
 * them.
 */
#include "frontend/text/Font.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kb {

Font::Font(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // info_ keeps a pointer into data_, so the bytes must stay in place as long as the font is used.
  if (data_.empty() || !stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    throw std::runtime_error("no font could be read from " + file.string());
  emScale_ = stbtt_ScaleForMappingEmToPixels(&info_, 1);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * emScale_;
  descent_ = static_cast<float>(descent) * emScale_;
  lineGap_ = static_cast<float>(lineGap) * emScale_;
}

int Font::GlyphIndex(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  // Missing characters are cached too, as index 0, which HasGlyph reads as absent.
  if (it == glyphs_.end())
    it = glyphs_.emplace(codepoint, stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint))).first;
  return it->second;
}

float Font::Advance(char32_t codepoint) const {
  auto it = advances_.find(codepoint);
  if (it == advances_.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, GlyphIndex(codepoint), &advance, &bearing);
    it = advances_.emplace(codepoint, static_cast<float>(advance) * emScale_).first;
  }
  return it->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, GlyphIndex(left), GlyphIndex(right))) * emScale_;
}

GlyphField Font::Field(char32_t codepoint) const {
  GlyphField field;
  constexpr unsigned char kOnEdge = 128;
  const float scale = emScale_ * kSdfEmPixels;
  // The field falls by 128 / 5 = 25.6 a pixel, so it reaches 0 just where the padding ends.
  unsigned char* pixels = stbtt_GetGlyphSDF(&info_, scale, GlyphIndex(codepoint), kSdfPadding, kOnEdge,
                                            static_cast<float>(kOnEdge) / kSdfPadding, &field.width, &field.height,
                                            &field.left, &field.top);
  if (!pixels) return {};
  field.pixels.assign(pixels, pixels + static_cast<std::size_t>(field.width) * static_cast<std::size_t>(field.height));
  // stb_truetype allocated the picture, so it is freed once copied.
  stbtt_FreeSDF(pixels, nullptr);
  return field;
}

}  // namespace kb
