#pragma once
// A perspective camera. Screen points are pixels from the bottom left of the world's screen;
// the field of view is vertical, in degrees.

#include "engine/math/Matrix4.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/Component.h"

namespace kb {

class Camera final : public Component {
  KB_COMPONENT(Camera)
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.01f;
  float farClipPlane = 1000;
  // Among cameras drawing to the screen, higher depth draws later (on top).
  int depth = 0;
  // Bit N set: the camera draws objects on layer N. -1 draws every layer.
  int cullingMask = -1;

  void Fields(FieldVisitor& v) override {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("depth", depth);
    v.Field("cullingMask", cullingMask);
  }

  // From the camera's position through the screen point, direction of unit length.
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  // x, y in screen pixels; z is the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float Aspect() const;
  Matrix4 ProjectionMatrix() const;
  Matrix4 ViewMatrix() const;
};

}  // namespace kb
