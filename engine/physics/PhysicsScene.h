#pragma once
// The world's colliders in the collision world: keeps their poses in step with their
// objects, answers ray and line casts, and runs the trigger callbacks of each step.
// Trigger callbacks go to the trigger's own object only. A collider that is switched off
// or taken out of the hierarchy leaves every trigger it was in (an exit is reported); one
// that is destroyed leaves silently.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

namespace kb {

class Collider;
class GameObject;

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;

  GameObject* Object() const;
};

constexpr std::uint32_t kAllLayers = 0xffffffffu;

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void RefreshShape(Collider& collider);

  // Brings every collider's pose (of those that moved), shape, layer and trigger flag up to date.
  void SyncTransforms();
  // From GameObject: the object, which has colliders here, moved in the current epoch.
  void PlacementChanged(GameObject& object);
  // Sync, overlap detection, then the trigger callbacks.
  void Step();

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                    bool hitTriggers = true);
  std::optional<RaycastHit> LineCast(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                     bool hitTriggers = true);
  // An upright capsule moved between two centres: the first solid collider it would touch,
  // the colliders of `ignore` (its own object) passed through.
  std::optional<SweepHit> SweepCapsule(Vector3 from, Vector3 to, float radius, float height,
                                       std::uint32_t layerMask, const GameObject* ignore);
  Collider* ColliderOf(const SweepHit& hit) const { return Find(hit.body); }
  std::size_t ColliderCount() const { return colliders_.size(); }

 private:
  Collider* Find(BodyId body) const;
  std::optional<RaycastHit> ToHit(const std::optional<RayHit>& hit) const;
  void SyncFields();

  std::unique_ptr<PhysicsWorld> world_;
  std::unordered_map<BodyId, Ref<Collider>> colliders_;
  // Colliders taken out since the last step, so triggers can still report their exit.
  std::unordered_map<BodyId, Ref<Collider>> retired_;
  // Objects with colliders moved since the last sync.
  std::vector<Ref<GameObject>> moved_;
  // WatchedEpoch at the last comparison of the colliders' fields.
  std::uint64_t syncedFieldsEpoch_ = 0;
};

}  // namespace kb
