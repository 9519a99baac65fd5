#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

namespace kb {

namespace {

// Broadphase groups: solids only pair with triggers, so solid-solid contacts (parts resting
// on the desk) never reach the narrowphase. Rays ignore groups; they filter in needsCollision.
constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;

// Bullet's default 4 cm box margin rounds corners and breaks boxes thinner than 8 cm.
constexpr btScalar kBoxMargin = 0;
// Keeps GJK away from degenerate, zero-thickness boxes.
constexpr float kMinHalfExtent = 1e-4f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int ClampLayer(int layer) { return std::clamp(layer, 0, 31); }

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Quaternion SafeRotation(const Quaternion& q) { return q.Normalized(); }

Vector3 ShapeCenter(const Shape& shape) {
  return std::visit([](const auto& s) { return s.center; }, shape);
}

std::unique_ptr<btCollisionShape> MakeSphere(float radius) {
  return std::make_unique<btSphereShape>(std::max(radius, 0.0f));
}

std::unique_ptr<btCollisionShape> BuildShape(const Shape& shape, Vector3 scale) {
  Vector3 s = Abs(scale);
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    Vector3 half = Scale(Abs(box->size), s) * 0.5f;
    half = {std::max(half.x, kMinHalfExtent), std::max(half.y, kMinHalfExtent),
            std::max(half.z, kMinHalfExtent)};
    auto bt = std::make_unique<btBoxShape>(ToBt(half));
    bt->setMargin(kBoxMargin);
    return bt;
  }
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    return MakeSphere(std::abs(sphere->radius) * std::max({s.x, s.y, s.z}));
  }
  const auto& capsule = std::get<CapsuleShape>(shape);
  int dir = std::clamp(capsule.direction, 0, 2);
  float radius = std::abs(capsule.radius) * std::max(Axis(s, (dir + 1) % 3), Axis(s, (dir + 2) % 3));
  float height = std::abs(capsule.height) * Axis(s, dir);
  float cylinder = height - 2.0f * radius;
  if (cylinder <= 0) return MakeSphere(radius);
  switch (dir) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

struct Contact {
  BodyId trigger;
  BodyId other;
  void* triggerUser;
  void* otherUser;

  bool operator<(const Contact& o) const {
    return trigger != o.trigger ? trigger < o.trigger : other < o.other;
  }
  bool SamePair(const Contact& o) const { return trigger == o.trigger && other == o.other; }
};

struct Body {
  BodyId id = 0;
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> btShape;
  Shape shape;
  BodyPose pose;
  int layer = 0;
  bool trigger = false;
  bool enabled = true;
  bool inWorld = false;
  void* user = nullptr;
};

Body* BodyOf(const btCollisionObject* object) {
  return static_cast<Body*>(object->getUserPointer());
}

// The shape centre is folded into the object's transform instead of a compound shape, so a
// body is always a single convex and gets Bullet's direct box-box test.
btTransform WorldTransform(const Body& body) {
  Quaternion rotation = SafeRotation(body.pose.rotation);
  Vector3 origin = body.pose.position + rotation * Scale(ShapeCenter(body.shape), body.pose.scale);
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(origin));
}

struct FilteredRayCallback : btCollisionWorld::ClosestRayResultCallback {
  FilteredRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if ((layerMask & (1u << body->layer)) == 0) return false;
    return hitTriggers || !body->trigger;
  }

  std::uint32_t layerMask;
  bool hitTriggers;
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
  BodyId nextId = 1;
  std::vector<Contact> overlaps;  // sorted, as of the last Step
  std::vector<OverlapEvent> events;

  ~Impl() {
    // The world's destructor touches every object still registered, so unlink them first.
    for (auto& [id, body] : bodies) Unlink(*body);
  }

  Body* Find(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
  }

  void Link(Body& body) {
    if (body.inWorld || !body.enabled) return;
    int group = body.trigger ? kTriggerGroup : kSolidGroup;
    int mask = body.trigger ? (kSolidGroup | kTriggerGroup) : kTriggerGroup;
    world.addCollisionObject(&body.object, group, mask);
    body.inWorld = true;
  }

  void Unlink(Body& body) {
    if (!body.inWorld) return;
    world.removeCollisionObject(&body.object);
    body.inWorld = false;
  }

  // Pairs cache collision algorithms chosen for the old shape type, so the body re-enters
  // the broadphase rather than swapping the shape under them.
  void RebuildShape(Body& body) {
    bool wasLinked = body.inWorld;
    Unlink(body);
    body.btShape = BuildShape(body.shape, body.pose.scale);
    body.object.setCollisionShape(body.btShape.get());
    body.object.setWorldTransform(WorldTransform(body));
    if (wasLinked) Link(body);
  }

  // Narrowphase for every broadphase pair; a pair overlaps if any fresh contact is within
  // the slop.
  std::vector<Contact> FindOverlaps() {
    world.computeOverlappingPairs();
    // Persistent manifolds keep points from earlier Steps; only this Step's points count.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    }
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                         world.getDispatchInfo(), &dispatcher);

    std::vector<Contact> found;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      bool touching = false;
      for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
        touching = manifold->getContactPoint(p).getDistance() <= kOverlapSlop;
      }
      if (!touching) continue;
      Body* a = BodyOf(manifold->getBody0());
      Body* b = BodyOf(manifold->getBody1());
      if (a->trigger) found.push_back({a->id, b->id, a->user, b->user});
      if (b->trigger) found.push_back({b->id, a->id, b->user, a->user});
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Contact& x, const Contact& y) { return x.SamePair(y); }),
                found.end());
    return found;
  }

  OverlapEvent MakeEvent(OverlapEvent::Kind kind, const Contact& c) const {
    OverlapEvent e{kind, c.trigger, c.other, c.triggerUser, c.otherUser};
    if (kind == OverlapEvent::Kind::Exit) {
      e.triggerRemoved = Find(c.trigger) == nullptr;
      e.otherRemoved = Find(c.other) == nullptr;
    }
    return e;
  }

  void Step() {
    std::vector<Contact> now = FindOverlaps();
    events.clear();
    // Merge the previous and current sorted pair lists.
    std::size_t i = 0, j = 0;
    while (i < overlaps.size() || j < now.size()) {
      if (j == now.size() || (i < overlaps.size() && overlaps[i] < now[j])) {
        events.push_back(MakeEvent(OverlapEvent::Kind::Exit, overlaps[i++]));
      } else if (i == overlaps.size() || now[j] < overlaps[i]) {
        events.push_back(MakeEvent(OverlapEvent::Kind::Enter, now[j]));
        events.push_back(MakeEvent(OverlapEvent::Kind::Stay, now[j++]));
      } else {
        events.push_back(MakeEvent(OverlapEvent::Kind::Stay, now[j++]));
        ++i;
      }
    }
    overlaps = std::move(now);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::AddBody(const Shape& shape, const BodyPose& pose, int layer, bool isTrigger,
                             void* user) {
  auto body = std::make_unique<Body>();
  body->id = impl_->nextId++;
  body->shape = shape;
  body->pose = pose;
  body->layer = ClampLayer(layer);
  body->trigger = isTrigger;
  body->user = user;
  body->object.setUserPointer(body.get());
  // Nothing here ever sleeps; a sleeping pair would drop out of the narrowphase.
  body->object.setActivationState(DISABLE_DEACTIVATION);
  body->btShape = BuildShape(shape, pose.scale);
  body->object.setCollisionShape(body->btShape.get());
  body->object.setWorldTransform(WorldTransform(*body));
  impl_->Link(*body);
  BodyId id = body->id;
  impl_->bodies.emplace(id, std::move(body));
  return id;
}

void PhysicsWorld::RemoveBody(BodyId id) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return;
  impl_->Unlink(*it->second);
  impl_->bodies.erase(it);
}

void PhysicsWorld::SetPose(BodyId id, const BodyPose& pose) {
  Body* body = impl_->Find(id);
  if (!body) return;
  bool rescaled = !(pose.scale == body->pose.scale);
  body->pose = pose;
  if (rescaled) {
    impl_->RebuildShape(*body);
    return;
  }
  body->object.setWorldTransform(WorldTransform(*body));
  if (body->inWorld) impl_->world.updateSingleAabb(&body->object);
}

void PhysicsWorld::SetShape(BodyId id, const Shape& shape) {
  Body* body = impl_->Find(id);
  if (!body) return;
  body->shape = shape;
  impl_->RebuildShape(*body);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  if (Body* body = impl_->Find(id)) body->layer = ClampLayer(layer);
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  Body* body = impl_->Find(id);
  if (!body || body->trigger == isTrigger) return;
  // The broadphase group depends on it, and groups are fixed while linked.
  bool wasLinked = body->inWorld;
  impl_->Unlink(*body);
  body->trigger = isTrigger;
  if (wasLinked) impl_->Link(*body);
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Body* body = impl_->Find(id);
  if (!body || body->enabled == enabled) return;
  body->enabled = enabled;
  if (enabled) {
    impl_->Link(*body);
  } else {
    impl_->Unlink(*body);
  }
}

bool PhysicsWorld::Contains(BodyId id) const { return impl_->Find(id) != nullptr; }

void* PhysicsWorld::User(BodyId id) const {
  const Body* body = impl_->Find(id);
  return body ? body->user : nullptr;
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

std::optional<RayHit> PhysicsWorld::RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const {
  Vector3 dir = direction.Normalized();
  if (!IsFinite(origin) || !IsFinite(dir) || dir.SqrLength() == 0) return std::nullopt;
  if (!(maxDistance > 0) || layerMask == 0) return std::nullopt;
  float length = std::min(maxDistance, kMaxRayDistance);

  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * length);
  FilteredRayCallback callback(from, to, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;

  const Body* body = BodyOf(callback.m_collisionObject);
  RayHit hit;
  hit.body = body->id;
  hit.user = body->user;
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(callback.m_hitNormalWorld).Normalized();
  return hit;
}

std::optional<RayHit> PhysicsWorld::LineCast(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                             bool hitTriggers) const {
  Vector3 delta = to - from;
  float length = delta.Length();
  if (!(length > 0)) return std::nullopt;
  return RayCast(from, delta, length, layerMask, hitTriggers);
}

void PhysicsWorld::Step() { impl_->Step(); }

const std::vector<OverlapEvent>& PhysicsWorld::Events() const { return impl_->events; }

}  // namespace kb
