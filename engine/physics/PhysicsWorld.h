#pragma once
// Query-only collision world: ray casts and trigger overlaps, no dynamics. It knows nothing
// about game objects; bodies are opaque ids carrying a caller-owned `user` pointer.
// Bullet stays behind the pimpl so the rest of the engine never includes it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace kb {

// 0 is never a valid id. Ids are not reused, so an id from an Exit event cannot name a
// newer body.
using BodyId = std::uint32_t;

// All centres are offsets in the body's local space (scaled per axis by the pose scale).
struct BoxShape {
  Vector3 center;
  Vector3 size{1, 1, 1};  // full extents
  bool operator==(const BoxShape&) const = default;
};
struct SphereShape {
  Vector3 center;
  float radius = 0.5f;
  bool operator==(const SphereShape&) const = default;
};
struct CapsuleShape {
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;  // full height including the caps; below 2 * radius it is a sphere
  int direction = 1;    // 0 = x, 1 = y, 2 = z
  bool operator==(const CapsuleShape&) const = default;
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape>;

// Scale: a box scales per axis; a sphere's radius by the largest |axis|; a capsule's height
// by its own axis and its radius by the larger of the other two. Signs are ignored for
// sizes but mirror the centre offset.
struct BodyPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
};

struct RayHit {
  BodyId body = 0;
  void* user = nullptr;
  Vector3 point;
  Vector3 normal;  // unit, facing the ray
  float distance = 0;
};

struct SweepHit {
  BodyId body = 0;
  void* user = nullptr;
  float fraction = 0;  // of the way from the start to the end
  Vector3 normal;      // unit, facing the moving shape
};

struct OverlapEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Stay;
  BodyId trigger = 0;
  BodyId other = 0;
  void* triggerUser = nullptr;
  void* otherUser = nullptr;
  // Set on an Exit caused by RemoveBody: the matching user pointer is the one the body had
  // and may already dangle, so it must not be dereferenced.
  bool triggerRemoved = false;
  bool otherRemoved = false;
};

class PhysicsWorld {
 public:
  // Rays longer than this (including infinite ones) are cut to it to keep float precision.
  static constexpr float kMaxRayDistance = 10000.0f;
  // A pair overlaps when its closest distance is at most this, so touching faces count.
  static constexpr float kOverlapSlop = 1e-4f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // layer is clamped into 0..31. Unknown ids are ignored by every call below.
  BodyId AddBody(const Shape& shape, const BodyPose& pose, int layer, bool isTrigger, void* user);
  void RemoveBody(BodyId id);
  // Cheap when only position and rotation change; a new scale rebuilds the shape.
  void SetPose(BodyId id, const BodyPose& pose);
  void SetShape(BodyId id, const Shape& shape);
  void SetLayer(BodyId id, int layer);
  void SetTrigger(BodyId id, bool isTrigger);
  // A disabled body takes part in no query and no overlap until enabled again.
  void SetEnabled(BodyId id, bool enabled);

  bool Contains(BodyId id) const;
  void* User(BodyId id) const;
  std::size_t BodyCount() const;

  // Closest hit within maxDistance on a body whose layer bit is in layerMask. direction is
  // normalised; a zero direction hits nothing. A ray that starts inside a shape does not
  // hit that shape.
  std::optional<RayHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                std::uint32_t layerMask, bool hitTriggers = true) const;
  // Closest hit on the segment; distance is measured from `from`.
  std::optional<RayHit> LineCast(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                 bool hitTriggers = true) const;

  // Moves an upright (y axis) capsule from one centre to another: the first solid body on a
  // layer of the mask it would touch, triggers and bodies `ignore` accepts passed through.
  std::optional<SweepHit> SweepCapsule(Vector3 from, Vector3 to, float radius, float height,
                                       std::uint32_t layerMask,
                                       const std::function<bool(void* user)>& ignore) const;

  // Finds the overlapping pairs that involve a trigger and rebuilds Events(). Layers do not
  // filter overlaps. A pair of two triggers is reported once per trigger side.
  void Step();
  // Sorted by (trigger, other); for one pair Enter comes before its Stay. An Exit is
  // reported on the first Step after the pair stopped overlapping, or after either body was
  // removed, disabled or stopped being a trigger. Enable/disable toggles between two Steps
  // are not seen; only the state at each Step counts.
  const std::vector<OverlapEvent>& Events() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
