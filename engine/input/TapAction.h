#pragma once
// Bound actions run when the object is tapped (through the world's tap dispatch).

#include "engine/scene/Component.h"

namespace kb {

class TapAction final : public Component {
  KB_COMPONENT(TapAction)
 public:
  ActionList onTap;

  void Tap() { onTap.Invoke(); }

  void Fields(FieldVisitor& v) override {
    v.Field("onTap", onTap);
    v.Method("Tap", this, &TapAction::Tap);
  }
};

}  // namespace kb
