/*
 * Ties collider components to the physics scene: enabling one registers it there, disabling takes
 * it out, and RefreshShape pushes a changed size at once if the collider has a world.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(BoxCollider);
KB_REGISTER_COMPONENT(SphereCollider);
KB_REGISTER_COMPONENT(CapsuleCollider);

void Collider::RefreshShape() {
  if (World* w = GetWorld()) w->Physics().RefreshShape(*this);
}

Vector3 Collider::WorldCenter() const { return Owner()->TransformPoint(center); }

void Collider::OnEnable() { GetWorld()->Physics().Register(*this); }

void Collider::OnDisable() { GetWorld()->Physics().Unregister(*this); }

}  // namespace kb
