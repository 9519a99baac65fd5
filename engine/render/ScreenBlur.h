#pragma once
// The screen blur pass: while enabled, the 3D view is drawn blurred behind the screens.

#include "engine/scene/Component.h"

namespace kb {

class ScreenBlur final : public Component {
  KB_COMPONENT(ScreenBlur)
 public:
  float radius = 8;  // pixels

  void Fields(FieldVisitor& v) override { v.Field("radius", radius); }
};

}  // namespace kb
