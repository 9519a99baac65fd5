#pragma once
// Bound actions run when a collider enters or leaves this object's trigger, so content can
// open doors or light signs without code. Only colliders on the given layers count.

#include "engine/physics/PhysicsScene.h"
#include "engine/scene/Component.h"

namespace kb {

class TriggerActions final : public Component {
  KB_COMPONENT(TriggerActions)
 public:
  ActionList onEnter;
  ActionList onExit;
  int layerMask = -1;  // bits of the layers that count; all by default

  void Fields(FieldVisitor& v) override {
    v.Field("onEnter", onEnter);
    v.Field("onExit", onExit);
    v.Field("layerMask", layerMask);
  }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool Counts(const Collider& other) const;
};

}  // namespace kb
