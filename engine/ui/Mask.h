#pragma once
// Clips the widgets below to this widget's rectangle: they are drawn, and touched, only
// inside it (a scroll view's viewport, a tile being revealed).

#include "engine/scene/Component.h"

namespace kb {

class Mask final : public Component {
  KB_COMPONENT(Mask)
 public:
  // Whether the masking widget's own graphic is drawn.
  bool showMaskGraphic = true;

  void Fields(FieldVisitor& v) override { v.Field("showMaskGraphic", showMaskGraphic); }
};

}  // namespace kb
