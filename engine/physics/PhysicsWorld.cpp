/*
 * Keeps collision bodies in a Bullet world, answers ray, line and capsule queries, and works out
 * what overlaps the triggers. The public methods find a Body by id in Impl, and a change of place
 * or shape marks it moved. Step tests the pairs with a moved body, carries over the results of
 * resting pairs, and compares the new sorted list with the last one to produce events. Rays use
 * Bullet to find candidates and exact formulas for the hit, while capsule sweeps use Bullet's own
 * convex sweep.
 */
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
// on the desk) never reach the narrowphase. Rays ignore groups; they filter by layer themselves.
constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;

// Bullet's default 4 cm box margin rounds corners and breaks boxes thinner than 8 cm.
constexpr btScalar kBoxMargin = 0;
// Keeps GJK away from degenerate, zero-thickness boxes.
constexpr float kMinHalfExtent = 1e-4f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A layer is used as a bit number in a 32-bit mask, and a shift by 32 or more, or by a negative
// number, would be undefined.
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

// Bakes the scale into a new Bullet shape. Sizes and scale count by absolute value, so a mirrored
// object keeps its extent: a box side of 2 at scale -3 gives a half extent of 3.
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
    // A sphere cannot be stretched into an ellipsoid, so the largest scale wins: radius 0.5 at
    // scale (1, 2, 3) gives 1.5.
    return MakeSphere(std::abs(sphere->radius) * std::max({s.x, s.y, s.z}));
  }
  const auto& capsule = std::get<CapsuleShape>(shape);
  int dir = std::clamp(capsule.direction, 0, 2);
  // The radius takes the larger scale of the two axes across the capsule, the height the scale
  // along it. For direction 1 (y) the two others are (1 + 1) % 3 = 2 (z) and (1 + 2) % 3 = 0 (x).
  float radius = std::abs(capsule.radius) * std::max(Axis(s, (dir + 1) % 3), Axis(s, (dir + 2) % 3));
  float height = std::abs(capsule.height) * Axis(s, dir);
  // Bullet wants the length of the straight part without the round ends: height 2 and radius 0.5
  // leave 1. With nothing left the capsule is just a sphere.
  float cylinder = height - 2.0f * radius;
  if (cylinder <= 0) return MakeSphere(radius);
  switch (dir) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

// A trigger and one body touching it. The user pointers are copied so that an exit event can still
// carry them after a body has been removed.
struct Contact {
  BodyId trigger;
  BodyId other;
  void* triggerUser;
  void* otherUser;

  // Orders by trigger, then by the other body. The sort and binary search in FindOverlaps and the
  // merge in Step rely on this same order; the user pointers play no part in it.
  bool operator<(const Contact& o) const {
    return trigger != o.trigger ? trigger < o.trigger : other < o.other;
  }
  bool SamePair(const Contact& o) const { return trigger == o.trigger && other == o.other; }
};

// Bullet holds pointers to the object and the shape in here, so a Body must keep its address while
// it is linked. That is why the map stores it through a unique_ptr.
struct Body {
  BodyId id = 0;
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> btShape;
  Shape shape;
  BodyPose pose;
  int layer = 0;
  bool trigger = false;
  bool enabled = true;
  // Whether Bullet has the object now, which Link and Unlink keep up to date; enabled is only what
  // the caller asked for.
  bool inWorld = false;
  bool moved = true;  // placed, shaped or linked since the last Step
  void* user = nullptr;
};



Body* BodyOf(const btCollisionObject* object) {
  return static_cast<Body*>(object->getUserPointer());
}

// The pairs the narrowphase was spared in the Step under way: neither body moved since the
// last Step, so they touch exactly as they did then.
thread_local std::vector<std::pair<const Body*, const Body*>>* gRestingPairs = nullptr;

// Bullet calls this for each broadphase pair. A pair in which neither body moved is only noted for
// FindOverlaps; others get the normal test, which writes contact points. The callback has no
// argument for own data, hence the thread-local pointer, and while that is null no pair is
// skipped.
void TestMovedPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const Body* a = BodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const Body* b = BodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if (gRestingPairs && !a->moved && !b->moved) {
    gRestingPairs->emplace_back(a, b);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The shape centre is folded into the object's transform instead of a compound shape, so a
// body is always a single convex and gets Bullet's direct box-box test.
btTransform WorldTransform(const Body& body) {
  Quaternion rotation = SafeRotation(body.pose.rotation);
  // The centre is scaled, then rotated, then added to the position: centre (0, 1, 0) at scale 2
  // without rotation lies 2 above the object.
  Vector3 origin = body.pose.position + rotation * Scale(ShapeCenter(body.shape), body.pose.scale);
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(origin));
}

// Ray against a shape in its own space, exactly: Bullet's convex ray cast stops up to a
// centimetre short of slanted surfaces and counts close passes as hits. `d` is unit length;
// a ray starting inside the shape misses it.
struct ShapeHit {
  btScalar distance;
  btVector3 normal;
};

// Cuts the ray with the pair of faces on each axis; it is inside the box from the latest entry to
// the earliest exit. From x = -5 along +x with half extent 1, lo is 4 and hi is 6, so the hit is
// at distance 4 with normal -x.
std::optional<ShapeHit> RayBox(const btVector3& o, const btVector3& d, const btVector3& half) {
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these two faces: the ray either lies outside them for its whole length or gets
    // no limit from this axis. Dividing by zero here would give infinity or NaN.
    if (d[i] == 0) {
      if (std::abs(o[i]) > half[i]) return std::nullopt;
      continue;
    }
    btScalar lo = (-half[i] - o[i]) / d[i], hi = (half[i] - o[i]) / d[i];
    // Along a negative direction the ray meets the far face first.
    if (lo > hi) std::swap(lo, hi);
    if (lo > enter) {
      enter = lo;
      axis = i;
    }
    leave = std::min(leave, hi);
  }
  // A negative enter means that the ray starts inside the box or has it behind, and enter beyond
  // leave that it passes by. The axis stays -1 only if no axis gave a limit.
  if (axis < 0 || enter < 0 || enter > leave) return std::nullopt;
  btVector3 normal(0, 0, 0);
  normal[axis] = d[axis] > 0 ? -1 : 1;
  return ShapeHit{enter, normal};
}

// Solves |o + d * t| = radius, which for a unit d is t * t + 2 * b * t + c = 0, and takes the
// smaller root. From (0, 0, -3) along +z with radius 1, b is -3, c is 8 and disc is 1, so t is 2.
std::optional<ShapeHit> RaySphere(const btVector3& o, const btVector3& d, btScalar radius) {
  const btScalar b = o.dot(d), c = o.length2() - radius * radius;
  // A negative c is a start inside the sphere, and a positive b a ray that heads away from the
  // centre.
  if (c < 0 || b > 0) return std::nullopt;
  const btScalar disc = b * b - c;
  if (disc < 0) return std::nullopt;
  const btScalar t = -b - std::sqrt(disc);
  return ShapeHit{t, (o + d * t).normalized()};
}

std::optional<ShapeHit> RayCapsule(const btVector3& o, const btVector3& d,
                                   const btCapsuleShape& capsule) {
  const int up = capsule.getUpAxis(), a = (up + 1) % 3, b = (up + 2) % 3;
  const btScalar r = capsule.getRadius(), h = capsule.getHalfHeight();
  // The point nearest to p on the segment between the centres of the end spheres. A start closer
  // to it than the radius is inside, and the normal of a hit points away from it.
  const auto onAxis = [&](const btVector3& p) {
    btVector3 q(0, 0, 0);
    q[up] = std::clamp(p[up], -h, h);
    return q;
  };
  if ((o - onAxis(o)).length2() < r * r) return std::nullopt;
  // The first of the side (where it is straight) and the two end spheres; an end sphere's
  // inner half lies inside the capsule, so it is never first.
  btScalar best = BT_LARGE_FLOAT;
  // The sphere's equation with the part along the axis left out, which describes an endless
  // cylinder. In that plane d is no longer of unit length, so qa has to stay in the formula. It is
  // 0 for a ray parallel to the axis, which can only hit the ends.
  const btScalar qa = d[a] * d[a] + d[b] * d[b], qb = o[a] * d[a] + o[b] * d[b];
  const btScalar qc = o[a] * o[a] + o[b] * o[b] - r * r, disc = qb * qb - qa * qc;
  if (qa > 0 && disc >= 0) {
    const btScalar t = (-qb - std::sqrt(disc)) / qa;
    // Beyond the straight part the cylinder is not the capsule's surface; the end spheres decide
    // there.
    if (t >= 0 && std::abs(o[up] + d[up] * t) <= h) best = t;
  }
  for (btScalar end : {-h, h}) {
    btVector3 centre(0, 0, 0);
    centre[up] = end;
    if (auto hit = RaySphere(o - centre, d, r)) best = std::min(best, hit->distance);
  }
  if (best == BT_LARGE_FLOAT) return std::nullopt;
  const btVector3 p = o + d * best;
  return ShapeHit{best, (p - onAxis(p)).normalized()};
}

std::optional<ShapeHit> RayShape(const btCollisionShape& shape, const btVector3& o,
                                 const btVector3& d) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin());
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius());
    // BuildShape makes boxes, spheres and capsules only, so what remains is a capsule along one of
    // the axes.
    default:
      return RayCapsule(o, d, static_cast<const btCapsuleShape&>(shape));
  }
}

// Bullet's broadphase finds the bodies whose bounds the ray crosses; each is tested exactly.
struct ClosestRay : btBroadphaseRayCallback {
  ClosestRay(const btVector3& from, const btVector3& dir, btScalar length, std::uint32_t mask,
             bool triggers)
      : origin(from), direction(dir), layerMask(mask), hitTriggers(triggers) {
    for (int i = 0; i < 3; ++i) {
      // Bullet's test against the bounds reads these inverses and signs. A zero component gets a
      // huge number instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Body* candidate = BodyOf(object);
    if ((layerMask & (1u << candidate->layer)) == 0 || (!hitTriggers && candidate->trigger))
      return true;
    // Takes the ray into the shape's own space. The transform holds rotation and position but no
    // scale, so the distance found there is also the distance in the world.
    const btTransform& t = object->getWorldTransform();
    const btVector3 localDirection = t.getBasis().transpose() * direction;
    auto hit = RayShape(*object->getCollisionShape(), t.invXform(origin), localDirection);
    // Candidates do not come sorted by their exact distance, so the nearest so far is kept; of two
    // at equal distance the first stays.
    if (hit && hit->distance <= m_lambda_max && (!body || hit->distance < distance)) {
      body = candidate;
      distance = hit->distance;
      normal = t.getBasis() * hit->normal;
    }
    return true;
  }

  btVector3 origin, direction;
  std::uint32_t layerMask;
  bool hitTriggers;
  const Body* body = nullptr;
  btScalar distance = 0;
  btVector3 normal;
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  // Declared after the three members it points to, so it is destroyed before them.
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
  // Starts at 1, which leaves 0 free to mean no body. RemoveBody does not give ids back, so a pair
  // left from the last Step is not mistaken for a newer body.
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
    // Bullet pairs two bodies only if the mask of each holds the group of the other. That lets a
    // trigger meet solids and other triggers, while two solids are left out.
    int mask = body.trigger ? (kSolidGroup | kTriggerGroup) : kTriggerGroup;
    world.addCollisionObject(&body.object, group, mask);
    body.inWorld = true;
    // A body that has just entered has no earlier result that could be carried over, so its pairs
    // must be tested.
    body.moved = true;
  }

  void Unlink(Body& body) {
    if (!body.inWorld) return;
    world.removeCollisionObject(&body.object);
    body.inWorld = false;
  }

  // Pairs cache collision algorithms chosen for the old shape type, so the body re-enters
  // the broadphase rather than swapping the shape under them.
  void RebuildShape(Body& body) {
    // A body that was out of the world, because it is disabled, stays out and only gets its new
    // shape and transform.
    bool wasLinked = body.inWorld;
    Unlink(body);
    body.btShape = BuildShape(body.shape, body.pose.scale);
    body.object.setCollisionShape(body.btShape.get());
    body.object.setWorldTransform(WorldTransform(body));
    if (wasLinked) Link(body);
  }

  // Narrowphase for every broadphase pair with a body that moved since the last Step; a pair
  // overlaps if any fresh contact is within the slop. A resting pair (static slot triggers
  // and what stands in them) keeps what it had.
  std::vector<Contact> FindOverlaps() {
    // Pairs come from the bounds Bullet already holds; SetPose and Link bring those up to date
    // when a body changes.
    world.computeOverlappingPairs();
    // Persistent manifolds keep points from earlier Steps; only this Step's points count.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    }
    std::vector<std::pair<const Body*, const Body*>> resting;
    gRestingPairs = &resting;
    dispatcher.setNearCallback(TestMovedPairsOnly);
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                         world.getDispatchInfo(), &dispatcher);
    // The list is local to this call, so the pointer must not outlive it.
    gRestingPairs = nullptr;

    std::vector<Contact> found;
    const auto touchedBefore = [this](const Body& trigger, const Body& other) {
      return std::binary_search(overlaps.begin(), overlaps.end(), Contact{trigger.id, other.id, nullptr, nullptr});
    };
    // A resting pair touches now exactly if it was in the last Step's list. Both ways round are
    // checked, because two triggers each report the other.
    for (const auto& [a, b] : resting) {
      if (a->trigger && touchedBefore(*a, *b)) found.push_back({a->id, b->id, a->user, b->user});
      if (b->trigger && touchedBefore(*b, *a)) found.push_back({b->id, a->id, b->user, a->user});
    }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      bool touching = false;
      for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
        // The distance is negative where the shapes sink into each other.
        touching = manifold->getContactPoint(p).getDistance() <= kOverlapSlop;
      }
      if (!touching) continue;
      Body* a = BodyOf(manifold->getBody0());
      Body* b = BodyOf(manifold->getBody1());
      if (a->trigger) found.push_back({a->id, b->id, a->user, b->user});
      if (b->trigger) found.push_back({b->id, a->id, b->user, a->user});
    }
    // Sorted for the merge in Step and for the binary search of the next one. Duplicates must go,
    // or a pair would get its events twice.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Contact& x, const Contact& y) { return x.SamePair(y); }),
                found.end());
    return found;
  }

  OverlapEvent MakeEvent(OverlapEvent::Kind kind, const Contact& c) const {
    OverlapEvent e{kind, c.trigger, c.other, c.triggerUser, c.otherUser};
    // Only an exit can name a body that no longer exists, since the other kinds come from pairs
    // found in this Step. The flags tell the receiver which side is gone.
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
    // With (1,2) and (1,3) before and (1,3) and (1,4) now, (1,2) exits, (1,3) stays, and (1,4)
    // enters and stays. A new pair thus gets both events in the same Step.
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
    // Replaced only here, because FindOverlaps looks up resting pairs in the old list and the
    // merge reads it too.
    overlaps = std::move(now);
    // Cleared for bodies outside the world as well; Link sets the flag again when they return.
    for (auto& [id, body] : bodies) body->moved = false;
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
  // BodyOf gets from Bullet's object back to the Body through this pointer. Moving the unique_ptr
  // into the map below leaves the Body where it is.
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
  // Bullet must let go of the object before erase destroys it. The body's pairs remain in overlaps
  // and become exit events at the next Step.
  impl_->Unlink(*it->second);
  impl_->bodies.erase(it);
}

void PhysicsWorld::SetPose(BodyId id, const BodyPose& pose) {
  Body* body = impl_->Find(id);
  if (!body) return;
  // The scene syncs every collider before each query; most have not moved.
  if (pose.position == body->pose.position && pose.rotation == body->pose.rotation &&
      pose.scale == body->pose.scale)
    return;
  // The scale is part of the Bullet shape, so a change needs a new one. RebuildShape also sets the
  // transform and, for a linked body, marks it moved through Link.
  bool rescaled = !(pose.scale == body->pose.scale);
  body->pose = pose;
  if (rescaled) {
    impl_->RebuildShape(*body);
    return;
  }
  body->object.setWorldTransform(WorldTransform(*body));
  body->moved = true;
  // Without new bounds the broadphase would still look for the body at its old place, in rays as
  // well as in pairs.
  if (body->inWorld) impl_->world.updateSingleAabb(&body->object);
}

void PhysicsWorld::SetShape(BodyId id, const Shape& shape) {
  Body* body = impl_->Find(id);
  if (!body) return;
  body->shape = shape;
  impl_->RebuildShape(*body);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  // Needs no new link and no moved flag: rays and sweeps read the layer at query time, and
  // overlaps do not depend on it.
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
  // Written as a negation so that a NaN distance is refused too.
  if (!(maxDistance > 0) || layerMask == 0) return std::nullopt;
  float length = std::min(maxDistance, kMaxRayDistance);

  ClosestRay ray(ToBt(origin), ToBt(dir), length, layerMask, hitTriggers);
  impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * length), ray);
  if (!ray.body) return std::nullopt;

  RayHit hit;
  hit.body = ray.body->id;
  hit.user = ray.body->user;
  hit.distance = ray.distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(ray.normal).Normalized();
  return hit;
}

std::optional<RayHit> PhysicsWorld::LineCast(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                             bool hitTriggers) const {
  Vector3 delta = to - from;
  float length = delta.Length();
  if (!(length > 0)) return std::nullopt;
  // delta need not be of unit length, since RayCast normalizes it; the length goes along as the
  // limit.
  return RayCast(from, delta, length, layerMask, hitTriggers);
}

namespace {
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
  SolidSweep(const btVector3& from, const btVector3& to, std::uint32_t mask,
             const std::function<bool(void*)>& ignore)
      : ClosestConvexResultCallback(from, to), layerMask(mask), ignore(ignore) {}

  // Filters by layer in place of Bullet's groups. False lets the capsule pass through: triggers,
  // disabled bodies, layers outside the mask and bodies the caller's function picks out by their
  // user pointer.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body || body->trigger || !body->enabled) return false;
    if (((layerMask >> body->layer) & 1u) == 0) return false;
    return !(ignore && ignore(body->user));
  }

  std::uint32_t layerMask;
  // Only a reference, which is enough because the sweep ends before SweepCapsule returns.
  const std::function<bool(void*)>& ignore;
};
}  // namespace

std::optional<SweepHit> PhysicsWorld::SweepCapsule(Vector3 from, Vector3 to, float radius, float height,
                                                   std::uint32_t layerMask,
                                                   const std::function<bool(void*)>& ignore) const {
  if (!IsFinite(from) || !IsFinite(to) || !(radius > 0) || layerMask == 0) return std::nullopt;
  // A path shorter than 1e-7 counts as no movement and so hits nothing.
  if ((to - from).SqrLength() < 1e-14f) return std::nullopt;
  // The straight part, as in BuildShape: height 1.8 and radius 0.3 leave 1.2. A height below the
  // diameter leaves 0, which is a sphere.
  btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));
  const btTransform start(btQuaternion::getIdentity(), ToBt(from));
  const btTransform end(btQuaternion::getIdentity(), ToBt(to));
  SolidSweep sweep(start.getOrigin(), end.getOrigin(), layerMask, ignore);
  impl_->world.convexSweepTest(&capsule, start, end, sweep);
  if (!sweep.hasHit()) return std::nullopt;
  const Body* body = BodyOf(sweep.m_hitCollisionObject);
  SweepHit hit;
  hit.body = body->id;
  hit.user = body->user;
  // The share of the way from start to end at which the capsule first touches, so the caller
  // multiplies it by the length of the path.
  hit.fraction = sweep.m_closestHitFraction;
  hit.normal = FromBt(sweep.m_hitNormalWorld).Normalized();
  return hit;
}

void PhysicsWorld::Step() { impl_->Step(); }

const std::vector<OverlapEvent>& PhysicsWorld::Events() const { return impl_->events; }

}  // namespace kb
