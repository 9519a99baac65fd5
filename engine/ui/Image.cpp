/*
 * Registers the image's fields after those of its base, and limits the fill set through
 * SetFillAmount: 1.5 becomes 1, and -0.2 becomes 0.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace kb {

void Image::Fields(FieldVisitor& v) {
  GraphicFields(v);
  v.Field("sprite", sprite);
  v.Field("filled", filled);
  v.Field("style", style);
  v.Field("fillAmount", fillAmount_);
  v.Method("SetSprite", this, &Image::SetSprite);
  v.Method("SetFillAmount", this, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace kb
