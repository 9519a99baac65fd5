#pragma once
// Hue, saturation and value, each 0 to 1 (hue 0 and 1 are both red).

#include "engine/math/Color.h"

namespace kb {

struct Hsv {
  float h = 0, s = 0, v = 0;
};

Hsv ToHsv(Color color);
Color FromHsv(Hsv hsv, float alpha = 1);

}  // namespace kb
