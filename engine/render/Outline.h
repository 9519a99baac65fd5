#pragma once
// An object drawn with an outline of its own while this component is enabled (walk-up hints);
// the install and remove highlights are drawn by the outline passes instead.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace kb {

class Outline final : public Component {
  KB_COMPONENT(Outline)
 public:
  Color color{1, 1, 1, 1};
  float width = 4;  // pixels

  void Fields(FieldVisitor& v) override {
    v.Field("color", color);
    v.Field("width", width);
  }
};

}  // namespace kb
