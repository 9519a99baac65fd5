#pragma once
// A picture in memory: 32-bit RGBA pixels, row by row from the bottom. Made at run time
// (screen captures, paint palettes) and owned by whoever made it.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace kb {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAABBGGRR

  Texture() = default;
  Texture(int w, int h, std::uint32_t fill = 0xff000000u)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t GetPixel(int x, int y) const {
    return Contains(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
  }
  void SetPixel(int x, int y, std::uint32_t value) {
    if (Contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = value;
  }
};

}  // namespace kb
