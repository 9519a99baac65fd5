#pragma once
// A picture made at run time (a screen capture), drawn over the whole screen or its widget
// rectangle while the object is active.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace kb {

class RawImage final : public Component {
  KB_COMPONENT(RawImage)
 public:
  Color color = Color::White();
  std::shared_ptr<Texture> texture;  // run time; none draws nothing

  void Fields(FieldVisitor& v) override { v.Field("color", color); }
};

}  // namespace kb
