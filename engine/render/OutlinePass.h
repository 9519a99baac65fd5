#pragma once
// A render pass that draws the active objects of its list as outlines in its colour. The pass
// draws only while enabled; whoever owns it keeps the list and the colour up to date.

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

class OutlinePass final : public Component {
  KB_COMPONENT(OutlinePass)
 public:
  Color color{0, 1, 0, 1};
  float width = 5;  // pixels
  std::vector<Ref<GameObject>> objects;

  void Fields(FieldVisitor& v) override {
    v.Field("color", color);
    v.Field("width", width);
    v.Field("objects", objects);
  }
};

}  // namespace kb
