#include "frontend/render/LightReach.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kb {

namespace {

float DistanceToBox(Vector3 p, const Box& box) {
  const Vector3 nearest{std::clamp(p.x, box.low.x, box.high.x), std::clamp(p.y, box.low.y, box.high.y),
                        std::clamp(p.z, box.low.z, box.high.z)};
  return Distance(p, nearest);
}

// The sphere round the box against the cone, apex at the light: outside when it lies wholly
// behind the apex or wholly beyond the cone's slanted side.
bool SphereInCone(const LightData& spot, Vector3 centre, float radius) {
  const Vector3 axis = spot.direction.Normalized();
  const Vector3 v = centre - spot.position;
  const float along = Dot(v, axis);
  if (along < -radius) return false;
  const float halfCone = std::min(spot.spotAngle, 179.0f) * 0.5f * std::numbers::pi_v<float> / 180.0f;
  const float across = std::sqrt(std::max(v.SqrLength() - along * along, 0.0f));
  return std::cos(halfCone) * across - std::sin(halfCone) * along <= radius;
}

}  // namespace

bool Reaches(const LightData& light, const Box& world) {
  if (light.type == LightType::Directional) return true;
  if (world.low.x > world.high.x) return false;  // an empty box
  if (DistanceToBox(light.position, world) >= light.range) return false;
  if (light.type != LightType::Spot) return true;
  const Vector3 centre = (world.low + world.high) * 0.5f;
  return SphereInCone(light, centre, Distance(world.high, centre));
}

}  // namespace kb
