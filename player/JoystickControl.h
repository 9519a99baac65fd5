#pragma once
// The on-screen joystick: a finger on its pad drags the knob up to `radius` canvas units from
// the centre and reports the direction; the desktop keys (WASD, arrows) drive the same knob.
// Pressed and released are reported too, so the walking starts and stops with it.

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace kb {

class JoystickControl final : public Component,
                              public PointerDownHandler,
                              public PointerUpHandler,
                              public DragHandler {
  KB_COMPONENT(JoystickControl)
 public:
  Ref<RectTransform> knob;
  float radius = 80;
  ActionList onPress;
  ActionList onRelease;
  ActionList onDirection;  // Vector2, each axis -1 to 1

  Vector2 Direction() const { return direction_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEvent& event) override;

  void Fields(FieldVisitor& v) override {
    v.Field("knob", knob);
    v.Field("radius", radius);
    v.Field("onPress", onPress);
    v.Field("onRelease", onRelease);
    v.Field("onDirection", onDirection);
  }

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void PutKnob(Vector2 offset);
  void Release();

  bool fingerDown_ = false;
  bool keysDown_ = false;
  Vector2 direction_;
};

}  // namespace kb
