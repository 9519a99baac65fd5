/*
 * Converts between RGB and hue, saturation and value by way of the six sectors of the hue circle.
 * Hsv carries no alpha, so the caller hands it back to FromHsv.
 */
#include "engine/ui/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace kb {

Hsv ToHsv(Color c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float range = max - min;
  Hsv out{0, max > 0 ? range / max : 0, max};
  // Greys and black leave with hue 0 here, since the divisions below need a range above zero.
  if (range <= 0) return out;
  float sector;
  if (max == c.r) sector = (c.g - c.b) / range;
  else if (max == c.g) sector = 2 + (c.b - c.r) / range;
  else sector = 4 + (c.r - c.g) / range;
  out.h = sector / 6;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5 and hue -0.083, wrapped
  // to 0.917.
  if (out.h < 0) out.h += 1;
  return out;
}

Color FromHsv(Hsv hsv, float alpha) {
  const float h6 = (hsv.h - std::floor(hsv.h)) * 6;
  // A tiny negative hue can round to a fraction of 1, making h6 6; the remainder takes it back to
  // sector 0.
  const int sector = static_cast<int>(h6) % 6;
  const float f = h6 - std::floor(h6);
  const float p = hsv.v * (1 - hsv.s);
  const float q = hsv.v * (1 - hsv.s * f);
  const float t = hsv.v * (1 - hsv.s * (1 - f));
  switch (sector) {
    case 0:
      return {hsv.v, t, p, alpha};
    case 1:
      return {q, hsv.v, p, alpha};
    case 2:
      return {p, hsv.v, t, alpha};
    case 3:
      return {p, q, hsv.v, alpha};
    case 4:
      return {t, p, hsv.v, alpha};
    default:
      return {hsv.v, p, q, alpha};
  }
}

}  // namespace kb
