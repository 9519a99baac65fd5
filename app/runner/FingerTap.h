#pragma once
// Where a finger can tap an object: a screen point where the camera sees the object's
// collider and the game's own tap ray (its reach, layer mask and preference for lit
// highlights) acts on that collider first, with no screen control over the point.

#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace kb {

class Collider;
class Raycast;
class World;

struct FingerAim {
  std::optional<Vector2> point;  // none: the object cannot be tapped
  std::string failure;           // why, naming what the ray meets instead
};

// The collider's centre if a tap there acts on it, else the nearest such point over its
// visible faces.
FingerAim AimAt(World& world, const Raycast& raycast, const Collider& collider);

}  // namespace kb
