/*
 * Turns finger drags and held keys into one knob offset. Both go through PutKnob, which moves the
 * knob and reports the direction, and end in Release, which centres the knob before onRelease
 * runs. While a finger is down the keys are not read.
 */
#include "player/JoystickControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(JoystickControl);

// With radius 80, an offset of (120, 160) is 200 long, so it shrinks to (48, 64) and the direction
// is (0.6, 0.8).
void JoystickControl::PutKnob(Vector2 offset) {
  const float length = offset.Length();
  if (length > radius && length > 0) offset = offset * (radius / length);
  if (knob) knob->SetAnchoredPosition(offset);
  direction_ = radius > 0 ? offset * (1.0f / radius) : Vector2{};
  onDirection.Invoke(Argument(direction_));
}

void JoystickControl::OnPointerDown(const PointerEvent& event) {
  fingerDown_ = true;
  onPress.Invoke();
  OnDrag(event);
}

void JoystickControl::OnDrag(const PointerEvent& event) {
  const auto* pad = Owner()->GetComponent<RectTransform>();
  const auto point = event.CanvasPoint();
  if (!pad || !point) return;
  const UiRect rect = pad->CanvasRect();
  PutKnob(*point - rect.Center());
}

void JoystickControl::OnPointerUp(const PointerEvent&) {
  fingerDown_ = false;
  Release();
}

void JoystickControl::Release() {
  PutKnob({});
  onRelease.Invoke();
}

void JoystickControl::OnUpdate() {
  if (fingerDown_) return;
  const Vector2 keys = GetWorld()->GetInput().Joystick();
  const bool held = keys.x != 0 || keys.y != 0;
  if (held && !keysDown_) onPress.Invoke();
  if (held) PutKnob(keys * radius);
  else if (keysDown_) Release();
  keysDown_ = held;
}

void JoystickControl::OnDisable() {
  // A press still open is ended here, since no later update would do it.
  if (fingerDown_ || keysDown_) Release();
  fingerDown_ = keysDown_ = false;
}

}  // namespace kb
