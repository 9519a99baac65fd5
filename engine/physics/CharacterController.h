#pragma once
// A walking body: an upright capsule moved by displacements that slides along the solid
// colliders it meets; triggers and its own object's colliders are passed through.

#include "engine/physics/PhysicsScene.h"
#include "engine/scene/Component.h"

namespace kb {

class CharacterController final : public Component {
  KB_COMPONENT(CharacterController)
 public:
  float radius = 0.3f;
  float height = 1.8f;
  Vector3 center{0, 0.9f, 0};
  float skinWidth = 0.02f;
  int layerMask = -1;  // layers it collides with

  // Moves the object by `motion` in world space; returns true when it touched something.
  bool Move(Vector3 motion);
  // The displacement of the last move divided by the frame (or step) time.
  Vector3 velocity() const { return velocity_; }
  bool isGrounded() const { return grounded_; }

  void Fields(FieldVisitor& v) override {
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("center", center);
    v.Field("skinWidth", skinWidth);
    v.Field("layerMask", layerMask);
  }

 private:
  Vector3 velocity_;
  bool grounded_ = false;
};

}  // namespace kb
