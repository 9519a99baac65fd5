#pragma once
// A screen element that runs bound actions when a finger goes down on it and when it lifts.
// The full-screen touch area behind every control uses it to start the tap dispatch.

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace kb {

class Touch final : public Component, public PointerDownHandler, public PointerUpHandler {
  KB_COMPONENT(Touch)
 public:
  ActionList PointerDown;
  ActionList PointerUp;

  void OnPointerDown(const PointerEvent&) override { PointerDown.Invoke(); }
  void OnPointerUp(const PointerEvent&) override { PointerUp.Invoke(); }

  void Fields(FieldVisitor& v) override {
    v.Field("PointerDown", PointerDown);
    v.Field("PointerUp", PointerUp);
  }
};

}  // namespace kb
