/*
 * Connects collider components to bodies in the PhysicsWorld and turns its results back into
 * colliders. Register and Unregister keep the map from body to collider, PlacementChanged gathers
 * moved objects, and SyncTransforms passes their poses on before a step or query. Ray and line
 * casts go through ToHit, while a sweep returns the world's own result. Step syncs, steps the
 * world, then runs the callbacks on the components of the trigger's object.
 */
#include "engine/physics/PhysicsScene.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace kb {

GameObject* RaycastHit::Object() const { return collider ? collider->Owner() : nullptr; }

PhysicsScene::PhysicsScene() : world_(std::make_unique<PhysicsWorld>()) {}
PhysicsScene::~PhysicsScene() = default;

namespace {
BodyPose PoseOf(const Collider& c) {
  const GameObject* o = c.Owner();
  return {o->Position(), o->Rotation(), o->LossyScale()};
}
}  // namespace

void PhysicsScene::Register(Collider& c) {
  // Body id 0 means not registered, so a second call changes nothing.
  if (c.body_) return;
  c.syncedLayer_ = c.Owner()->layer;
  c.syncedTrigger_ = c.isTrigger;
  c.syncedShape_ = c.MakeShape();
  // The collider's address becomes the body's user pointer, which SweepCapsule casts back.
  c.body_ = world_->AddBody(c.syncedShape_, PoseOf(c), c.syncedLayer_, c.syncedTrigger_, &c);
  colliders_[c.body_] = Ref<Collider>(&c);
  GameObject& owner = *c.Owner();
  ++owner.physicsBodies_;
  // Further moves in this epoch are not reported (the object is stamped already), so the
  // pose is taken again at the next sync.
  if (owner.PlacementStamp() == GameObject::PlacementEpoch()) PlacementChanged(owner);
}

void PhysicsScene::Unregister(Collider& c) {
  if (!c.body_) return;
  world_->RemoveBody(c.body_);
  colliders_.erase(c.body_);
  retired_[c.body_] = Ref<Collider>(&c);
  --c.Owner()->physicsBodies_;
  // Cleared last, because the lines above still need the id.
  c.body_ = 0;
}

void PhysicsScene::RefreshShape(Collider& c) {
  if (!c.body_) return;
  // Storing the shape as well spares the next SyncFields from setting it again.
  c.syncedShape_ = c.MakeShape();
  world_->SetShape(c.body_, c.syncedShape_);
}

void PhysicsScene::PlacementChanged(GameObject& object) { moved_.emplace_back(&object); }

// Only the objects reported moved are walked for their world pose; the colliders' own fields
// are compared only when a watched field changed somewhere.
void PhysicsScene::SyncTransforms() {
  // Closed before the poses are read, so that a move made after this sync is reported again.
  GameObject::ClosePlacementEpoch();
  for (const Ref<GameObject>& ref : moved_) {
    GameObject* object = ref.Get();
    // The object may have gone or lost its colliders since it was reported.
    if (!object || object->physicsBodies_ == 0) continue;
    for (Collider* c : object->GetComponents<Collider>())
      if (c->body_) world_->SetPose(c->body_, PoseOf(*c));
  }
  moved_.clear();
  if (syncedFieldsEpoch_ != WatchedEpoch::Current()) {
    syncedFieldsEpoch_ = WatchedEpoch::Current();
    SyncFields();
  }
}

void PhysicsScene::SyncFields() {
  for (auto& [body, ref] : colliders_) {
    Collider* c = ref.Get();
    if (!c) continue;
    if (Shape shape = c->MakeShape(); !(shape == c->syncedShape_)) {
      c->syncedShape_ = shape;
      world_->SetShape(body, shape);
    }
    if (c->Owner()->layer != c->syncedLayer_) {
      c->syncedLayer_ = c->Owner()->layer;
      world_->SetLayer(body, c->syncedLayer_);
    }
    if (c->isTrigger != c->syncedTrigger_) {
      c->syncedTrigger_ = c->isTrigger;
      world_->SetTrigger(body, c->syncedTrigger_);
    }
  }
}

// Looks among the live bodies first, then among those taken out since the last step. A body in
// neither map gives null, and Step and ToHit then drop the event or hit.
Collider* PhysicsScene::Find(BodyId body) const {
  if (auto it = colliders_.find(body); it != colliders_.end()) return it->second.Get();
  if (auto it = retired_.find(body); it != retired_.end()) return it->second.Get();
  return nullptr;
}

void PhysicsScene::Step() {
  SyncTransforms();
  world_->Step();
  // Callbacks may add or remove colliders, so resolve every event before running any.
  struct Pending {
    OverlapEvent::Kind kind;
    Ref<Collider> trigger, other;
  };
  std::vector<Pending> pending;
  for (const OverlapEvent& e : world_->Events()) {
    Collider* trigger = Find(e.trigger);
    Collider* other = Find(e.other);
    if (trigger && other) pending.push_back({e.kind, Ref<Collider>(trigger), Ref<Collider>(other)});
  }
  // The events are resolved by now. Clearing before the callbacks, not after, keeps a collider
  // that a callback takes out available for the exit event of the next step.
  retired_.clear();
  for (const Pending& p : pending) {
    Collider* trigger = p.trigger.Get();
    if (!trigger || !p.other) continue;
    std::vector<Ref<Component>> receivers;
    // References are gathered first because a callback may add or remove components of the object
    // while they are being visited.
    for (const auto& c : trigger->Owner()->Components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
      Component* c = r.Get();
      // Fetched again for each receiver, since the callback before it may have destroyed the other
      // collider.
      Collider* other = p.other.Get();
      if (!other) break;
      if (!c || !c->IsActiveAndEnabled()) continue;
      switch (p.kind) {
        case OverlapEvent::Kind::Enter: c->OnTriggerEnter(*other); break;
        case OverlapEvent::Kind::Stay: c->OnTriggerStay(*other); break;
        case OverlapEvent::Kind::Exit: c->OnTriggerExit(*other); break;
      }
    }
  }
}

std::optional<RaycastHit> PhysicsScene::ToHit(const std::optional<RayHit>& hit) const {
  if (!hit) return std::nullopt;
  Collider* c = Find(hit->body);
  if (!c) return std::nullopt;
  return RaycastHit{c, hit->point, hit->normal, hit->distance};
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
  SyncTransforms();
  return ToHit(world_->RayCast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers));
}

std::optional<RaycastHit> PhysicsScene::LineCast(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                                 bool hitTriggers) {
  SyncTransforms();
  return ToHit(world_->LineCast(from, to, layerMask, hitTriggers));
}

std::optional<SweepHit> PhysicsScene::SweepCapsule(Vector3 from, Vector3 to, float radius, float height,
                                                   std::uint32_t layerMask, const GameObject* ignore) {
  SyncTransforms();
  // Returning true lets the capsule pass through that collider; with a null ignore nothing is
  // exempt.
  return world_->SweepCapsule(from, to, radius, height, layerMask, [ignore](void* user) {
    return ignore && static_cast<Collider*>(user)->Owner() == ignore;
  });
}

}  // namespace kb
