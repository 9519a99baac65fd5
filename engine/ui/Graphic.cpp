/*
 * Offers the fields that derived graphics register with their own, and works out the drawn colour
 * afresh on each call, leaving colour and tint untouched.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace kb {

void Graphic::GraphicFields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
  v.Method("SetColor", this, &Graphic::SetColor);
  v.Method("SetAlpha", this, &Graphic::SetAlpha);
}

Color Graphic::DrawnColor() const {
  const float fade = Owner() ? GroupAlpha(*Owner()) : 1.0f;
  // Alpha 0.8 with a tint alpha of 0.5 under a group at 0.5 is drawn at 0.2.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * fade};
}

}  // namespace kb
