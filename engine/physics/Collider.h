#pragma once
// Colliders give objects a shape for ray casts, line casts and trigger volumes. A collider
// is in the physics scene while it is enabled on an active object. A trigger reports the
// colliders that enter, stay in and leave it to the components on its own object.

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace kb {

class Collider : public Component {
 public:
  // Watched: the physics scene picks up a change before the next query without comparing
  // every collider's fields each time.
  Watched<Vector3> center;
  Watched<bool> isTrigger = false;

  void Fields(FieldVisitor& v) override {
    v.Field("center", center);
    v.Field("isTrigger", isTrigger);
  }

  virtual Shape MakeShape() const = 0;
  // Takes a new size at once; otherwise it is picked up before the next query or step.
  void RefreshShape();
  Vector3 WorldCenter() const;
  BodyId Body() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;
  BodyId body_ = 0;
  int syncedLayer_ = 0;
  bool syncedTrigger_ = false;
  Shape syncedShape_;
};

class BoxCollider final : public Collider {
  KB_COMPONENT(BoxCollider)
 public:
  Watched<Vector3> size = Vector3::One();

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("size", size);
  }
  Shape MakeShape() const override { return BoxShape{center, size}; }
};

class SphereCollider final : public Collider {
  KB_COMPONENT(SphereCollider)
 public:
  Watched<float> radius = 0.5f;

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("radius", radius);
  }
  Shape MakeShape() const override { return SphereShape{center, radius}; }
};

class CapsuleCollider final : public Collider {
  KB_COMPONENT(CapsuleCollider)
 public:
  Watched<float> radius = 0.5f;
  Watched<float> height = 2.0f;
  Watched<int> direction = 1;  // 0 = x, 1 = y, 2 = z

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("direction", direction);
  }
  Shape MakeShape() const override { return CapsuleShape{center, radius, height, direction}; }
};

}  // namespace kb
